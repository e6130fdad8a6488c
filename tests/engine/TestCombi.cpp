/*
 * Checks the combinatorial helpers, the packed wheel key, the bit array reader and the radix sort
 * against known values or a slower, simpler method. Ranks are turned into combinations and back,
 * bit streams are packed here and read through tBitsArray, and sorted items are compared with
 * std::stable_sort. Random inputs come from fixed seeds, so a failure repeats on the next run.
 */
#include "engine/uCombi.h"
#include "engine/uRadixSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace {

std::vector<uint8_t> unranked(int n, int k, uint64_t rank)
{
    // Unrank takes a buffer of the full kCombinationBytes whatever k is, since it clears all of it
    // on refusal; just the first k bytes are the combination.
    uint8_t out[kCombinationBytes];
    EXPECT_TRUE(Unrank(n, k, rank, out));
    return {out, out + k};
}

// Packs values of `bits` bits least significant bit first after `offset` bits.
std::vector<uint8_t> packLsbFirst(const std::vector<uint64_t>& values, int bits, int offset)
{
    // Rounds up to whole bytes: six 3-bit values without offset are 18 bits and take (18 + 7) / 8
    // = 3 bytes.
    std::vector<uint8_t> bytes((values.size() * bits + offset + 7) / 8, 0);
    std::size_t position = offset;
    // Bits run on across byte borders. With 3-bit values 5, 6, 7 the first byte becomes 0xF5 and
    // the top bit of the 7 falls into the second byte.
    for (uint64_t value : values)
        for (int i = 0; i < bits; ++i, ++position)
            if ((value >> i) & 1)
                bytes[position / 8] |= static_cast<uint8_t>(1 << (position % 8));
    return bytes;
}

} // namespace

