/*
 * Checks how often the positions of a wheel occur on its tickets, singly, in pairs and in triples,
 * and the texts made from these counts. A tHandicap is built from a filled wheel and then offers
 * one table for each usage. Its entries join a key with a count, the highest count first and equal
 * counts in the order of their keys.
 */
#include "engine/BaseWheel.h"
#include "engine/uCombi.h"
#include "picks/uHandicap.h"

#include <gtest/gtest.h>

namespace {
// Keeps only the counts, in table order, so that a table of equal counts can be compared with a
// vector filled with one value.
std::vector<quint16> countsOf(const tDataRay& table)
{
    std::vector<quint16> counts;
    for (const tDataEntry& e : table.Entries())
        counts.push_back(e.count);
    return counts;
}
} // namespace

TEST(Handicap, FullWheelUsesEveryPositionPairAndTripleEqually)
{
    tBaseWheel wheel;
    // The full wheel has 7 tickets, each leaving out one number. A position is therefore used 7 -
    // 1 = 6 times, a pair 7 - 2 = 5 times and a triple 7 - 3 = 4 times. There are 21 pairs and 35
    // triples of 7 positions.
    ASSERT_TRUE(wheel.MakeFull(6, 7));
    const tHandicap guide(wheel);

    const tDataRay& singles = guide.Table(tUsage::Singles);
    ASSERT_EQ(singles.Count(), 7);
    EXPECT_EQ(countsOf(singles), std::vector<quint16>(7, 6));
    EXPECT_EQ(singles.Entries().front().key, 1u);
    EXPECT_EQ(singles.Entries().back().key, 7u);

    const tDataRay& pairs = guide.Table(tUsage::Pairs);
    ASSERT_EQ(pairs.Count(), 21);
    EXPECT_EQ(countsOf(pairs), std::vector<quint16>(21, 5));
    EXPECT_EQ(tHandicap::PositionsText(pairs.Entries()[0].key, tUsage::Pairs), "A-B");
    // All counts are equal here, so the keys alone decide the order, from A-B up to F-G.
    EXPECT_EQ(tHandicap::PositionsText(pairs.Entries()[1].key, tUsage::Pairs), "A-C");
    EXPECT_EQ(tHandicap::PositionsText(pairs.Entries()[20].key, tUsage::Pairs), "F-G");

    const tDataRay& triples = guide.Table(tUsage::Triples);
    ASSERT_EQ(triples.Count(), 35);
    EXPECT_EQ(countsOf(triples), std::vector<quint16>(35, 4));
    EXPECT_EQ(tHandicap::PositionsText(triples.Entries()[0].key, tUsage::Triples), "A-B-C");
    EXPECT_EQ(tHandicap::PositionsText(triples.Entries()[1].key, tUsage::Triples), "A-B-D");
    EXPECT_EQ(tHandicap::UsedText(triples.Entries()[0]), "4 ");
}

TEST(Handicap, BusiestPositionsComeFirst)
{
    // Pick 3 over 5 numbers: tickets 1-2-3 and 3-4-5, so position 3 is used twice.
    const uint32_t key = PackKey(3, 0, 2, 5, 3, 2);
    tBaseWheel wheel;
    // The tickets lie one after the other without separators: 2 tickets of 3 numbers make 6 bytes.
    const std::vector<uint8_t> data{1, 2, 3, 3, 4, 5};
    ASSERT_TRUE(wheel.Load(key, 0, {}, data));
    const tHandicap guide(wheel);

    const std::vector<tDataEntry> singles{{3, 2}, {1, 1}, {2, 1}, {4, 1}, {5, 1}};
    EXPECT_EQ(guide.Table(tUsage::Singles).Entries(), singles);
    // Only positions on the same ticket form a pair. Pairs such as 1-4 do not occur and get no
    // entry, not even one with a count of 0.
    const std::vector<tDataEntry> pairs{{PairKey(1, 2), 1}, {PairKey(1, 3), 1}, {PairKey(2, 3), 1},
                                        {PairKey(3, 4), 1}, {PairKey(3, 5), 1}, {PairKey(4, 5), 1}};
    EXPECT_EQ(guide.Table(tUsage::Pairs).Entries(), pairs);
    const std::vector<tDataEntry> triples{{TripleKey(1, 2, 3), 1}, {TripleKey(3, 4, 5), 1}};
    EXPECT_EQ(guide.Table(tUsage::Triples).Entries(), triples);
}

TEST(Handicap, RowHintsJoinTheLetters)
{
    struct Case
    {
        tDataEntry entry;
        tUsage usage;
        QString hint;
    };
    // Letters go on after the 26th with "aa" in lower case, so key 27 gives "Box aa". A count of 1
    // takes "time", the others "times".
    const Case cases[] = {
        {{PairKey(1, 2), 1}, tUsage::Pairs, "Boxes A and B are used together 1 time."},
        {{TripleKey(1, 2, 3), 4}, tUsage::Triples, "Boxes A, B and C are used together 4 times."},
        {{27, 6}, tUsage::Singles, "Box aa is used 6 times."},
        {{1, 1}, tUsage::Singles, "Box A is used 1 time."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tHandicap::RowHint(c.entry, c.usage), c.hint);
    EXPECT_TRUE(
        tHandicap::HeaderHint(tUsage::Pairs)
            .endsWith("in positions that appear together most often.\n\nIn the lettered boxes in the Enter "
                      "Your Numbers form, Left click and hold any number you want to move to a specific "
                      "position, then drag it to where you want it to be. The number that was in that box "
                      "will switch positions with the number when you drop it."));
}

TEST(Handicap, KeysAboveAHundredPairsStaySorted)
{
    // A repeated key raises the count of its entry instead of adding another one: 3 comes three
    // times and 250 twice, so seven calls leave four entries, sorted by key.
    tDataRay table;
    for (quint32 key : {500u, 3u, 250u, 3u, 1000u, 250u, 3u})
        table.CountSorted(key);
    const std::vector<tDataEntry> sorted{{3, 3}, {250, 2}, {500, 1}, {1000, 1}};
    EXPECT_EQ(table.Entries(), sorted);
}
