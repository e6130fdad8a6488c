/*
 * Tests how alert messages are chosen, unpacked and kept. Entries read from the versions text pass
 * through separate tests for date, importance, installed products and earlier handling, and
 * ChooseAlert combines them to pick one. The later tests cover packed message files and the folder
 * that lists, names and deletes saved messages. Dates are passed in or set on the files, so the
 * results do not depend on the day of the run.
 */
#include "history/uZvcommon.h"
#include "online/uAlertFolder.h"
#include "online/uAlerts.h"
#include "uTestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

const QDate kToday(2026, 3, 10);

TEST(Alerts, EntriesAreDueThroughTheirLastDay)
{
    // Each entry holds a start as month/day/year, a number of days and a title. March 1 plus 9
    // days is March 10, which still counts as due, while plus 8 ends on March 9.
    const QList<tAlertEntry> entries =
        AlertEntries(QStringLiteral("[alerts=msgs]a=3/1/2026,9,One;b=3/1/2026,8,Two;c=3/11/2026,1,Three;"));
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.at(0).name, QStringLiteral("a"));
    EXPECT_TRUE(entries.at(0).DueOn(kToday));
    EXPECT_FALSE(entries.at(1).DueOn(kToday)); // ended yesterday
    EXPECT_FALSE(entries.at(2).DueOn(kToday)); // starts tomorrow
}

TEST(Alerts, ExclamationMarksSetTheImportance)
{
    // One mark at the end makes a message important and is shown as it is. Two make it urgent, and
    // one of them is dropped from the shown title. An empty title gets a default text.
    const struct
    {
        const char* title;
        tImportance importance;
        const char* shown;
    } cases[] = {
        {"News", tImportance::Routine, "News"},
        {"Update now!", tImportance::Important, "Update now!"},
        {"Security fix!!", tImportance::Urgent, "Security fix!"},
        {"", tImportance::Routine, "Message from Zentavo"},
    };
    for (const auto& c : cases) {
        tAlertEntry entry;
        entry.title = QString::fromLatin1(c.title);
        EXPECT_EQ(entry.Importance(), c.importance) << c.title;
        EXPECT_EQ(entry.ShownTitle(), QString::fromLatin1(c.shown)) << c.title;
    }
}

TEST(Alerts, RequirementsAreTestedAgainstTheInventory)
{
    const quint32 wnova = ProductBits(QStringLiteral("wnova"));
    const quint32 installed = wnova | ProductBits(QStringLiteral("mirelw"));
    // Names are separated by spaces and matched without regard to case, and their bits are joined
    // into one mask.
    EXPECT_EQ(ProductBits(QStringLiteral("WNova drawsync")), wnova | ProductBits(QStringLiteral("drawsync")));
    EXPECT_EQ(ProductBits(QStringLiteral("none")), 0u);
    // The columns are products that must all be present, products that must be absent, and
    // products of which one is enough. An empty column asks for nothing. "none" stands for no
    // bits, so in the last row it blocks neither of the first two columns.
    const struct
    {
        const char* all;
        const char* none;
        const char* one;
        bool eligible;
    } cases[] = {
        {"", "", "", true},
        {"any", "", "", false},
        {"wnova drawsync", "", "", false}, // one of two installed
        {"wnova mirelw", "", "", true},
        {"", "mirelw", "", false},
        {"", "orvanta", "", true},
        {"", "", "orvanta drawsync", false},
        {"", "", "orvanta mirelw", true},
        {"none", "none", "any", true},
    };
    for (const auto& c : cases) {
        tAlertEntry entry;
        entry.name = QStringLiteral("n");
        entry.requireAll = QString::fromLatin1(c.all);
        entry.requireNone = QString::fromLatin1(c.none);
        entry.requireOne = QString::fromLatin1(c.one);
        EXPECT_EQ(AlertEligible(entry, installed), c.eligible) << c.all << "|" << c.none << "|" << c.one;
    }
}

TEST(Alerts, TheInventoryHoldsTheProductsWhoseProgramsAreFound)
{
    QTemporaryDir root;
    WriteTestScript(root.filePath(QStringLiteral("bin")), QStringLiteral("zvhhttp"), "true");
    // A product is found by the file name of its program, which may differ from the product's own
    // name, as the first script shows.
    WriteTestScript(root.filePath(QStringLiteral("zentavo")), QStringLiteral("mirelw"), "true");
    QDir().mkpath(root.filePath(QStringLiteral("zentavo/wnova"))); // a folder is no program
    // One folder is given with a final slash and one without, and both must be searched.
    const quint32 found =
        FindInventory({root.filePath(QStringLiteral("bin")), root.filePath(QStringLiteral("zentavo/"))});
    EXPECT_EQ(found, ProductBits(QStringLiteral("drawsync mirelw")));
    EXPECT_EQ(ProductNames(found), QStringLiteral("drawsync mirelw"));
}