TEST(Binomial, TableValuesAndOutOfTableRule)
{
    struct Case
    {
        int a, b;
        uint64_t expected;
    };
    // Arguments outside the table give 1, not 0 or the true value: 5 over 6, 7 over -1 and 100
    // over 2 (really 4950). A caller therefore can't detect bad sizes from the result.
    const Case cases[] = {
        {99, 10, 15579278510796ULL},
        {10, 10, 1},
        {5, 6, 1},
        {0, 0, 1},
        {49, 6, 13983816},
        {13, 6, 1716},
        {12, 0, 1},
        {100, 2, 1},
        {7, -1, 1},
        {80, 10, 1646492110120ULL},
        {11, 11, 1},
        {1, 1, 1},
        {2, 1, 2},
        {98, 9, 1573664496040ULL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Binomial(c.a, c.b), c.expected) << c.a << " over " << c.b;
}

TEST(Binomial, PascalRuleAgainstMultiplicativeFormula)
{
    for (int a = 0; a < 100; ++a)
        for (int b = 0; b <= std::min(a, 10); ++b) {
            unsigned __int128 value = 1;
            // Each division is exact, because after step i the value is itself a binomial, a - b +
            // i over i. For 5 over 2 it goes 4 / 1 = 4, then 4 * 5 / 2 = 10.
            for (int i = 1; i <= b; ++i)
                value = value * (a - b + i) / i;
            ASSERT_EQ(Binomial(a, b), static_cast<uint64_t>(value)) << a << " over " << b;
        }
}

TEST(Unrank, FirstLastAndExample)
{
    // Ranks start at 1 and follow lexicographic order: 1-2, 1-3, 1-4, then 2-3 as rank 4.
    EXPECT_EQ(unranked(4, 2, 4), (std::vector<uint8_t>{2, 3}));
    EXPECT_EQ(unranked(49, 6, 1), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(unranked(49, 6, 13983816), (std::vector<uint8_t>{44, 45, 46, 47, 48, 49}));
    EXPECT_EQ(unranked(99, 10, Binomial(99, 10)),
              (std::vector<uint8_t>{90, 91, 92, 93, 94, 95, 96, 97, 98, 99}));
    EXPECT_EQ(unranked(5, 1, 5), (std::vector<uint8_t>{5}));
}

TEST(Unrank, EveryRankInOrderListsEveryCombinationOnce)
{
    for (auto [n, k] : {std::pair{9, 4}, std::pair{7, 7}, std::pair{12, 2}}) {
        // Starts empty, and an empty vector sorts before any other, so the first comparison holds.
        std::vector<uint8_t> previous;
        for (uint64_t rank = 1; rank <= Binomial(n, k); ++rank) {
            const std::vector<uint8_t> combination = unranked(n, k, rank);
            for (int i = 0; i < k; ++i) {
                ASSERT_GE(combination[i], 1);
                ASSERT_LE(combination[i], n);
                if (i > 0) {
                    ASSERT_LT(combination[i - 1], combination[i]);
                }
            }
            // Strict growth rules out repeats. With as many ranks as there are combinations, and
            // each result valid, none can be missing.
            ASSERT_LT(previous, combination) << "rank " << rank;
            EXPECT_EQ(Rank(n, k, combination.data()), rank);
            previous = combination;
        }
    }
}

TEST(Unrank, RankIsItsInverseOnLargeSets)
{
    std::mt19937_64 random(7);
    for (auto [n, k] : {std::pair{49, 6}, std::pair{99, 10}, std::pair{80, 8}}) {
        for (int i = 0; i < 200; ++i) {
            // The remainder plus 1 keeps the rank within 1 to Binomial(n, k), the range Unrank
            // accepts.
            const uint64_t rank = 1 + random() % Binomial(n, k);
            const std::vector<uint8_t> combination = unranked(n, k, rank);
            EXPECT_EQ(Rank(n, k, combination.data()), rank);
        }
    }
}

TEST(Unrank, RefusesRanksAndSizesOutsideTheTable)
{
    uint8_t out[kCombinationBytes];
    // Rank 0 and rank 16 lie just outside the 15 pairs of 6 numbers. The other cases use rank 1
    // with bad sizes, where a comparison with Binomial is not enough, since that answers 1 outside
    // its table.
    for (auto [n, k, rank] :
         {std::tuple{6, 2, uint64_t{0}}, std::tuple{6, 2, uint64_t{16}}, std::tuple{100, 3, uint64_t{1}},
          std::tuple{20, 11, uint64_t{1}}, std::tuple{3, 4, uint64_t{1}}, std::tuple{5, 0, uint64_t{1}}}) {
        // The fill makes the clearing visible: a refused call must leave zeros, not the old bytes.
        std::fill(std::begin(out), std::end(out), 0xFF);
        EXPECT_FALSE(Unrank(n, k, rank, out)) << n << " " << k << " " << rank;
        for (uint8_t byte : out)
            EXPECT_EQ(byte, 0);
    }
}

TEST(Combi, BitLengthTriangleAndTableEntries)
{
    // Zero counts as one bit long, so an array whose largest value is 0 still has elements of one
    // bit.
    const std::pair<uint64_t, int> lengths[] = {{0, 1},           {1, 1},
                                                {2, 2},           {255, 8},
                                                {256, 9},         {0xFFFFFFFFULL, 32},
                                                {1ULL << 32, 33}, {~uint64_t{0}, 64}};
    for (auto [value, bits] : lengths)
        EXPECT_EQ(BitLength(value), bits) << value;
    EXPECT_EQ(Triangle(0), 0);
    EXPECT_EQ(Triangle(1), 0);
    EXPECT_EQ(Triangle(2), 1);
    EXPECT_EQ(Triangle(7), 21);
    // Two blocks of Triangle(pick + 1) entries and pick - 1 for the missed top prize: 21 + 21 + 5
    // = 47 for pick 6, 55 + 55 + 9 = 119 for pick 10.
    EXPECT_EQ(TableEntries(PackKey(6, 0, 30, 12, 5, 4)), 47);
    EXPECT_EQ(TableEntries(PackKey(10, 0, 30, 20, 7, 6)), 119);
}

TEST(Combi, Sums)
{
    EXPECT_EQ(SumLow(6), 21);
    EXPECT_EQ(SumHigh(6, 49), 279);
    // The mean lies midway between the lowest and highest sum: (21 + 279) / 2 = 150.
    EXPECT_DOUBLE_EQ(SumMean(6, 49), 150.0);
    EXPECT_DOUBLE_EQ(SumMean(5, 10), 27.5);
    const uint8_t bytes[] = {3, 11, 25, 30, 41, 44, 200};
    // The 200 is the seventh byte and must stay out of a sum over six.
    EXPECT_EQ(ByteSum(bytes, 6), 154);
    EXPECT_EQ(ByteSum(bytes, 0), 0);
}

TEST(WheelKey, LayoutAndAccessors)
{
    // pick 6, m 4, n 5, 12 numbers, 30 combinations
    const uint32_t key = PackKey(6, 0, 30, 12, 5, 4);
    // m is stored as m - 1 and n as its distance from m, here 3 and 1. The combinations take the
    // low 14 bits.
    EXPECT_EQ(key, (6u << 28) | (3u << 24) | (1u << 21) | (12u << 14) | 30u);
    EXPECT_EQ(KeyPick(key), 6);
    EXPECT_EQ(KeyM(key), 4);
    EXPECT_EQ(KeyN(key), 5);
    EXPECT_EQ(KeyNumbers(key), 12);
    EXPECT_EQ(KeyCombinations(key), 30);
    EXPECT_FALSE(IsFullKey(key));
    EXPECT_TRUE(IsFullKey(PackKey(6, 0, 1716, 13, 6, 6)));
}

TEST(WheelKey, PowerNumbersArePackedOutAndUnpackedIn)
{
    const uint32_t key = PackKey(8, 2, 77, 17, 7, 5);
    // Packing takes the power numbers off pick, numbers, n and m, so a power wheel shares its key
    // with the plain wheel beneath it. The combination count stays 77.
    EXPECT_EQ(key, PackKey(6, 0, 77, 15, 5, 3));
    // tKeyParts lists pick, m, n, numbers, combinations, while PackKey takes the combinations
    // before the numbers and n before m.
    EXPECT_EQ(UnpackKey(key, 2), (tKeyParts{8, 5, 7, 17, 77}));
    EXPECT_EQ(UnpackKey(key, 0), (tKeyParts{6, 3, 5, 15, 77}));
    // 0x4001 needs 15 bits; the top one is cut off and 1 remains.
    EXPECT_EQ(KeyCombinations(PackKey(6, 0, 0x4001, 12, 6, 4)), 1);
}

TEST(BitsArray, SetUpFollowsTheMaximumValue)
{
    const uint8_t data[16] = {};
    struct Case
    {
        uint64_t maxValue;
        int bits, wordSize;
    };
    for (const Case& c :
         {Case{0, 1, 8}, Case{1, 1, 8}, Case{255, 8, 8}, Case{256, 9, 16}, Case{65535, 16, 16},
          Case{65536, 17, 32}, Case{(1ULL << 33) - 1, 33, 64}, Case{~uint64_t{0}, 64, 64}}) {
        const tBitsArray array(data, sizeof data, 10, 3, c.maxValue);
        EXPECT_EQ(array.BitsPerElement(), c.bits) << c.maxValue;
        EXPECT_EQ(array.WordSize(), c.wordSize) << c.maxValue;
        // 64 bits need their own case, as shifting a 64-bit value by 64 is undefined.
        EXPECT_EQ(array.Mask(), c.bits == 64 ? ~uint64_t{0} : (uint64_t{1} << c.bits) - 1);
        EXPECT_EQ(array.ByteSize(), (10 * c.bits + 3 + 7) / 8);
    }
}

TEST(BitsArray, ReadsEveryWidthAndOffsetIncludingStraddlingElements)
{
    std::mt19937_64 random(3);
    for (int bits = 1; bits <= 64; ++bits) {
        for (int offset : {0, 3, 8, 13}) {
            const uint64_t mask = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
            std::vector<uint64_t> values(37);
            for (uint64_t& value : values)
                value = random() & mask;
            // The largest value has all its bits set, so a lost bit in the first element shows at
            // any width.
            values[0] = mask;
            const std::vector<uint8_t> bytes = packLsbFirst(values, bits, offset);
            const tBitsArray array(bytes.data(), bytes.size(), static_cast<int>(values.size()), offset, mask);
            for (int i = 0; i < static_cast<int>(values.size()); ++i)
                ASSERT_EQ(array.Get(i), values[i]) << bits << " bits, offset " << offset << ", element " << i;
        }
    }
}

TEST(BitsArray, BitsBeyondTheStreamReadAsZero)
{
    const std::vector<uint64_t> values = {5, 6, 7, 1, 2, 3};
    const std::vector<uint8_t> bytes = packLsbFirst(values, 3, 0); // 18 bits in 3 bytes
    const tBitsArray whole(bytes.data(), bytes.size(), 6, 0, 7);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(whole.Get(i), values[i]);
    // An index outside the elements, at either end, reads as 0.
    EXPECT_EQ(whole.Get(6), 0u);
    EXPECT_EQ(whole.Get(-1), 0u);

    // Element 2 covers bits 6 to 8, so its top bit is lost and 7 reads as 3. Element 3 starts at
    // bit 9 and reads as 0.
    const tBitsArray cut(bytes.data(), 1, 6, 0, 7); // only bits 0..7 held
    EXPECT_EQ(cut.Get(1), 6u);
    EXPECT_EQ(cut.Get(2), 3u); // bits 6 and 7 of 7 = 111b
    EXPECT_EQ(cut.Get(3), 0u);
}

// Keys sorted byte by byte come out as a stable comparison sort leaves them:
// few distinct keys (long runs of equal ones, bytes shared by all) and many.
TEST(RadixSort, OrdersAsAStableSortDoes)
{
    struct tItem
    {
        uint32_t key;
        // The index before sorting; it tells items with equal keys apart and so shows whether
        // their order was kept.
        uint32_t place;
    };
    std::mt19937 random(7);
    // The first mask leaves four possible keys for 1000 items, the second varies a single middle
    // byte, the third uses the whole key.
    for (const uint32_t mask : {0x00000003u, 0x00FF0000u, 0xFFFFFFFFu}) {
        std::vector<tItem> items(1000);
        for (uint32_t i = 0; i < items.size(); ++i)
            items[i] = {static_cast<uint32_t>(random()) & mask, i};
        std::vector<tItem> expected = items;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const tItem& a, const tItem& b) { return a.key < b.key; });
        RadixSortByKey(items.data(), items.size(), 0, 3, [](const tItem& item) { return item.key; });
        for (std::size_t i = 0; i < items.size(); ++i) {
            ASSERT_EQ(items[i].key, expected[i].key) << std::hex << mask << " at " << i;
            ASSERT_EQ(items[i].place, expected[i].place) << std::hex << mask << " at " << i;
        }
    }
}
