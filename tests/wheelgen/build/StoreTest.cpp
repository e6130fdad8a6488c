/*
 * Checks that a wheel store keeps the better of the wheels offered for a cell, finds it again
 * after a restart, and parses its text format strictly. Both tests work in a temporary directory
 * that disappears with them. Offers are made in a deliberate order, because each answer depends on
 * what the store already holds.
 */
#include "uStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

tTable TableOfPick3(uint16_t first)
{
    // A pick of 3 takes (3 + 2) * 3 - 1 = 14 table entries.
    tTable table(14, 0);
    table[0] = first;
    return table;
}

} // namespace

TEST(Store, KeepsBetterWheelsAcrossRestarts)
{
    QTemporaryDir dir;
    const tCell cell{3, 7, 2, 2};
    const tStoredWheel seven{{{1, 2, 4}, {2, 3, 5}, {3, 4, 6}, {4, 5, 7}, {1, 5, 6}, {2, 6, 7}, {1, 3, 7}},
                             TableOfPick3(1)};
    tStoredWheel eight = seven;
    eight.tickets.push_back({1, 2, 3});
    tStoredWheel untabled = seven;
    untabled.tickets.pop_back();
    untabled.table.reset();
    {
        tStore store(dir.path().toStdString());
        EXPECT_TRUE(store.Offer(cell, untabled));
        EXPECT_TRUE(store.Offer(cell, eight)); // a table beats a smaller wheel without one
        EXPECT_TRUE(store.Offer(cell, seven));
        EXPECT_FALSE(store.Offer(cell, eight));    // larger
        EXPECT_FALSE(store.Offer(cell, untabled)); // no table
        EXPECT_FALSE(store.Offer(cell, tStoredWheel{}));
    }
    // The first store is destroyed by now, so what is found here came back from the directory.
    tStore reopened(dir.path().toStdString());
    const std::shared_ptr<const tStoredWheel> back = reopened.Find(cell);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->tickets, seven.tickets);
    EXPECT_EQ(back->table, seven.table);
    EXPECT_FALSE(reopened.Find({3, 8, 2, 2}));
    ASSERT_EQ(reopened.All().size(), 1u);
    EXPECT_EQ(reopened.All().front().first, cell);
}

TEST(Store, ParsesOnlyWellFormedFiles)
{
    const tCell cell{3, 7, 2, 2};
    EXPECT_TRUE(tStore::Parse("1-2-3\n4-5-6\n", cell));
    EXPECT_TRUE(tStore::Parse("table 1 2 3 4 5 6 7 8 9 10 11 12 13 14\n1-2-3\n", cell));
    // In turn: no text, 3 table values instead of 14, a value that is no number, 8 in a cell of 7
    // numbers, a ticket of two, descending numbers.
    for (const char* bad : {"", "table 1 2 3\n1-2-3\n", "table 1 2 3 4 5 6 7 8 9 10 11 12 13 x\n1-2-3\n",
                            "1-2-8\n", "1-2\n", "3-2-1\n"})
        EXPECT_FALSE(tStore::Parse(bad, cell)) << bad;

    QTemporaryDir dir;
    QFile file(dir.filePath(QString::fromStdString(tStore::FileName(cell))));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1-2-9\n");
    file.close();
    EXPECT_THROW(tStore{dir.path().toStdString()}, EStore);
}
