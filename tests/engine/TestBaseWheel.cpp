#include "engine/BaseWheel.h"
#include "engine/uCombi.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

#include <bit>
#include <vector>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using tBytes = std::vector<uint8_t>;

// pick 3, m 2, n 3 over 6 numbers: (1,2,3), (1,4,5), (2,4,6)
const uint32_t kSmallKey = PackKey(3, 0, 3, 6, 3, 2);
const tBytes kSmallCombinations = {1, 2, 3, 1, 4, 5, 2, 4, 6};

tBytes combinationsOf(const tBaseWheel& wheel)
{
    return {wheel.Data().begin(), wheel.Data().end()};
}

tBaseWheel loaded(uint32_t key, int encoding, const tBytes& data, const tBytes& table = {})
{
    tBaseWheel wheel;
    EXPECT_TRUE(wheel.Load(key, encoding, table, data));
    return wheel;
}

// Successor-step data: values of `bits` bits, most significant first, in little-endian 16-bit words.
tBytes stepsData(int bits, int base, const std::vector<uint32_t>& values)
{
    tBytes data = {static_cast<uint8_t>(bits), static_cast<uint8_t>(base & 0xFF),
                   static_cast<uint8_t>(base >> 8)};
    std::vector<int> stream;
    for (uint32_t value : values)
        for (int i = bits - 1; i >= 0; --i)
            stream.push_back((value >> i) & 1);
    while (stream.size() % 16 != 0)
        stream.push_back(0);
    for (std::size_t at = 0; at < stream.size(); at += 16) {
        int word = 0;
        for (int i = 0; i < 16; ++i)
            word = (word << 1) | stream[at + i];
        data.push_back(static_cast<uint8_t>(word & 0xFF));
        data.push_back(static_cast<uint8_t>(word >> 8));
    }
    return data;
}

tNumbersList numbersList(const std::vector<uint8_t>& numbers)
{
    tNumbersList list{};
    list[0] = static_cast<uint8_t>(numbers.size());
    std::copy(numbers.begin(), numbers.end(), list.begin() + 1);
    return list;
}

} // namespace

TEST(FullWheel, SixOfThirteen)
{
    tWheel wheel;
    ASSERT_TRUE(wheel.Load(PackKey(6, 0, 1716, 13, 6, 6), 0, {}, {}));
    ASSERT_EQ(wheel.Combinations(), 1716);
    uint8_t combination[kCombinationBytes];
    wheel.Combination(1, combination);
    EXPECT_EQ(tBytes(combination, combination + 7), (tBytes{1, 2, 3, 4, 5, 6, 0}));
    wheel.Combination(1716, combination);
    EXPECT_EQ(tBytes(combination, combination + 6), (tBytes{8, 9, 10, 11, 12, 13}));
    for (int j = 1; j < 1716; ++j)
        ASSERT_EQ(Rank(13, 6, &wheel.Data()[(j - 1) * 6]), static_cast<uint64_t>(j));
    EXPECT_EQ(FullCodeOfKey(wheel.Key(), 0), "66013.1716");
    EXPECT_EQ(wheel.Name(), "66013.1716");
    EXPECT_EQ(wheel.WheelName(), "Pick-6 Full Wheel 66013.1716");
    EXPECT_TRUE(wheel.IsFull());

    tBaseWheel made;
    ASSERT_TRUE(made.MakeFull(6, 13));
    EXPECT_EQ(combinationsOf(made), combinationsOf(wheel));
    EXPECT_EQ(made.Key(), wheel.Key());
}

