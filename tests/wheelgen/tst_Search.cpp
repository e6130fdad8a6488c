/*
 * Tests the wheel search from its library entry down to its command line. SearchWheel gets a cell,
 * a work budget and optional settings, and its results are judged by MeetsGuarantee and by ticket
 * count. The cases cover known optima, repeatable runs, given start wheels, early stops and
 * refused input. The search command is run in process through RunWheelgen, and the last tests
 * check the affine groups and the search over their orbits.
 */
#include "uCommands.h"
#include "uCyclicSearch.h"
#include "uSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Budgets count work rather than time, so how far a search gets does not depend on the speed of
// the machine.
constexpr uint64_t kSmallWork = 3'000'000;

tSearchOptions Options(const tCell& cell, uint64_t work = kSmallWork)
{
    tSearchOptions options;
    options.cell = cell;
    options.work = work;
    return options;
}

// Lists all tickets in the order of their bit masks, not in dictionary order: for pick 4 the first
// five are exactly the 4-subsets of 1..5. The shift needs fewer than 32 numbers.
tTicketList FullWheel(int pick, int numbers)
{
    tTicketList all;
    tTicket t(pick);
    for (uint32_t bits = 0; bits < (1u << numbers); ++bits) {
        if (std::popcount(bits) != pick)
            continue;
        t.clear();
        for (int x = 0; x < numbers; ++x)
            if (bits >> x & 1)
                t.push_back(static_cast<uint8_t>(x + 1));
        all.push_back(t);
    }
    return all;
}

struct tKnownCell
{
    tCell cell;
    // Zero means that no size is checked, only the guarantee.
    std::size_t best; // the optimum, reached quickly
};

// Returns the exit code and replaces out with the standard output. Error text is captured but
// dropped.
int RunCommand(std::vector<std::string> args, std::string& out)
{
    QStringList words;
    for (const std::string& a : args)
        words << QString::fromStdString(a);
    QString outText, errText;
    QTextStream outStream(&outText), errStream(&errText);
    const int code = RunWheelgen(words, outStream, errStream);
    outStream.flush();
    out = outText.toStdString();
    return code;
}

} // namespace

TEST(Search, ReachesTheOptimumOnSmallCells)
{
    const tKnownCell cells[] = {
        {{3, 7, 2, 2}, 7},   // Fano plane
        {{3, 9, 2, 2}, 12},  // affine plane of order 3
        {{4, 10, 3, 3}, 30}, // Steiner quadruple system
        {{3, 6, 2, 3}, 2},   // two halves
        {{6, 12, 4, 4}, 41}, {{5, 12, 3, 5}, 0},
    };
    for (const tKnownCell& known : cells) {
        const tSearchResult result = SearchWheel(Options(known.cell, 80'000'000));
        ASSERT_FALSE(result.tickets.empty()) << result.failure;
        EXPECT_TRUE(MeetsGuarantee(known.cell, result.tickets)) << known.cell.numbers;
        if (known.best > 0) {
            EXPECT_LE(result.tickets.size(), known.best) << known.cell.numbers;
        }
    }
}

TEST(Search, IsReproducibleForSeedAndThreads)
{
    // Runs are compared only at equal thread counts; one and three threads may give different
    // wheels.
    for (int threads : {1, 3}) {
        tSearchOptions options = Options({5, 14, 3, 4});
        options.threads = threads;
        options.seed = 42;
        const tSearchResult a = SearchWheel(options);
        const tSearchResult b = SearchWheel(options);
        ASSERT_FALSE(a.tickets.empty());
        EXPECT_EQ(a.tickets, b.tickets) << threads;
        EXPECT_TRUE(MeetsGuarantee(options.cell, a.tickets));
    }
}

TEST(Search, WarmStartsShrinkOrRepair)
{
    const tCell cell{4, 9, 3, 3};
    tSearchOptions full = Options(cell);
    // All C(9, 4) = 126 tickets: a complete start, which the search has to shrink.
    full.start = FullWheel(4, 9);
    const tSearchResult shrunk = SearchWheel(full);
    EXPECT_TRUE(MeetsGuarantee(cell, shrunk.tickets));
    EXPECT_LT(shrunk.tickets.size(), full.start.size());

    tSearchOptions partial = Options(cell);
    // These five tickets use only the numbers 1..5, so every triple with a number from 6 to 9 is
    // uncovered and the search must add tickets.
    partial.start = tTicketList(full.start.begin(), full.start.begin() + 5);
    const tSearchResult repaired = SearchWheel(partial);
    EXPECT_TRUE(MeetsGuarantee(cell, repaired.tickets));
}

TEST(Search, KeepsACompleteStartWhateverItsSetupCosts)
{
    // Full wheels: their setup alone takes more than the work allowed.
    for (const tCell& cell : {tCell{4, 9, 3, 3}, tCell{5, 12, 3, 5}}) {
        // With one unit of work no real searching is possible, so the result has to come from the
        // start itself, 126 tickets for the first cell and 792 for the second.
        tSearchOptions options = Options(cell, 1);
        options.start = FullWheel(cell.pick, cell.numbers);
        const tSearchResult result = SearchWheel(options);
        ASSERT_FALSE(result.tickets.empty()) << result.failure;
        EXPECT_TRUE(MeetsGuarantee(cell, result.tickets));
        // Spare tickets go at once.
        EXPECT_LT(result.tickets.size(), options.start.size() / 2) << cell.numbers;
    }
}