TEST(Alerts, HandledMessagesAreSkipped)
{
    tAlertEntry entry = tAlertEntry::FromEntry(QStringLiteral("a"), QStringLiteral("3/1/2026,9,One"));
    const int start = DayNumber(entry.start);
    EXPECT_FALSE(IsHandled(entry, false, {}));
    // With 1 in the middle field, a record dated ten days before the start still counts as
    // handled. With x, as below, the day matters: the start itself counts, the day before it does
    // not.
    EXPECT_TRUE(IsHandled(entry, true, HandledValue(start - 10, QStringLiteral("One"))));
    EXPECT_EQ(HandledValue(5, QStringLiteral("One")), QStringLiteral("5,1,One"));
    EXPECT_TRUE(IsHandled(entry, true, QStringLiteral("%1,x,One").arg(start)));
    EXPECT_FALSE(IsHandled(entry, true, QStringLiteral("%1,x,One").arg(start - 1)));

    const QList<tAlertEntry> entries =
        AlertEntries(QStringLiteral("[alerts=m]a=3/1/2026,9,One;b=3/1/2026,9,Two;c=3/1/2026,9,Three;"));
    // Only the first entry has a stored record. An empty optional means that nothing was stored
    // under that name.
    const auto stored = [](const QString& name) -> std::optional<QString> {
        if (name == QStringLiteral("a"))
            return QStringLiteral("1,1,One");
        return std::nullopt;
    };
    // Entry 0 is already handled, so the first open one, at index 1, is chosen although the third
    // is due as well.
    EXPECT_EQ(ChooseAlert(entries, 0, kToday, stored), 1);
    // All three entries ended on March 10, so on April 1 there is nothing to show and the index is
    // -1.
    EXPECT_EQ(ChooseAlert(entries, 0, QDate(2026, 4, 1), stored), -1);
}

TEST(Alerts, MessageFilesUnpackToTheirStatedLength)
{
    const QByteArray rtf = "{\\rtf1 Hello\\par}";
    const QByteArray packed = PackMessageFile(rtf);
    EXPECT_EQ(UnpackMessageFile(packed), rtf);
    EXPECT_FALSE(packed.contains("Hello"));
    QByteArray damaged = packed;
    // Only the stated length is changed, so unpacking must compare it with what it really gets and
    // return nothing when they differ.
    damaged[5] = char(damaged[5] + 1); // the length
    EXPECT_TRUE(UnpackMessageFile(damaged).isEmpty());
    // A file cut short must also give nothing rather than part of a message.
    EXPECT_TRUE(UnpackMessageFile(packed.left(40)).isEmpty());
}

TEST(AlertFolder, ListsMessagesByDateAndDeletesToTheTrash)
{
    QTemporaryDir root;
    // On Linux the user's trash lies under this folder, so the deletion below goes to a temporary
    // one and not to the real trash.
    const tEnvGuard data("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
    QDir().mkpath(root.filePath(QStringLiteral("data")));
    tAlertFolder folder(root.filePath(QStringLiteral("alerts")));
    // With no messages there is no index and no newest name, and neither call may fail.
    EXPECT_EQ(folder.IndexFor({}), -1);
    EXPECT_EQ(folder.NewestName(), QString());
    ASSERT_TRUE(folder.Save(QStringLiteral("new"), "{\\rtf1 b}|Parameters|1,2,Spring news"));
    ASSERT_TRUE(folder.Save(QStringLiteral("old"), "{\\rtf1 a}"));
    // A name that leads out of the folder is refused.
    EXPECT_FALSE(folder.Save(QStringLiteral("../out"), "x"));
    QFile old(folder.Folder() + QStringLiteral("old.rtf"));
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    // Both files were saved just now, so one is dated back to make the order certain. Refresh then
    // reads the new date.
    old.setFileTime(QDateTime(QDate(2026, 1, 2), QTime(8, 0)), QFileDevice::FileModificationTime);
    old.close();
    folder.Refresh();
    ASSERT_EQ(folder.Files().size(), 2);
    EXPECT_EQ(folder.Files().at(0).name, QStringLiteral("old"));
    // An empty name stands for the newest message, which comes last because the list runs from old
    // to new.
    EXPECT_EQ(folder.IndexFor({}), 1);
    EXPECT_EQ(folder.IndexFor(QStringLiteral("OLD")), 0);

    // The message ends at the first bar. Of the parameters "1,2,Spring news", only the text after
    // the second comma becomes the trailer.
    const tMessageText text = tMessageText::Split(ReadTestFile(folder.Files().at(1).path));
    EXPECT_EQ(text.text, QByteArray("{\\rtf1 b}"));
    EXPECT_EQ(text.trailer, QStringLiteral("Spring news"));
    // Only the two ends of the caption are compared, because the date between them is that of the
    // test run.
    EXPECT_TRUE(folder.Caption(1, text.trailer).startsWith(QStringLiteral("Message new, ")));
    EXPECT_TRUE(folder.Caption(1, text.trailer).endsWith(QStringLiteral(" Spring news")));
    EXPECT_EQ(folder.DeleteHint(0), QStringLiteral("Delete this message file (old.rtf will be recycled)."));

    ASSERT_TRUE(folder.Delete(0));
    EXPECT_FALSE(QFile::exists(folder.Folder() + QStringLiteral("old.rtf")));
    // Read without another Refresh: Delete must have kept the list up to date.
    EXPECT_EQ(folder.NewestName(), QStringLiteral("new"));
}

} // namespace
