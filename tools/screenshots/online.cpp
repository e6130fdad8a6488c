/*
 * Pictures the windows that deal with downloads and messages, filled with made-up data so that no
 * network is needed. Each window lives in its own scope or loop pass and goes through a local
 * helper that sizes it, saves it and hides it again. The message viewer is taken twice, first on a
 * folder without messages and then on one that two sample messages were saved to, both inside a
 * temporary folder.
 */
#include "uShots.h"

#include "fmProgress.h"
#include "online/fmDlProgress.h"
#include "online/fmMessage.h"
#include "online/fmViewAlert.h"
#include "online/uAlertFolder.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// Rich text followed by a parameter tail after its closing brace. The colour table starts with an
// empty entry, so \cf1 is the dark blue and \cf2 the red. Font sizes count half points: \fs32 is
// 16 points and \fs22 is 11.
const QByteArray kSampleMessage =
    "{\\rtf1\\ansi{\\colortbl ;\\red0\\green0\\blue128;\\red192\\green0\\blue0;}"
    "\\fs32\\b\\cf1 Spring draw results are in\\b0\\cf0\\fs22\\par\\par "
    "The new history files for all lotteries are ready. Start the history "
    "updater from the History menu to fetch them.\\par\\par "
    "\\i Wheels made with the last build keep working; \\i0\\ul nothing needs "
    "to be made again\\ulnone .\\par\\par "
    "\\cf2 Please update before 30 April.\\cf0\\par\\par "
    "Details: {\\field{\\*\\fldinst{HYPERLINK \"https://www.zentavo.com/news\"}}"
    "{\\fldrslt{www.zentavo.com/news}}}\\par}"
    "|Parameters|1,2,Spring news";

void save(tShooter& shooter, QWidget& window, const char* name, const char* state, const char* what)
{
    window.adjustSize();
    shooter.Save(window, QLatin1String(name), QLatin1String(state), QLatin1String(what));
    window.hide();
}

} // namespace

void OnlineShots(tShooter& shooter)
{
    {
        TdlProgressForm form;
        form.Open(QStringLiteral("Wheel Nova"), QStringLiteral("setup-wnova"), 1843200);
        // 743424 of 1843200 bytes puts the bar at about 40 percent.
        form.Progress(743424, 1843200);
        save(shooter, form, "online", "download-progress", "Download progress of an upgrade");
    }
    const struct
    {
        tImportance importance;
        const char* title;
        const char* state;
        const char* what;
    } announcements[] = {
        {tImportance::Routine, "Spring news", "message-routine", "A routine message from the maker"},
        {tImportance::Important, "New lotteries added!", "message-important", "An important message"},
        {tImportance::Urgent, "Please update now!", "message-urgent", "An urgent message"},
    };
    for (const auto& a : announcements) {
        Tmessageform form(QString::fromLatin1(a.title), a.importance);
        save(shooter, form, "online", a.state, a.what);
    }
    // Removed with its contents when it goes out of scope, so it has to outlive the folder and
    // both viewers.
    QTemporaryDir alerts;
    {
        TViewAlertForm empty(alerts.filePath(QStringLiteral("none")), {});
        save(shooter, empty, "online", "alert-view-empty", "The message viewer without messages");
    }
    tAlertFolder folder(alerts.filePath(QStringLiteral("alerts")));
    // Two messages are saved, and the viewer below is told by name to start with this one.
    folder.Save(QStringLiteral("spring"), kSampleMessage);
    folder.Save(QStringLiteral("winter"), "{\\rtf1 Older message\\par}");
    {
        TViewAlertForm view(folder.Folder(), QStringLiteral("spring"));
        save(shooter, view, "online", "alert-view", "The message viewer with a message in rich text");
    }
    {
        TProgressForm form;
        form.Open(QStringLiteral("Drawsync"), QStringLiteral("https://www.zentavo.com//exes/dssetup"),
                  1843200);
        // Exactly half of 1843200.
        form.Progress(921600, 1843200);
        save(shooter, form, "webrun", "progress", "zvWebRun downloading an installer");
    }
}
