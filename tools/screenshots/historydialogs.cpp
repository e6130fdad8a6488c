// The history selection dialog and the drawing range dialog.
#include "uShots.h"

#include "history/fmRangeForm.h"
#include "history/fmZvhOpenForm.h"
#include "history/uZvcommon.h"
#include "history/uZvh.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {
const char kAbbrev[] = "NY=New York\r\nCA=California\r\nON=Ontario\r\nGBR=Great Britain\r\nEUR=Europe\r\n"
                       "HUN=Hungary\r\nPB=Multi-State Powerball;NY,CA\r\n";

// The fixture histories under names of the catalogue's kinds: states, a
// multi-state game, a Canadian and international lotteries.
const std::pair<const char*, const char*> kHistories[] = {
    {"ny-numbers-evening.zvh", "ny0310.zvh"}, {"ca-fantasy5.zvh", "ca0539.zvh"},
    {"us-powerball.zvh", "pb0569.zvh"},       {"uk-lotto.zvh", "on0649.zvh"},
    {"uk-lotto.zvh", "gbr0659.zvh"},          {"euromillions.zvh", "eur0550.zvh"},
};

// Sends one key press per character straight to the widget, so neither focus nor a visible window
// is needed. Each press carries the same key code, Qt::Key_A, and only the event's text differs,
// so a receiver has to read text() and not key().
void Type(QWidget& tree, const QString& keys)
{
    for (QChar c : keys) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&tree, &press);
    }
}
} // namespace

void HistoryDialogShots(tShooter& shooter)
{
    tShotMachine& machine = shooter.Machine();
    // HistoryDir() has to end in a slash, because names are appended to it directly. cleanPath
    // resolves the two steps up and drops the trailing slash, so one is put back: "a/b/c/" gives
    // "a/b/c/../..", then "a", then "a/".
    const QString share = QDir::cleanPath(machine.HistoryDir() + QStringLiteral("../..")) + u'/';
    QFile abbrev(share + QStringLiteral("zentavo/abbrev.dat"));
    if (abbrev.open(QIODevice::WriteOnly))
        abbrev.write(kAbbrev);
    // Closing flushes QFile's buffer, so the whole text is on disk before shared is built over the
    // same folder.
    abbrev.close();
    // QFile::copy does not overwrite, so a target that already exists keeps its content.
    for (const auto& [fixture, name] : kHistories)
        QFile::copy(QStringLiteral(WNOVA_SOURCE_DIR "/tests/fixtures/history/") + fixture,
                    machine.HistoryDir() + name);
    tZvcommon shared(false, {share + QStringLiteral("../opt/bin/mirelwn"), share});
    shared.SetZvhDir(machine.HistoryDir());

    tHistoryChoice start;
    start.historyPath = machine.HistoryDir() + QStringLiteral("ca0539.zvh");
    {
        TZvhOpenForm form(shared, start);
        shooter.Save(form, QStringLiteral("history"), QStringLiteral("tree"),
                     QStringLiteral("the history tree with the current history selected"));
        // The action takes no argument and works from the state the typing left in the form, so
        // each search has to come before its trigger.
        Type(*form.findChild<QTreeWidget*>(QStringLiteral("tvHistories")), QStringLiteral("gb"));
        form.findChild<QAction*>(QStringLiteral("acAddFavorite"))->trigger();
        Type(*form.findChild<QTreeWidget*>(QStringLiteral("tvHistories")), QStringLiteral(" pb5"));
        form.findChild<QAction*>(QStringLiteral("acAddFavorite"))->trigger();
        shooter.Save(form, QStringLiteral("history"), QStringLiteral("favorites"),
                     QStringLiteral("two favourite buttons and the search \"pb05\""));
    }
    // The first form is gone by now; start keeps its historyPath, so only the layout differs in
    // the next picture.
    start.portable = true;
    {
        TZvhOpenForm form(shared, start);
        shooter.Save(form, QStringLiteral("history"), QStringLiteral("portable"),
                     QStringLiteral("the portable layout without the folder change"));
    }

    tZvh zvh;
    // A failure here ends the function, so the bonus dialog further down is skipped as well.
    if (!zvh.Open(machine.HistoryDir() + QStringLiteral("pb0569.zvh")))
        return;
    {
        TRangeForm form(zvh, 1, zvh.DrawingCount(), false);
        shooter.Save(form, QStringLiteral("range"), QStringLiteral("periods"),
                     QStringLiteral("the range dialog on the whole history with its structure periods"));
    }
    {
        // A negative start asks for a fixed count from the end instead of a first drawing: -500 is
        // the latest 500.
        TRangeForm form(zvh, -500, zvh.DrawingCount(), false);
        shooter.Save(form, QStringLiteral("range"), QStringLiteral("fixed"),
                     QStringLiteral("the range dialog in fixed mode, the latest 500 drawings"));
    }
    tZvh bonus;
    if (bonus.Open(machine.HistoryDir() + QStringLiteral("gbr0659.zvh"))) {
        TRangeForm form(bonus, 1, bonus.DrawingCount(), true);
        shooter.Save(form, QStringLiteral("range"), QStringLiteral("bonus"),
                     QStringLiteral("the range dialog of a lottery with a bonus number from the same pool"));
    }
}
