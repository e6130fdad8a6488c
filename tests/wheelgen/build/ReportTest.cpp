/*
 * Makes a report from hand-written records, shipped sizes and one stored wheel, then checks its
 * totals, its lines and the printed text. The ten cells are chosen to differ in what is known of
 * them: a full wheel, sizes equal to or above the published one, no published size, no table, no
 * wheel.
 */
#include "uReport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

TEST(Report, CountsCellsAgainstPublishedSizes)
{
    tRecords records;
    records.Add({3, 7, 2, 2}, {7, 7, "x"});
    records.Add({3, 8, 2, 2}, {11, 11, "x"});
    records.Add({3, 9, 2, 2}, {12, 12, "x"});
    records.Add({3, 13, 2, 2}, {26, 26, "x"});
    const std::vector<tCell> cells = {{3, 4, 3, 3},  {3, 7, 2, 2},  {3, 8, 2, 2},  {3, 9, 2, 2},
                                      {3, 10, 2, 2}, {3, 11, 2, 2}, {3, 12, 2, 2}, {3, 13, 2, 2},
                                      {3, 14, 2, 2}, {3, 15, 2, 2}};
    const tShipped shipped = {{{3, 7, 2, 2}, 7}, {{3, 8, 2, 2}, 12}, {{3, 9, 2, 2}, 12}, {{3, 10, 2, 2}, 17}};
    QTemporaryDir dir;
    tStore store(dir.path().toStdString());
    // Stored but not shipped and without a table, which must appear as the reason this cell is
    // left out.
    store.Offer({3, 11, 2, 2}, {{{1, 2, 3}}, std::nullopt});

    const tReport report = MakeReport(cells, records, shipped, &store);
    const tReportTotals& totals = report.totals;
    EXPECT_EQ(totals.fullWheels, 1);
    // Ten cells less the full wheel and the three ended ones.
    EXPECT_EQ(totals.cells, 6); // 3:12, 3:14 and 3:15 have no known wheel
    EXPECT_EQ(totals.ended, 3);
    EXPECT_EQ(totals.covered, 4);
    EXPECT_EQ(totals.withPublished, 3); // 3:13 has one but no wheel of ours
    // 3:7 and 3:9 equal their published sizes; 3:8 has 12 against 11.
    EXPECT_EQ(totals.atOrBelow, 2);
    EXPECT_EQ(totals.below, 0);
    // The 17 tickets of 3:10 stay out of the sum, as there is no published size to set against
    // them.
    EXPECT_EQ(totals.sumOurs, 7u + 12u + 12u);
    EXPECT_EQ(totals.sumPublished, 7u + 11u + 12u);
    ASSERT_EQ(report.lines.size(), 9u);
    EXPECT_EQ(report.lines[3].lower, 17u); // Schönheim bound of C(10,3,2)
    EXPECT_NE(report.lines[4].leftOut.find("exact table not computed"), std::string::npos);
    EXPECT_TRUE(report.lines[5].ended);
    EXPECT_NE(report.lines[6].leftOut.find("no wheel found (published: 26)"), std::string::npos);

    const std::string text = ReportText(report);
    // Neighbouring ended numbers are joined, as in 14-15; 12 stands alone because 13 has a
    // published size.
    for (const char* expected : {"3 8 2/2 12 11 11 yes\n", "3 10 2/2 17 - 17 yes\n", "3 12 2/2 - - ",
                                 "cells covered: 4 of 6 (and 1 full wheels)\n",
                                 "at or below the published size: 2 of 3", "published: 31 / 30 = 1.0333\n",
                                 "cells left out: 2\n", "left out 3 11 2/2: exact table not computed",
                                 "known): 3\nended 3 2/2: numbers 12\nended 3 2/2: numbers 14-15\n"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}