TEST(FullWheel, TableCountsTicketsByMatchesForEveryChoice)
{
    // Every choice of a correct positions is tried; the table's minimum and maximum
    // must be the fewest and most tickets with b matches over all of them.
    for (auto [pick, numbers] : {std::pair{4, 9}, std::pair{3, 5}, std::pair{5, 5}, std::pair{6, 10}}) {
        tBaseWheel wheel;
        ASSERT_TRUE(wheel.MakeFull(pick, numbers));
        const int count = wheel.Combinations();
        for (int a = 1; a <= pick; ++a) {
            std::vector<int> fewest(pick + 1, count);
            std::vector<int> most(pick + 1, 0);
            for (unsigned choice = 0; choice < 1u << numbers; ++choice) {
                if (std::popcount(choice) != a)
                    continue;
                std::vector<int> byMatches(pick + 1, 0);
                for (int j = 1; j <= count; ++j) {
                    int matches = 0;
                    for (int q = 1; q <= pick; ++q)
                        matches += (choice >> (wheel.Position(j, q) - 1)) & 1;
                    ++byMatches[matches];
                }
                for (int b = 0; b <= a; ++b) {
                    fewest[b] = std::min(fewest[b], byMatches[b]);
                    most[b] = std::max(most[b], byMatches[b]);
                }
            }
            for (int b = 1; b <= a; ++b) {
                EXPECT_EQ(wheel.MinCount(a, b), fewest[b])
                    << pick << "/" << numbers << " a=" << a << " b=" << b;
                EXPECT_EQ(wheel.MaxCount(a, b), most[b])
                    << pick << "/" << numbers << " a=" << a << " b=" << b;
            }
        }
        for (int b = 1; b < pick; ++b)
            EXPECT_EQ(wheel.MaxCount(pick + 1, b), 0);
        EXPECT_EQ(static_cast<int>(wheel.Table().size()), (pick + 2) * pick - 1);
    }
}

TEST(FullWheel, KeysThatCannotBeGenerated)
{
    tBaseWheel wheel;
    EXPECT_FALSE(wheel.Load(PackKey(6, 0, 1000, 13, 6, 6), 0, {}, {})); // count is not C(13, 6)
    EXPECT_EQ(wheel.Combinations(), 0);
    EXPECT_FALSE(wheel.Load(PackKey(11, 0, 12, 12, 11, 11), 0, {}, {}));
    EXPECT_FALSE(wheel.MakeFull(6, 30)); // more combinations than a key holds
    EXPECT_FALSE(wheel.MakeFull(0, 5));
    EXPECT_TRUE(wheel.MakeFull(1, 1));
    EXPECT_EQ(wheel.Combinations(), 1);
}

TEST(Decoding, EveryEncodingOfTheSameWheel)
{
    struct Case
    {
        int code;
        tBytes data;
    };
    const Case cases[] = {
        {0, kSmallCombinations},    {1, {0x00, 0xA6, 0xC0}}, // offsets of 2 bits: 000000 001010 011011
        {2, {0x47, 0xA6, 0x02}},                             // 6-bit maps: bits 0-2, 6 9 10, 13 15 17
        {3, {3, 1, 0, 0x00, 0x1B}},                          // steps 1, 7, 7 as base 1 plus 0, 6, 6
        {4, {3, 0xF9, 0x01}},                                // ranks 1, 8, 15 as 3-bit increments 1, 7, 7
        {0x81, {0x00, 0xA6, 0xC0}},                          // top bit cleared
    };
    for (const Case& c : cases)
        EXPECT_EQ(combinationsOf(loaded(kSmallKey, c.code, c.data)), kSmallCombinations) << "code " << c.code;
}

TEST(Decoding, LongSuccessorStepsMatchTheirRanks)
{
    // pick 3 over 20: ranks 1, 2, 1140 (the last combination), steps 1, 1, 1138
    const uint32_t key = PackKey(3, 0, 3, 20, 3, 2);
    const tBaseWheel wheel = loaded(key, 3, stepsData(11, 1, {0, 0, 1137}));
    EXPECT_EQ(combinationsOf(wheel), (tBytes{1, 2, 3, 1, 2, 4, 18, 19, 20}));
}

