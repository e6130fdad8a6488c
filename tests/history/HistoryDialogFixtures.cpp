/*
 * Sets up a folder of histories for tests of the history dialog and drives the dialog from
 * outside. SetUp must run first, because the forms that open makes work on the shared settings
 * created there. The free functions reach the dialog's tree by its object name, tvHistories, so
 * renaming that widget breaks them.
 */
#include "HistoryDialogFixtures.h"

#include "uTestFiles.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {
const QByteArray kAbbrev = "NY=New York\r\nOH=Ohio\r\nCA=California\r\nFRA=France\r\nON=Ontario\r\n"
                           "PB=Multi-State Powerball;NY,OH\r\n";
} // namespace

void HistoryDialogTest::SetUp()
{
    // A fatal failure here leaves shared null, and GoogleTest then skips the test body.
    ASSERT_TRUE(WriteTestFile(sharedFile(QStringLiteral("abbrev.dat")), kAbbrev));
    ASSERT_TRUE(QDir().mkpath(folder()));
    shared = std::make_unique<tZvcommon>(false, places());
    shared->SetZvhDir(folder());
}

void HistoryDialogTest::writeLotteries(const QStringList& names)
{
    const QDateTime stamp(QDate(2024, 3, 1), QTime(12, 0));
    for (const QString& name : names) {
        // The last four characters give the game: ny0659 is 6 of 59. Small or unreadable values
        // are raised to at least 3 of 10.
        const int pick = name.mid(name.size() - 4, 2).toInt();
        const int highest = name.right(2).toInt();
        WriteHistory(folder() + name + QStringLiteral(".zvh"),
                     Lottery(name.left(2).toUpper() + QStringLiteral(" Lotto"), std::max(3, pick),
                             std::max(10, highest)),
                     stamp);
    }
}

QString HistoryDialogTest::writeUpdater(const QString& favorites)
{
    const QString script = path(QStringLiteral("bin/zvhhttp"));
    QDir().mkpath(path(QStringLiteral("bin")));
    // The script joins its argument and the file name directly, so the folder passed to it must
    // end with a slash.
    WriteTestFile(script, "#!/bin/sh\nsleep 1\nprintf 'favorites=" + favorites.toUtf8() +
                              "\\n' > \"$1zvhhttp.ini\"\n");
    // Without the owner's execute right the script could not be started as a program.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

std::unique_ptr<TZvhOpenForm> HistoryDialogTest::open(const QString& current, const QString& updater)
{
    tHistoryChoice start;
    // An empty name stays empty instead of turning into a path to a file called ".zvh".
    start.historyPath = current.isEmpty() ? QString() : folder() + current + QStringLiteral(".zvh");
    start.updaterPath = updater;
    return std::make_unique<TZvhOpenForm>(*shared, start);
}

QString CurrentName(const TZvhOpenForm& form)
{
    const QTreeWidgetItem* item = form.findChild<QTreeWidget*>(QStringLiteral("tvHistories"))->currentItem();
    // Rows with children are groups; a leaf has its file name in column 1.
    return item && item->childCount() == 0 ? item->text(1) : QString();
}

void TypeKeys(TZvhOpenForm& form, const QString& keys)
{
    QWidget* tree = form.findChild<QTreeWidget*>(QStringLiteral("tvHistories"));
    for (QChar c : keys) {
        // Qt's key codes run in sequence, so 'c' becomes Key_A + 2 and '7' becomes Key_0 + 7. Only
        // plain letters and digits map correctly.
        QKeyEvent press(QEvent::KeyPress,
                        c.isLetter() ? Qt::Key_A + (c.toLower().unicode() - 'a')
                                     : Qt::Key_0 + (c.unicode() - '0'),
                        Qt::NoModifier, QString(c));
        // sendEvent returns after the event is handled, so the event can live on the stack.
        QApplication::sendEvent(tree, &press);
    }
}
