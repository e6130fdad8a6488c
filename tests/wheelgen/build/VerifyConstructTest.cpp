/*
 * Tests the guarantee checks and the wheel constructions against a plain enumeration that serves
 * as the reference. The checks run on complete wheels, which must pass, and on damaged copies, for
 * which a real counterexample must be produced. The constructions build larger or smaller wheels
 * out of known ones, which they request through a callback. A caching lookup of greedy wheels
 * answers that callback here, so smaller wheels are made on demand and reused within a test.
 */
#include "PlainWheels.h"
#include "uConstruct.h"
#include "uGuarantee.h"

#include <gtest/gtest.h>

#include <map>

namespace {

const tTicketList kFano = {{1, 2, 4}, {2, 3, 5}, {3, 4, 6}, {4, 5, 7}, {1, 5, 6}, {2, 6, 7}, {1, 3, 7}};

// Greedy wheels for every cell asked, made once.
class tGreedyLookup
{
public:
    // The pointer stays valid while the lookup lives, even when later calls add wheels, because a
    // std::map does not move its elements on insertion.
    const tTicketList* operator()(const tCell& cell)
    {
        // Null means that no wheel is known. The limit of 13 numbers also forces a construction
        // for a larger cell to assemble it from smaller ones.
        if (cell.numbers <= cell.pick || cell.numbers > 13)
            return nullptr;
        auto key = std::make_tuple(cell.pick, cell.numbers, cell.m, cell.n);
        auto found = wheels_.find(key);
        if (found == wheels_.end())
            found = wheels_.emplace(key, GreedyWheel(cell)).first;
        return &found->second;
    }

private:
    std::map<std::tuple<int, int, int, int>, tTicketList> wheels_;
};

} // namespace

TEST(Verify, ExhaustiveCheckAgreesWithPlainEnumeration)
{
    tTicketList broken = kFano;
    broken.erase(broken.begin() + 2); // loses the pairs of {3, 4, 6}
    const tCell fano{3, 7, 2, 2};
    for (const tCheckMethod method : {tCheckMethod::MSetBits, tCheckMethod::TicketHits}) {
        EXPECT_EQ(CheckExhaustive(fano, kFano, 1'000'000, method).verdict, tVerdict::Meets);
        const tCheck check = CheckExhaustive(fano, broken, 1'000'000, method);
        ASSERT_EQ(check.verdict, tVerdict::Fails);
        // A counterexample is a draw of n = 2 numbers. It is genuine only if it shares fewer than
        // m = 2 numbers with each ticket, which the loop below confirms.
        ASSERT_EQ(check.counterexample.size(), 2u);
        for (const tTicket& ticket : broken)
            EXPECT_LT(CommonCount(ticket, check.counterexample), 2);
    }

    // Lotto guarantees: the checks agree with plain enumeration on greedy wheels and their damaged copies.
    for (const tCell cell : {tCell{4, 10, 2, 3}, tCell{5, 11, 3, 4}, tCell{3, 9, 1, 2}, tCell{6, 12, 4, 6}}) {
        tTicketList wheel = GreedyWheel(cell);
        ASSERT_TRUE(PlainMeets(cell, wheel));
        for (const tCheckMethod method : {tCheckMethod::MSetBits, tCheckMethod::TicketHits})
            EXPECT_EQ(CheckExhaustive(cell, wheel, 100'000'000, method).verdict, tVerdict::Meets);
        EXPECT_FALSE(FindCounterexample(cell, wheel, 200, 7));
        wheel.pop_back();
        wheel.erase(wheel.begin());
        // Confirms that dropping the first and last ticket really broke the wheel. If the rest
        // still met the guarantee, the failing verdicts expected below would be wrong.
        ASSERT_FALSE(PlainMeets(cell, wheel));
        for (const tCheckMethod method : {tCheckMethod::MSetBits, tCheckMethod::TicketHits}) {
            const tCheck check = CheckExhaustive(cell, wheel, 100'000'000, method);
            EXPECT_EQ(check.verdict, tVerdict::Fails);
            for (const tTicket& ticket : wheel)
                EXPECT_LT(CommonCount(ticket, check.counterexample), cell.m);
        }
        // The sampling search gets 2000 tries here against 200 on the intact wheel, since it has
        // to hit a missed draw and not merely report none.
        const std::optional<tTicket> found = FindCounterexample(cell, wheel, 2000, 7);
        ASSERT_TRUE(found) << "pick " << cell.pick;
        for (const tTicket& ticket : wheel)
            EXPECT_LT(CommonCount(ticket, *found), cell.m);
    }
}

