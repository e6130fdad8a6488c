/*
 * Checks that wheels survive the way from the store through the library files and back, and that a
 * single changed byte in a file is noticed. The wheels come from the greedy reference maker and
 * get their tables by enumeration, so the tests need no build run.
 */
#include "PlainWheels.h"
#include "uCells.h"
#include "uExactTable.h"
#include "uLibraries.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>

TEST(LibraryFiles, StoredWheelsComeBackFromTheLibraries)
{
    QTemporaryDir storeDir, libraryDir;
    tStore store(storeDir.path().toStdString());
    // Together these picks fall into all four library files.
    const std::vector<tCell> cells = {
        {3, 7, 2, 2}, {4, 9, 2, 3}, {5, 10, 3, 4}, {8, 11, 6, 7}, {6, 12, 4, 4}};
    // Keyed by a tuple of the cell's values, which std::map can order.
    std::map<std::tuple<int, int, int, int>, tStoredWheel> expected;
    for (const tCell& cell : cells) {
        tStoredWheel wheel{GreedyWheel(cell), std::nullopt};
        // The greedy maker returns tickets in the order it took them; sorting gives the list one
        // fixed order for the comparison at the end.
        std::sort(wheel.tickets.begin(), wheel.tickets.end());
        if (cell.pick != 6) // a wheel without a table stays out of the libraries
            wheel.table = EnumeratedTable(cell.pick, cell.numbers, wheel.tickets);
        ASSERT_TRUE(store.Offer(cell, wheel));
        if (wheel.table)
            expected[{cell.pick, cell.numbers, cell.m, cell.n}] = wheel;
    }
    WriteLibraries(store, cells, libraryDir.path().toStdString());
    // The file for pick 6 must exist too, although its only wheel has no table and is left out.
    for (const tLibraryLayout& layout : LibraryLayouts())
        EXPECT_TRUE(QFile::exists(libraryDir.filePath(QString::fromStdString(layout.fileName))))
            << layout.fileName;

    std::map<std::tuple<int, int, int, int>, tStoredWheel> back;
    for (auto& [cell, wheel] : ReadLibraries(libraryDir.path().toStdString()))
        back[{cell.pick, cell.numbers, cell.m, cell.n}] = wheel;
    // Equal sizes first: the loop below would miss a wheel that came back without being expected.
    ASSERT_EQ(back.size(), expected.size());
    for (const auto& [key, wheel] : expected) {
        ASSERT_TRUE(back.count(key));
        EXPECT_EQ(back[key].tickets, wheel.tickets);
        EXPECT_EQ(back[key].table, wheel.table);
    }
}

TEST(LibraryFiles, DamagedWheelIsReported)
{
    QTemporaryDir storeDir, libraryDir;
    tStore store(storeDir.path().toStdString());
    const tCell cell{5, 10, 3, 4};
    tStoredWheel wheel{GreedyWheel(cell), std::nullopt};
    wheel.table = EnumeratedTable(cell.pick, cell.numbers, wheel.tickets);
    store.Offer(cell, wheel);
    WriteLibraries(store, {cell}, libraryDir.path().toStdString());
    QFile file(libraryDir.filePath("mirelw5.wln"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // An exclusive or with a non-zero value is sure to change the byte.
    bytes[bytes.size() - 1] =
        static_cast<char>(bytes[bytes.size() - 1] ^ 0x5A); // last byte of the combination data
    // The same number of bytes is written over the old ones, so the length stays right and only
    // the checksum can tell the damage.
    file.seek(0);
    file.write(bytes);
    file.close();
    try {
        ReadLibraries(libraryDir.path().toStdString());
        ADD_FAILURE() << "damaged library accepted";
    } catch (const ELibraries& error) {
        EXPECT_NE(std::string(error.what()).find("Crc32"), std::string::npos) << error.what();
    }
}