TEST(Decoding, NearRanksSteppedToMatchFarRanksUnranked)
{
    // pick 3 over 20, ranks 1, 1, 10, 1140 as 11-bit increments 1, 0, 9, 1130 (low bits first)
    tBytes data = {11, 0, 0, 0, 0, 0, 0};
    int bit = 8;
    for (const uint32_t increment : {1u, 0u, 9u, 1130u})
        for (int b = 0; b < 11; ++b, ++bit)
            data[std::size_t(bit / 8)] |= static_cast<uint8_t>(((increment >> b) & 1) << (bit % 8));
    const tBaseWheel wheel = loaded(PackKey(3, 0, 4, 20, 3, 2), 4, data);
    EXPECT_EQ(combinationsOf(wheel), (tBytes{1, 2, 3, 1, 2, 3, 1, 2, 12, 18, 19, 20}));
}

TEST(Decoding, DataThatRunsOutLeavesZeroCombinationsSortedFirst)
{
    struct Case
    {
        const char* what;
        int code;
        tBytes data;
        tBytes expected;
    };
    const Case cases[] = {
        {"steps past the last combination", 3, stepsData(11, 1, {0, 1138, 0}), {0, 0, 0, 0, 0, 0, 1, 2, 3}},
        {"offsets cut inside the third combination", 1, {0x00, 0xA6}, {0, 0, 0, 1, 2, 3, 1, 4, 5}},
        {"bitmap cut inside the third combination", 2, {0x47, 0xA6}, {0, 0, 0, 1, 2, 3, 1, 4, 5}},
        {"rank 1 then rank 21 of 20", 4, {5, 0x81, 0x02, 0x00}, {0, 0, 0, 0, 0, 0, 1, 2, 3}},
        {"no step header", 3, {3, 1}, tBytes(9, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(combinationsOf(loaded(kSmallKey, c.code, c.data)), c.expected) << c.what;
}

TEST(Decoding, UnknownEncodingDecodesNothing)
{
    for (int code : {5, 0x7F, 0x85})
        EXPECT_EQ(combinationsOf(loaded(kSmallKey, code, kSmallCombinations)), tBytes(9, 0)) << code;
}

TEST(Decoding, CombinationsAreSorted)
{
    const tBytes unsorted = {2, 4, 6, 1, 4, 5, 1, 2, 3};
    EXPECT_EQ(combinationsOf(loaded(kSmallKey, 0, unsorted)), kSmallCombinations);
}

// Combinations of up to eight numbers sort as integers, longer ones as byte
// strings; a wheel cut short has its zero combinations first either way.
TEST(Decoding, CombinationsOfEveryLengthSortWithTheZeroTailFirst)
{
    struct Case
    {
        int pick;
        int combinations;
        tBytes data;
        tBytes expected;
    };
    const Case cases[] = {
        {8,
         3,
         {2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 9, 1, 2, 3, 4, 5, 6, 7, 8},
         {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 9, 2, 3, 4, 5, 6, 7, 8, 9}},
        {9,
         2,
         {1, 2, 3, 4, 5, 6, 7, 8, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 10}},
        {3, 4, {2, 4, 6, 1, 4, 5, 1, 2, 3}, {0, 0, 0, 1, 2, 3, 1, 4, 5, 2, 4, 6}},
        {9, 3, {2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9}, tBytes{0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                               1, 2, 3, 4, 5, 6, 7, 8, 9,
                                                                               2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        const uint32_t key = PackKey(c.pick, 0, c.combinations, 12, 3, 2);
        EXPECT_EQ(combinationsOf(loaded(key, 0, c.data)), c.expected) << "pick " << c.pick;
    }
}

TEST(Decoding, TableBytesAsBytesOrSixteenBitEntries)
{
    tBytes bytes(TableEntries(kSmallKey));
    tBytes words;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i + 1);
        words.push_back(static_cast<uint8_t>(i + 1));
        words.push_back(0);
    }
    const tBaseWheel fromBytes = loaded(kSmallKey, 0, kSmallCombinations, bytes);
    const tBaseWheel fromWords = loaded(kSmallKey, 0, kSmallCombinations, words);
    EXPECT_EQ(fromBytes.Table().size(), 14u);
    EXPECT_EQ(fromBytes.Table(), fromWords.Table());
    EXPECT_EQ(loaded(kSmallKey, 0, kSmallCombinations, {0x34, 0x12, 0x01}).Table(),
              (std::vector<uint16_t>{0x1234}));
    EXPECT_TRUE(loaded(kSmallKey, 0, kSmallCombinations).Table().empty());
}

TEST(WheelModel, TableSettersCountPowerNumbersIn)
{
    tBaseWheel wheel = loaded(kSmallKey, 0, kSmallCombinations);
    wheel.SetPowerCount(1);
    wheel.ClearTable();
    wheel.SetMin(4, 3, 7);  // a 3, b 2
    wheel.SetMax(4, 4, 9);  // a 3, b 3
    wheel.SetMax(5, 3, 5);  // extra row, b 2
    wheel.SetMin(3, 4, 99); // a < b: ignored
    wheel.SetMin(2, 1, 99); // b <= 0: ignored
    const std::vector<uint16_t>& table = wheel.Table();
    ASSERT_EQ(table.size(), 14u);
    EXPECT_EQ(table[Triangle(3) + 1], 7);
    EXPECT_EQ(table[Triangle(4) + Triangle(3) + 2], 9);
    EXPECT_EQ(table[12 + 1], 5);
    int total = 0;
    for (uint16_t entry : table)
        total += entry;
    EXPECT_EQ(total, 21);
    EXPECT_EQ(wheel.MinCount(4, 3), 7);
    EXPECT_EQ(wheel.MaxCount(5, 3), 5);
}

TEST(WheelModel, PositionsWithPowerNumbers)
{
    tBaseWheel wheel = loaded(kSmallKey, 0, kSmallCombinations);
    wheel.SetPowerCount(2);
    EXPECT_EQ(wheel.PickAll(), 5);
    uint8_t combination[kCombinationBytes];
    wheel.Combination(2, combination);
    EXPECT_EQ(tBytes(combination, combination + 6), (tBytes{1, 2, 3, 6, 7, 0}));
    EXPECT_EQ(wheel.Position(3, 5), 8);
    EXPECT_EQ(wheel.Position(4, 1), 0);
    EXPECT_EQ(wheel.Position(0, 1), 0);
    EXPECT_EQ(wheel.Key(), kSmallKey);
}

TEST(WheelTexts, CodesAndNames)
{
    const uint32_t key = PackKey(6, 0, 30, 12, 5, 4);
    EXPECT_EQ(CodeOfKey(key, 0), "64112");
    EXPECT_EQ(FullCodeOfKey(key, 0), "64112.030");
    EXPECT_EQ(FullCodeOfKey(key, 2, true), "PB86114-2.030");
    EXPECT_EQ(CodeOfKey(PackKey(10, 0, 50, 20, 10, 10), 0), "10A020");
    EXPECT_EQ(CodeOfKey(PackKey(10, 1, 50, 21, 10, 10), 1), "10A021-1");
    EXPECT_EQ(PickName(key, 0), "Pick 6 Evenspread Wheel\u00AE");
    EXPECT_EQ(PickName(key, 2), "Pick 8 Two Power Evenspread Wheel\u00AE");
    EXPECT_EQ(PickName(PackKey(6, 0, 1716, 13, 6, 6), 0), "Pick 6 Full Wheel");
    EXPECT_EQ(GuaranteeText(key, 1), "Wheel 13 Numbers in 30 Games to Win 5 with 6 Right");
    EXPECT_EQ(FullCodeOfKey(PackKey(3, 0, 1140, 20, 3, 3), 0), "33020.1140");

    tWheel wheel;
    ASSERT_TRUE(wheel.Load(kSmallKey, 0, {}, kSmallCombinations));
    wheel.SetPowerCount(1);
    EXPECT_EQ(wheel.Code(), "43107-1");
    EXPECT_EQ(wheel.Name(), "43107-1.003");
    EXPECT_EQ(wheel.WheelName(), "Pick-4 One Power Evenspread Wheel\u00AE 43107-1.003");
    EXPECT_EQ(wheel.WheelingText(), "Wheeling 7 Numbers in 3 Games to Win 3 with 4 Right");
}

TEST(Tickets, PowerNumberPlacement)
{
    // one combination (1, 2, 3) over 3 numbers; power number 7 before them in the list
    tWheel wheel;
    ASSERT_TRUE(wheel.Load(PackKey(3, 0, 1, 3, 3, 2), 0, {}, tBytes{1, 2, 3}));
    wheel.SetPowerCount(1);
    wheel.SetNumbers(numbersList({7, 3, 9, 12}));
    ASSERT_TRUE(wheel.HasTickets());
    uint8_t ticket[kCombinationBytes];
    wheel.Ticket(1, ticket);
    EXPECT_EQ(tBytes(ticket, ticket + 5), (tBytes{3, 7, 9, 12, 0}));
    EXPECT_EQ(wheel.TicketText(1), "03-07-09-12");
    EXPECT_EQ(wheel.TicketSum(1), 31);
    wheel.SetPowerFirst(true);
    wheel.Ticket(1, ticket);
    EXPECT_EQ(tBytes(ticket, ticket + 4), (tBytes{7, 3, 9, 12}));
    wheel.Ticket(2, ticket);
    EXPECT_EQ(tBytes(ticket, ticket + 4), tBytes(4, 0));
}

TEST(Tickets, ExpansionMapsPositionsAndSortsTickets)
{
    tWheel wheel;
    ASSERT_TRUE(wheel.Load(kSmallKey, 0, {}, kSmallCombinations));
    wheel.SetNumbers(numbersList({40, 2, 30, 1, 20, 10, 44, 45}));
    EXPECT_EQ(wheel.PlayerNumbers()[0], 6); // cut to the numbers used
    EXPECT_EQ(wheel.HighestNumber(), 40);
    // (1,2,3)->2,30,40  (1,4,5)->1,20,40  (2,4,6)->1,2,10
    EXPECT_EQ(wheel.TicketText(1), "01-02-10");
    EXPECT_EQ(wheel.TicketText(2), "01-20-40");
    EXPECT_EQ(wheel.TicketText(3), "02-30-40");
    wheel.SetLotteryTopNumber(49);
    EXPECT_EQ(wheel.HighestNumber(), 49);

    wheel.SetNumbers(numbersList({0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(wheel.HasTickets());
    EXPECT_EQ(wheel.TicketText(1), "00-00-00");

    // a key of pick 0 (a damaged library) holds nothing to expand
    ASSERT_TRUE(wheel.Load(PackKey(0, 0, 5, 9, 2, 1), 1, {}, tBytes(8, 0xFF)));
    wheel.SetPowerCount(1);
    wheel.SetNumbers(numbersList({5, 6, 7}));
    EXPECT_FALSE(wheel.HasTickets());
    EXPECT_EQ(wheel.Combinations(), 0);
    EXPECT_EQ(wheel.TicketText(1), "00");
}

TEST(Tickets, SavedBookkeeping)
{
    tWheel wheel;
    EXPECT_FALSE(wheel.IsSaved());
    EXPECT_EQ(wheel.SavedText(), "Not Saved");
    EXPECT_EQ(wheel.LottoName(), "No Lotto Selected");
    wheel.SetSavedIndex(0);
    wheel.SetSavedAt(45658.75); // 2025-01-01 18:00
    const QString date = QLocale().toString(QDate(2025, 1, 1), QLocale::ShortFormat);
    EXPECT_EQ(wheel.SavedText(), "Saved: " + date + ": ");
    wheel.SetReference("club");
    wheel.SetLottoName("Lotto 6/49");
    EXPECT_EQ(wheel.SavedText(), "Saved: " + date + ":  Ref: club");
    EXPECT_EQ(wheel.LottoName(), "Lotto 6/49");
}