TEST(Search, StopsAtTheTargetAndOnRequest)
{
    // The budget is far larger than needed, so using less than a tenth of it shows that reaching
    // the target ended the run.
    tSearchOptions options = Options({5, 16, 3, 3}, 400'000'000);
    options.target = 85;
    const tSearchResult reached = SearchWheel(options);
    EXPECT_LE(reached.tickets.size(), 85u);
    EXPECT_LT(reached.work, options.work / 10);

    // The flag is set before the search begins, and the target is cleared below so that only the
    // flag can end the run early. The options keep a pointer to it, so it must outlive the call.
    const std::atomic<bool> stop{true};
    options.target = 0;
    options.stop = &stop;
    const tSearchResult stopped = SearchWheel(options);
    EXPECT_TRUE(stopped.tickets.empty());
    EXPECT_LT(stopped.work, options.work / 10);

    // Too little work to complete even the first wheel.
    const tSearchResult cut = SearchWheel(Options({6, 20, 4, 4}, 1000));
    // An incomplete wheel is not handed out: the ticket list stays empty and failure names the
    // reason.
    EXPECT_TRUE(cut.tickets.empty());
    EXPECT_NE(cut.failure.find("budget"), std::string::npos) << cut.failure;
}

TEST(Search, AnnealingGivesCompleteWheels)
{
    tSearchOptions options = Options({4, 11, 3, 3});
    options.method = tSearchMethod::Anneal;
    const tSearchResult result = SearchWheel(options);
    EXPECT_TRUE(MeetsGuarantee(options.cell, result.tickets));
}

TEST(Search, ReportsWhatItCannotSearch)
{
    struct tCase
    {
        tSearchOptions options;
        const char* text;
    };
    // Asks for five matches from four drawn numbers, which no wheel can guarantee.
    tSearchOptions bad = Options({6, 20, 5, 4});
    // Six numbers out of 99 give C(99, 6), about 1.1 billion draws, against three million units of
    // work.
    tSearchOptions huge = Options({6, 99, 4, 6});
    tSearchOptions start = Options({3, 7, 2, 2});
    // The number 9 does not exist in a wheel of 7.
    start.start = {{1, 2, 9}};
    for (const tCase& c : {tCase{bad, "guarantee"}, tCase{huge, "budget"}, tCase{start, "start"}}) {
        const tSearchResult result = SearchWheel(c.options);
        EXPECT_TRUE(result.tickets.empty());
        EXPECT_NE(result.failure.find(c.text), std::string::npos) << result.failure;
    }
}

TEST(SearchCommand, PrintsTheCountThenTheTickets)
{
    std::string out;
    ASSERT_EQ(
        RunCommand({"search", "--pick", "3", "--numbers", "7", "--win", "2/2", "--seconds", "0.05"}, out), 0);
    // The first line is the count; what follows must parse as tickets and agree with it.
    const std::size_t eol = out.find('\n');
    const auto tickets = ParseTickets(out.substr(eol + 1), 3, 7);
    ASSERT_TRUE(tickets.has_value());
    EXPECT_EQ(out.substr(0, eol), std::to_string(tickets->size()));
    EXPECT_TRUE(MeetsGuarantee({3, 7, 2, 2}, *tickets));
}

TEST(SearchCommand, ReadsTheStartFile)
{
    const std::string path = testing::TempDir() + "search_start.txt";
    std::ofstream(path) << "1-2-3\n4-5-6\n";
    std::string out;
    ASSERT_EQ(RunCommand({"search", "--pick", "3", "--numbers", "6", "--win", "2/3", "--seconds", "0.05",
                          "--start", path},
                         out),
              0);
    // The start is already as small as possible. Three numbers drawn from two halves put two in
    // one half, while a single ticket 1-2-3 would miss the draw 4-5-6. The command therefore
    // prints the start unchanged.
    EXPECT_EQ(out, "2\n1-2-3\n4-5-6\n");
    // Opening the file again truncates it. The second ticket is now one number short, which counts
    // as a bad argument.
    std::ofstream(path) << "1-2-3\n4-5\n";
    EXPECT_EQ(RunCommand({"search", "--pick", "3", "--numbers", "6", "--win", "2/3", "--start", path}, out),
              2);
    std::remove(path.c_str());
}