TEST(Verify, ExhaustiveCheckStopsAtItsBudget)
{
    // Every triple of 30 numbers meets every pair: only the budget can end the check early.
    const tCell cell{3, 30, 2, 2};
    // C(30, 3) = 4060 tickets against C(30, 2) = 435 pairs. A budget of 1000 must end as Unknown,
    // never as a verdict the check has not established.
    tTicketList all;
    ForEachSubset(30, 3, [&](const tTicket& t) { all.push_back(t); });
    for (const tCheckMethod method : {tCheckMethod::MSetBits, tCheckMethod::TicketHits}) {
        EXPECT_EQ(CheckExhaustive(cell, all, 1000, method).verdict, tVerdict::Unknown);
        EXPECT_EQ(CheckExhaustive(cell, all, 100'000'000, method).verdict, tVerdict::Meets);
    }
}

TEST(Construct, TrivialWheelsAreOptimal)
{
    for (const tCell cell : {tCell{3, 10, 1, 1}, tCell{4, 13, 1, 3}, tCell{3, 4, 1, 2}, tCell{2, 9, 1, 4}}) {
        const tTicketList wheel = TrivialWheel(cell);
        EXPECT_TRUE(PlainMeets(cell, wheel)) << cell.pick << ":" << cell.numbers;
        // With m = 1 a draw loses only if all its n numbers are on no ticket, so at most n - 1
        // numbers may stay unused. That leaves numbers - n + 1 to place, divided by pick and
        // rounded up: for {4, 13, 1, 3} it is 11 numbers, hence (13 - 3 + 4) / 4 = 3 tickets.
        EXPECT_EQ(static_cast<int>(wheel.size()), (cell.numbers - cell.n + cell.pick) / cell.pick);
        for (const tTicket& ticket : wheel)
            EXPECT_EQ(static_cast<int>(ticket.size()), cell.pick);
    }
}

TEST(Construct, PartitionWheelsMeetTheirGuarantee)
{
    tGreedyLookup lookup;
    auto ask = [&](const tCell& cell) { return lookup(cell); };
    // With Σ(n_i - 1) <= n - 1 two groups "2 if 2" serve "2 if 3": 16 numbers as 8 + 8.
    const tCell split{3, 16, 2, 3};
    // Of any three numbers drawn, two fall in the same half, so a \"2 if 2\" wheel on each half is
    // enough. Here Σ(n_i - 1) = 1 + 1 = 2 = n - 1.
    const std::optional<tTicketList> wheel = PartitionWheel(split, ask);
    ASSERT_TRUE(wheel);
    EXPECT_TRUE(PlainMeets(split, *wheel));
    EXPECT_LE(wheel->size(), 2 * lookup({3, 8, 2, 2})->size());

    // Each of these cells has more than 13 numbers, so the lookup cannot supply the whole wheel
    // and only a split can succeed.
    for (const tCell cell :
         {tCell{4, 15, 2, 4}, tCell{5, 14, 2, 5}, tCell{4, 14, 3, 4}, tCell{6, 16, 2, 6}}) {
        const std::optional<tTicketList> built = PartitionWheel(cell, ask);
        ASSERT_TRUE(built) << cell.pick << ":" << cell.numbers;
        EXPECT_TRUE(PlainMeets(cell, *built)) << cell.pick << ":" << cell.numbers;
    }
    // A covering guarantee cannot be split, and nothing is known over 20 numbers.
    EXPECT_FALSE(PartitionWheel({3, 20, 2, 2}, [](const tCell&) { return nullptr; }));
}

TEST(Construct, NeighbourWheelsStayComplete)
{
    tGreedyLookup lookup;
    auto ask = [&](const tCell& cell) { return lookup(cell); };
    const std::optional<tTicketList> eight = AddPointWheel({3, 8, 2, 2}, kFano, ask);
    ASSERT_TRUE(eight);
    EXPECT_TRUE(PlainMeets({3, 8, 2, 2}, *eight));
    EXPECT_EQ(eight->size(), kFano.size() + 4); // 8 joined to the 4 pairs covering 1..7

    const tCell lotto{5, 12, 3, 4};
    const std::optional<tTicketList> twelve = AddPointWheel(lotto, *lookup({5, 11, 3, 4}), ask);
    ASSERT_TRUE(twelve);
    EXPECT_TRUE(PlainMeets(lotto, *twelve));

    for (const tCell cell : {tCell{3, 7, 2, 2}, tCell{5, 11, 3, 4}, tCell{4, 10, 2, 2}}) {
        // The lookups in this loop ask for at most 12 numbers, above the pick, so the pointer is
        // never null. Taking out the top number must neither add tickets nor leave that number on
        // one.
        const tTicketList larger = *lookup({cell.pick, cell.numbers + 1, cell.m, cell.n});
        const tTicketList smaller = RemovePointWheel(cell, larger);
        EXPECT_LE(smaller.size(), larger.size());
        EXPECT_TRUE(PlainMeets(cell, smaller)) << cell.pick << ":" << cell.numbers;
        for (const tTicket& ticket : smaller)
            EXPECT_LE(ticket.back(), cell.numbers);
    }
}
