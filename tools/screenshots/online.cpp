#include "online.h"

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

void save(QWidget& window, const QString& outDir, const char* name)
{
    window.show();
    window.adjustSize();
    QApplication::processEvents();
    window.grab().save(QDir(outDir).filePath(QLatin1String(name)));
    window.hide();
}

} // namespace

void SaveOnlineScreenshots(const QString& outDir)
{
    QDir().mkpath(outDir);
    {
        TdlProgressForm form;
        form.Open(QStringLiteral("Wheel Nova"), QStringLiteral("setup-wnova"), 1843200);
        form.Progress(743424, 1843200);
        save(form, outDir, "online-download-progress.png");
    }
    const struct
    {
        tImportance importance;
        const char* title;
        const char* file;
    } announcements[] = {
        {tImportance::Routine, "Spring news", "online-message-routine.png"},
        {tImportance::Important, "New lotteries added!", "online-message-important.png"},
        {tImportance::Urgent, "Please update now!", "online-message-urgent.png"},
    };
    for (const auto& a : announcements) {
        Tmessageform form(QString::fromLatin1(a.title), a.importance);
        save(form, outDir, a.file);
    }
    QTemporaryDir alerts;
    {
        TViewAlertForm empty(alerts.filePath(QStringLiteral("none")), {});
        save(empty, outDir, "online-alert-view-empty.png");
    }
    tAlertFolder folder(alerts.filePath(QStringLiteral("alerts")));
    folder.Save(QStringLiteral("spring"), kSampleMessage);
    folder.Save(QStringLiteral("winter"), "{\\rtf1 Older message\\par}");
    {
        TViewAlertForm view(folder.Folder(), QStringLiteral("spring"));
        save(view, outDir, "online-alert-view.png");
    }
    {
        TProgressForm form;
        form.Open(QStringLiteral("Drawsync"), QStringLiteral("https://www.zentavo.com//exes/dssetup"),
                  1843200);
        form.Progress(921600, 1843200);
        save(form, outDir, "webrun-progress.png");
    }
}
