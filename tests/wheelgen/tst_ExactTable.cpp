#include "uExactTable.h"
#include "uTableWheels.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <iostream>
#include <sstream>

using namespace tablewheels;

namespace {

struct tWheelCase
{
    const char* name;
    int pick;
    int numbers;
    tTicketList tickets;
};

void ExpectMatchesEnumeration(const tWheelCase& wheel)
{
    SCOPED_TRACE(wheel.name + (" pick " + std::to_string(wheel.pick)) + " numbers " +
                 std::to_string(wheel.numbers) + " tickets " + std::to_string(wheel.tickets.size()));
    const auto fast = ExactTable(wheel.pick, wheel.numbers, wheel.tickets);
    ASSERT_TRUE(fast);
    EXPECT_EQ(*fast, EnumeratedTable(wheel.pick, wheel.numbers, wheel.tickets));
}

} // namespace

TEST(ExactTable, RandomWheelsMatchEnumeration)
{
    uint64_t seed = 1;
    for (int pick = 1; pick <= 7; ++pick) {
        for (int numbers : {pick, pick + 1, pick + 3, pick + 6}) {
            for (int count : {1, 2, 5, 17, 60}) {
                ExpectMatchesEnumeration(
                    {"random", pick, numbers, RandomWheel(pick, numbers, count, seed++)});
            }
        }
    }
}

TEST(ExactTable, StructuredWheelsMatchEnumeration)
{
    const std::vector<tWheelCase> wheels = {
        {"covering", 3, 9, GreedyCovering(3, 9, 2, 1)},
        {"covering", 4, 11, GreedyCovering(4, 11, 3, 2)},
        {"covering", 5, 13, GreedyCovering(5, 13, 3, 3)},
        {"covering", 6, 14, GreedyCovering(6, 14, 4, 4)},
        {"covering", 7, 15, GreedyCovering(7, 15, 3, 5)},
        {"covering", 8, 14, GreedyCovering(8, 14, 5, 6)},
        {"covering", 10, 15, GreedyCovering(10, 15, 6, 7)},
        {"cyclic", 3, 7, CyclicWheel(7, {1, 2, 4})},
        {"cyclic", 4, 13, CyclicWheel(13, {1, 2, 5, 7})},
        {"cyclic", 5, 11, CyclicWheel(11, {1, 2, 3, 5, 8})},
        {"cyclic", 6, 12, CyclicWheel(12, {1, 2, 4, 7, 8, 11})},
        {"full", 3, 6, FullWheel(3, 6)},
        {"full", 5, 9, FullWheel(5, 9)},
        {"full", 4, 4, FullWheel(4, 4)},
        {"disjoint", 3, 10, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
        {"duplicates", 4, 9, {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 5}, {5, 6, 7, 8}, {5, 6, 7, 8}}},
        {"empty", 5, 9, {}},
    };
    for (const tWheelCase& wheel : wheels)
        ExpectMatchesEnumeration(wheel);
}