TEST(SearchCommand, RejectsBadArguments)
{
    const std::vector<std::vector<std::string>> cases = {
        {"search", "--pick", "3", "--numbers", "7"},
        {"search", "--pick", "3", "--numbers", "7", "--win", "2-2"},
        {"search", "--pick", "x", "--numbers", "7", "--win", "2/2"},
        {"search", "--pick", "3", "--numbers", "7", "--win", "2/2", "--threads", "0"},
        {"search", "--pick", "3", "--numbers", "7", "--win", "2/2", "--seconds"},
        {"search", "--pick", "3", "--numbers", "7", "--win", "2/2", "--start", "/nonexistent/start.txt"},
        {"search", "--pick", "3", "--numbers", "7", "--win", "3/2"},
    };
    std::string out;
    for (const auto& args : cases)
        EXPECT_EQ(RunCommand(args, out), 2) << args.back();
    // These arguments parse, but a pick of 5 from 3 numbers cannot be searched, hence code 1
    // instead of 2.
    EXPECT_EQ(RunCommand({"search", "--pick", "5", "--numbers", "3", "--win", "2/2"}, out), 1);
}

TEST(OrbitSearch, AffineGroupHoldsTheMapsAsked)
{
    // x -> a x + b mod 7, a a square (1, 2, 4), on 7 points and one fixed.
    const std::optional<wheelsearch::tGroup> group = wheelsearch::AffineGroup(8, 7, 2);
    ASSERT_TRUE(group);
    // Seven shifts times the three squares make 21 maps.
    ASSERT_EQ(group->order, 21);
    std::vector<std::vector<uint8_t>> images = group->image;
    // Sorting brings equal maps together, so unique finding nothing to remove proves all 21
    // distinct. A copy is sorted because the group's own order ties image to inverse.
    std::sort(images.begin(), images.end());
    EXPECT_EQ(std::unique(images.begin(), images.end()), images.end());
    for (int g = 0; g < group->order; ++g) {
        const std::vector<uint8_t>& image = group->image[g];
        // Point 0 maps to b and point 1 to a + b, so both can be read back. Adding 7 keeps the
        // remainder from going negative: images 5 and 2 give a = (2 - 5 + 7) % 7 = 4.
        const int b = image[0];
        const int a = (image[1] - b + 7) % 7;
        EXPECT_TRUE(a == 1 || a == 2 || a == 4) << a;
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(image[x], (a * x + b) % 7);
        EXPECT_EQ(image[7], 7);
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(group->inverse[g][image[x]], x);
    }
    EXPECT_FALSE(wheelsearch::AffineGroup(9, 9, 1));   // 9 is not a prime
    EXPECT_FALSE(wheelsearch::AffineGroup(8, 7, 4));   // 4 does not divide 6
    EXPECT_FALSE(wheelsearch::AffineGroup(10, 11, 1)); // more points turned than there are
}

TEST(OrbitSearch, AffineOrbitsMakeACompleteWheelOfWholeOrbits)
{
    // AGL(1, 13) with one fixed number: some tickets have a stabilizer (the
    // cube roots {1, 3, 9} are kept by x -> 3 x), so their orbits repeat
    // tickets; the wheel holds each once and every image of each.
    const tCell cell{4, 14, 3, 3};
    // The group has 13 * 12 = 156 maps.
    const wheelsearch::tGroup group = *wheelsearch::AffineGroup(14, 13, 1);
    wheelsearch::tCyclicSearch search(cell, group, 7);
    search.RunUntil(kSmallWork, 0, nullptr);
    const tTicketList& wheel = search.Best();
    ASSERT_FALSE(wheel.empty());
    EXPECT_TRUE(MeetsGuarantee(cell, wheel));
    // The order matters to the checks below: adjacent_find sees every duplicate only in a sorted
    // list, and binary_search relies on it.
    EXPECT_TRUE(std::is_sorted(wheel.begin(), wheel.end()));
    EXPECT_EQ(std::adjacent_find(wheel.begin(), wheel.end()), wheel.end());
    for (const tTicket& ticket : wheel)
        for (int g = 0; g < group.order; ++g) {
            // Group points count from 0 and ticket numbers from 1, hence the shift down and up
            // again. The map x -> 3 x takes points 1, 3, 9 to 3, 9, 1, so ticket {2, 4, 10, 14}
            // maps to itself once the image is sorted.
            tTicket image;
            for (uint8_t x : ticket)
                image.push_back(static_cast<uint8_t>(group.image[g][x - 1] + 1));
            std::sort(image.begin(), image.end());
            EXPECT_TRUE(std::binary_search(wheel.begin(), wheel.end(), image));
        }
}

TEST(OrbitSearch, SearchRunsOverTheAffineGroupsAsked)
{
    tSearchOptions options = Options({4, 14, 3, 3});
    // Modulus 13 with index 1 on 14 numbers leaves the last number fixed, the same group as in the
    // test above.
    options.affineGroups = {{13, 1}};
    const tSearchResult result = SearchWheel(options);
    EXPECT_TRUE(MeetsGuarantee(options.cell, result.tickets));
    std::string out;
    EXPECT_EQ(RunCommand({"search", "--pick", "4", "--numbers", "14", "--win", "3/3", "--affine", "13",
                          "--index", "2", "--seconds", "0.1"},
                         out),
              0);
    // 12 is not a prime, so no such group exists and the command must fail.
    EXPECT_NE(RunCommand({"search", "--pick", "4", "--numbers", "14", "--win", "3/3", "--affine", "12",
                          "--seconds", "0.1"},
                         out),
              0);
}
