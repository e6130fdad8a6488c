/*
 * Unpacks wheels, sets of number combinations over positions 1..N, and turns them into tickets,
 * guarantee tables and display texts. Load sizes the storage from the key, lets one of five
 * decoders fill it from the front, then sorts the rows; full wheels are generated instead, already
 * in order. tWheel maps the positions through the player's list into a second, separately sorted
 * array. SetNumbers builds that array, so it belongs after loading and after SetPowerCount. Power
 * numbers are never stored in the rows: they are added when a position or ticket is read, and
 * table lookups subtract them.
 */
#include "engine/BaseWheel.h"

#include "engine/uCombi.h"
#include "engine/uRadixSort.h"
#include "qelutils/qelutils.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// Load keeps the low seven bits of the encoding code, so 0x82 selects decoder 2.
constexpr int kEncodingMask = 0x7F;
const QChar kRegisteredSign(0xAE);

// Steps a combination to its lexicographic successor; false when it is the last.
bool nextCombination(uint8_t* combination, int pick, int numbers)
{
    // Element i can rise no higher than numbers - pick + i + 1, or those after it would not fit.
    // With pick 3 of 5, {1,4,5} has its last two at the limit, so the first becomes 2 and the tail
    // restarts: {2,3,4}.
    int i = pick - 1;
    while (i >= 0 && combination[i] >= numbers - pick + i + 1)
        --i;
    // The last combination is left unchanged, so a caller may step once too often without harm.
    if (i < 0)
        return false;
    ++combination[i];
    for (int j = i + 1; j < pick; ++j)
        combination[j] = combination[j - 1] + 1;
    return true;
}

uint64_t choose(int a, int b)
{
    // Impossible selections count as 0 here, so FullWheelTable can ask for them without passing
    // such arguments to Binomial.
    return b < 0 || b > a ? 0 : Binomial(a, b);
}

bool combinationsSorted(const uint8_t* data, std::size_t size, int pick)
{
    // Compares neighbouring rows; equal rows count as sorted, and fewer than two rows pass at
    // once.
    for (std::size_t at = pick; at + pick <= size; at += pick)
        if (std::memcmp(&data[at - pick], &data[at], pick) > 0)
            return false;
    return true;
}

// Combinations of up to eight numbers as keys whose order is the order of
// their bytes, so that sorting compares integers instead of byte strings.
constexpr int kPackedPick = 8;

uint64_t packedCombination(const uint8_t* combination, int pick)
{
    // The first number lands in the highest byte and short combinations are padded with zeros
    // below: {1,2,3} gives 0x0102030000000000.
    uint64_t key = 0;
    for (int i = 0; i < kPackedPick; ++i)
        key = key << 8 | (i < pick ? combination[i] : 0);
    return key;
}

void sortPackedCombinations(uint8_t* data, std::size_t count, int pick)
{
    // The keys hold the complete rows, so the rows can be rebuilt from the sorted keys alone, with
    // no second copy of the data. pick must not exceed kPackedPick, or numbers would be lost.
    std::vector<uint64_t> keys(count);
    for (std::size_t j = 0; j < count; ++j)
        keys[j] = packedCombination(&data[j * pick], pick);
    // The numbers fill the top pick bytes of a key.
    RadixSortByKey(keys.data(), count, kPackedPick - pick, kPackedPick - 1, [](uint64_t key) { return key; });
    for (std::size_t j = 0; j < count; ++j)
        for (int i = 0; i < pick; ++i)
            data[j * pick + i] = static_cast<uint8_t>(keys[j] >> (8 * (kPackedPick - 1 - i)));
}

void sortByteStrings(uint8_t* data, std::size_t count, int pick)
{
    // Sorts row indexes rather than the rows, which are too long for an integer key.
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return std::memcmp(&data[a * pick], &data[b * pick], pick) < 0;
    });
    // The rows are gathered in a separate buffer because writing them straight back would
    // overwrite rows still to be read.
    std::vector<uint8_t> sorted(count * pick);
    for (std::size_t j = 0; j < count; ++j)
        std::memcpy(&sorted[j * pick], &data[order[j] * pick], pick);
    std::memcpy(data, sorted.data(), sorted.size());
}

// Sorts the first `filled` combinations; those after them are all zero, the
// least of all, and move to the front. A wheel cut short claims many more
// combinations than its data holds: only what was decoded is sorted.
void sortCombinationBytes(std::vector<uint8_t>& data, int pick, std::size_t filled)
{
    if (pick <= 0)
        return;
    const std::size_t total = data.size() / pick;
    // After the sort, rows from filled onwards must still be zero: only the front part is compared
    // and moved.
    filled = std::min(filled, total);
    const std::size_t filledBytes = filled * pick;
    if (!combinationsSorted(data.data(), filledBytes, pick)) {
        if (pick <= kPackedPick)
            sortPackedCombinations(data.data(), filled, pick);
        else
            sortByteStrings(data.data(), filled, pick);
    }
    const std::size_t zeroBytes = (total - filled) * pick;
    // Example with pick 2, five rows and two filled: the 4 filled bytes move to offset 6, and the
    // first 4 bytes are cleared. Bytes 4 and 5 were zero already, hence the smaller of the two
    // sizes.
    if (zeroBytes > 0 && filled > 0) {
        std::memmove(data.data() + zeroBytes, data.data(), filledBytes);
        std::memset(data.data(), 0, std::min(zeroBytes, filledBytes));
    }
}

// Treats every row as filled; used for tickets, where zeros can stand inside any row.
void sortCombinationBytes(std::vector<uint8_t>& data, int pick)
{
    sortCombinationBytes(data, pick, pick > 0 ? data.size() / pick : 0);
}

// Each decoder fills out from the front and returns how many combinations it
// wrote (a last one cut short counts); the rest stay zero.
std::size_t decodeBytes(std::span<const uint8_t> data, int pick, std::vector<uint8_t>& out)
{
    // Stops at the shorter of the two sizes. Rounding up counts a partial row: 7 bytes with pick 3
    // give 3 rows, the last one padded with zeros.
    const std::size_t copied = std::min(out.size(), data.size());
    std::copy_n(data.begin(), copied, out.begin());
    return (copied + pick - 1) / pick;
}

std::size_t decodeOffsets(std::span<const uint8_t> data, int pick, int numbers, std::vector<uint8_t>& out)
{
    // Each element is stored less its smallest possible value, so all of them lie in 0..numbers -
    // pick and share one bit width. {2,5,6} is stored as 1, 3, 3, and adding i restores it.
    const int bits = BitLength(numbers > pick ? numbers - pick : 0);
    tMsbBitReader reader(data, 1);
    // The row is built here first, so a stream that ends halfway through it leaves no partial row
    // in out.
    uint8_t combination[kCombinationBytes];
    for (std::size_t at = 0; at + pick <= out.size(); at += pick) {
        for (int i = 1; i <= pick; ++i) {
            uint32_t value = 0;
            if (!reader.Read(bits, value))
                return at / pick;
            combination[i - 1] = static_cast<uint8_t>(value + i);
        }
        std::memcpy(&out[at], combination, pick);
    }
    return out.size() / pick;
}

std::size_t decodeBitmap(std::span<const uint8_t> data, int pick, int numbers, std::vector<uint8_t>& out)
{
    // One bit per position, lowest bit of each byte first, with no padding between rows: for 10
    // positions the second row starts at bit 2 of byte 1.
    const uint64_t streamBits = static_cast<uint64_t>(data.size()) * 8;
    uint64_t bit = 0;
    for (std::size_t at = 0; at + pick <= out.size(); at += pick) {
        if (bit + numbers > streamBits)
            return at / pick;
        int placed = 0;
        // All the row's bits are consumed even after pick positions are placed, which keeps the
        // next row aligned; surplus set bits are ignored so that they cannot spill into it.
        for (int t = 1; t <= numbers; ++t, ++bit)
            if (((data[bit / 8] >> (bit % 8)) & 1) && placed < pick)
                out[at + placed++] = static_cast<uint8_t>(t);
    }
    return out.size() / pick;
}

// Advances current by steps successors, through its rank when that is quicker.
bool advanceCombination(uint8_t* current, int pick, int numbers, uint64_t fromRank, uint32_t steps)
{
    // Ranks start at 1, so the last one equals the binomial. With C(5,3) = 10, two steps from rank
    // 8 are accepted and three are refused.
    if (fromRank + steps > Binomial(numbers, pick))
        return false;
    if (steps > static_cast<uint32_t>(numbers))
        return Unrank(numbers, pick, fromRank + steps, current);
    for (uint32_t s = 0; s < steps; ++s)
        nextCombination(current, pick, numbers);
    return true;
}

std::size_t decodeSteps(std::span<const uint8_t> data, int pick, int numbers, std::vector<uint8_t>& out)
{
    // A three-byte header comes first: the bit width of a step, then a 16-bit little-endian base
    // added to each step.
    if (data.size() < 3 || !InBinomialTable(numbers, pick))
        return 0;
    const int bits = data[0];
    const uint32_t base = data[1] | (data[2] << 8);
    tMsbBitReader reader(data.subspan(3), 2);
    uint8_t current[kCombinationBytes] = {};
    for (int i = 0; i < pick; ++i)
        current[i] = static_cast<uint8_t>(i + 1);
    // Sets up rank 0, the state just before the first combination: for pick 3 it is {1,2,2}, and
    // one step makes it {1,2,3}.
    current[pick - 1] = static_cast<uint8_t>(pick - 1);
    uint64_t rank = 0;
    for (std::size_t at = 0; at + pick <= out.size(); at += pick) {
        uint32_t value = 0;
        if (!reader.Read(bits, value))
            return at / pick;
        // The sum wraps at 16 bits, so a large base acts as a negative one: base 0xFFFF with value
        // 2 gives 1 step.
        const uint32_t steps = (value + base) & 0xFFFF;
        if (!advanceCombination(current, pick, numbers, rank, steps))
            return at / pick;
        rank += steps;
        std::memcpy(&out[at], current, pick);
    }
    return out.size() / pick;
}

std::size_t decodeRanks(std::span<const uint8_t> data, int pick, int numbers, std::vector<uint8_t>& out)
{
    if (data.empty() || !InBinomialTable(numbers, pick))
        return 0;
    const int width = data[0];
    // Shifting a 64-bit value by 64 is undefined in C++, so that width gets its all-ones maximum
    // separately.
    const uint64_t maxValue = width >= 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1;
    const int count = static_cast<int>(out.size() / pick);
    const tBitsArray values(data.data(), data.size(), count, 8, maxValue);
    const uint64_t last = Binomial(numbers, pick);
    uint64_t rank = 0;
    uint8_t combination[kCombinationBytes];
    for (int j = 0; j < count; ++j) {
        const uint64_t delta = values.Get(j);
        // The values are differences between successive ranks, counted from 0. A first difference
        // of 0 gives no valid rank and ends decoding; a later 0 repeats the row before.
        const uint64_t next = rank + delta;
        if (next < 1 || next > last)
            return std::size_t(j);
        // A near successor is stepped to; a far one, or the first, unranked.
        if (j > 0 && delta <= static_cast<uint64_t>(numbers)) {
            for (uint64_t s = 0; s < delta; ++s)
                nextCombination(combination, pick, numbers);
        } else if (!Unrank(numbers, pick, next, combination)) {
            return std::size_t(j);
        }
        rank = next;
        std::memcpy(&out[static_cast<std::size_t>(j) * pick], combination, pick);
    }
    return std::size_t(count);
}

QChar matchChar(int m)
{
    // Gives one character for each value, with A for 10, so the match count takes a single place
    // in the code.
    static const char digits[] = "123456789A";
    return m >= 1 && m <= 10 ? QChar::fromLatin1(digits[m - 1]) : QChar('?');
}

QString wheelCode(int pickAll, int mAll, int nAll, int numbersAll, int powerCount)
{
    // For pick 6, m 3, n 4 and 10 numbers the code is 63110: pick, m, n - m, then the numbers
    // padded to two digits. With one power number, -1 follows.
    QString code = QString::asprintf("%d", pickAll) + matchChar(mAll) +
                   QString::asprintf("%d%.2d", nAll - mAll, numbersAll);
    if (powerCount > 0)
        code += QString::asprintf("-%d", powerCount);
    return code;
}

QString powerPart(int powerCount)
{
    // The trailing space belongs to the word, so callers can append the kind of wheel directly and
    // get no stray space when there is no power number.
    return powerCount > 0 ? NumberWord(powerCount) + QStringLiteral(" Power ") : QString();
}

QString kindText(bool full)
{
    return full ? QStringLiteral("Full Wheel") : QStringLiteral("Evenspread Wheel") + kRegisteredSign;
}

QString guaranteeSentence(const char* verb, int numbersAll, int combinations, int mAll, int nAll)
{
    return QString::asprintf("%s %d Numbers in %d Games to Win %d with %d Right", verb, numbersAll,
                             combinations, mAll, nAll);
}

QDate delphiDate(double days)
{
    // Counting in UTC keeps every day at 86,400,000 ms, free of clock changes. The fraction only
    // sets the time of day, which is dropped: 1.5 gives 31 December 1899.
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return epoch.addMSecs(static_cast<qint64>(days * 86400000.0)).date();
}

} // namespace

void tBaseWheel::Reset()
{
    // The power count is cleared too, and Load and MakeFull both start here, so SetPowerCount has
    // to come after them.
    pick_ = numbers_ = power_ = m_ = n_ = 0;
    data_.clear();
    table_.clear();
}

void tBaseWheel::setFromKey(uint32_t key)
{
    // The key's combination count is not kept as a field; Load uses it to size data_, and from
    // then on Combinations() derives it.
    pick_ = KeyPick(key);
    numbers_ = KeyNumbers(key);
    m_ = KeyM(key);
    n_ = KeyN(key);
}

bool tBaseWheel::Load(uint32_t key, int encoding, std::span<const uint8_t> table,
                      std::span<const uint8_t> data)
{
    // A virtual call: on a tWheel it also drops the tickets of the previous wheel.
    Reset();
    setFromKey(key);
    if (IsFullKey(key)) {
        const bool generated = InBinomialTable(numbers_, pick_) &&
                               Binomial(numbers_, pick_) == static_cast<uint64_t>(KeyCombinations(key));
        if (generated)
            generateFull();
        return generated;
    }
    // The decoders take the number of rows from this size and rely on the zeros for whatever they
    // do not reach.
    data_.assign(static_cast<std::size_t>(KeyCombinations(key)) * std::max(0, pick_), 0);
    // The size alone tells the two table formats apart: one byte per entry when it equals the
    // entry count, otherwise byte pairs, low byte first.
    if (static_cast<int>(table.size()) == TableEntries(key)) {
        table_.assign(table.begin(), table.end());
    } else {
        table_.resize(table.size() / 2);
        for (std::size_t i = 0; i < table_.size(); ++i)
            table_[i] = static_cast<uint16_t>(table[2 * i] | (table[2 * i + 1] << 8));
    }
    // The decoders divide by pick, so a key with pick 0 must not reach them.
    const std::size_t decoded = pick_ > 0 ? decode(encoding & kEncodingMask, data) : 0;
    sortCombinationBytes(data_, pick_, decoded);
    return true;
}

bool tBaseWheel::MakeFull(int pick, int numbers)
{
    Reset();
    // Checked before any field is set, so a refused wheel stays empty.
    if (!InBinomialTable(numbers, pick) || Binomial(numbers, pick) > kMaxKeyCombinations)
        return false;
    // Equal pick, m and n are what make IsFull() true.
    pick_ = m_ = n_ = pick;
    numbers_ = numbers;
    generateFull();
    return true;
}

void tBaseWheel::generateFull()
{
    const auto count = static_cast<std::size_t>(Binomial(numbers_, pick_));
    data_.resize(count * pick_);
    uint8_t current[kCombinationBytes] = {};
    for (int i = 0; i < pick_; ++i)
        current[i] = static_cast<uint8_t>(i + 1);
    // Successors come in lexicographic order, so these rows need no sort. The step after the last
    // row fails and changes nothing.
    for (std::size_t at = 0; at < data_.size(); at += pick_) {
        std::memcpy(&data_[at], current, pick_);
        nextCombination(current, pick_, numbers_);
    }
    table_ = FullWheelTable(pick_, numbers_);
}

std::size_t tBaseWheel::decode(int encoding, std::span<const uint8_t> data)
{
    switch (encoding) {
    case 0:
        return decodeBytes(data, pick_, data_);
    case 1:
        return decodeOffsets(data, pick_, numbers_, data_);
    case 2:
        return decodeBitmap(data, pick_, numbers_, data_);
    case 3:
        return decodeSteps(data, pick_, numbers_, data_);
    case 4:
        return decodeRanks(data, pick_, numbers_, data_);
    default:
        return 0;
    }
}

int tBaseWheel::Combinations() const
{
    // Derived from the stored bytes, so the count cannot drift from the data; pick 0 would
    // otherwise divide by zero.
    return pick_ > 0 ? static_cast<int>(data_.size() / pick_) : 0;
}

void tBaseWheel::SetCombinations(int combinations)
{
    // Keeps the rows that still fit, and added rows are zero. Tickets are not rebuilt here.
    data_.resize(static_cast<std::size_t>(std::max(0, combinations)) * std::max(0, pick_));
}

uint32_t tBaseWheel::Key() const
{
    return PackKey(pick_, 0, Combinations(), numbers_, n_, m_);
}

int tBaseWheel::Position(int j, int q) const
{
    if (j < 1 || j > Combinations() || q < 1 || q > PickAll())
        return 0;
    if (q <= power_)
        return q;
    // Stored positions start at 1 after the power numbers. With one power number and row {2,4,5},
    // elements 1 to 4 are 1, 3, 5 and 6.
    return data_[static_cast<std::size_t>(j - 1) * pick_ + (q - power_ - 1)] + power_;
}

void tBaseWheel::Combination(int j, uint8_t* out) const
{
    // out must have room for kCombinationBytes whatever the pick, since the whole buffer is
    // cleared first.
    std::memset(out, 0, kCombinationBytes);
    for (int q = 1; q <= std::min(PickAll(), kCombinationBytes); ++q)
        out[q - 1] = static_cast<uint8_t>(Position(j, q));
}

int tBaseWheel::minIndex(int a, int b) const
{
    // Rows are kept without power numbers: with one of them, a 4 and b 3 address row 3, entry 2.
    // Pairs with no row give -1, which setEntry ignores and entry reads as 0.
    a -= power_;
    b -= power_;
    if (b <= 0 || a < b || a > pick_)
        return -1;
    return Triangle(a) + b - 1;
}

int tBaseWheel::maxIndex(int a, int b) const
{
    a -= power_;
    b -= power_;
    if (b <= 0 || a < b || a > pick_ + 1)
        return -1;
    // The maximum counts follow the minimum counts in the same table and allow one more row, for a
    // equal to pick + 1.
    return Triangle(pick_ + 1) + Triangle(a) + b - 1;
}

void tBaseWheel::setEntry(int index, int count)
{
    if (index >= 0 && index < static_cast<int>(table_.size()))
        table_[index] = static_cast<uint16_t>(count);
}

int tBaseWheel::entry(int index) const
{
    return index >= 0 && index < static_cast<int>(table_.size()) ? table_[index] : 0;
}

void tBaseWheel::SetMin(int a, int b, int count)
{
    setEntry(minIndex(a, b), count);
}

void tBaseWheel::SetMax(int a, int b, int count)
{
    setEntry(maxIndex(a, b), count);
}

int tBaseWheel::MinCount(int a, int b) const
{
    return entry(minIndex(a, b));
}

int tBaseWheel::MaxCount(int a, int b) const
{
    return entry(maxIndex(a, b));
}

void tBaseWheel::ClearTable()
{
    table_.assign(TableEntriesOfPick(pick_), 0);
}

QString tBaseWheel::Code() const
{
    return wheelCode(PickAll(), MAll(), NAll(), NumbersAll(), power_);
}

QString tBaseWheel::Name() const
{
    return Code() + QString::asprintf(".%.3d", Combinations());
}

void tWheel::Reset()
{
    // The player's list, lottery settings and saved-wheel details survive; only the tickets depend
    // on the wheel being replaced.
    tBaseWheel::Reset();
    tickets_.clear();
}

void tWheel::SetNumbers(const tNumbersList& list)
{
    list_ = list;
    const int last = std::min(NumbersAll(), kNumbersListBytes - 1);
    list_[0] = static_cast<uint8_t>(std::min<int>(list_[0], std::max(0, last)));
    highest_ = 0;
    // Looks at each place the wheel can use, not just the count in byte 0. If all are zero, no
    // tickets are built and HasTickets() stays false.
    for (int i = 1; i <= last; ++i)
        highest_ = std::max<int>(highest_, list_[i]);
    tickets_.clear();
    if (highest_ > 0 && pick_ > 0)
        expand();
}

void tWheel::expand()
{
    tickets_.assign(data_.size(), 0);
    for (std::size_t at = 0; at + pick_ <= data_.size(); at += pick_) {
        uint8_t* ticket = &tickets_[at];
        for (int placed = 0; placed < pick_; ++placed) {
            const int position = data_[at + placed];
            // The first power_ places of the list belong to the power numbers, so position 1 reads
            // the place after them. An unusable position becomes 0.
            const int place = power_ + position;
            uint8_t number =
                position >= 1 && position <= numbers_ && place < kNumbersListBytes ? list_[place] : 0;
            // Insertion sort that carries the larger number along: putting 7 into {5,9} swaps it
            // with 9, which then goes last.
            for (int i = 0; i < placed; ++i)
                if (ticket[i] > number)
                    std::swap(ticket[i], number);
            ticket[placed] = number;
        }
    }
    // Ticket order follows the player's numbers, so with a list that is not ascending, ticket j
    // need not come from combination j.
    sortCombinationBytes(tickets_, pick_);
}

void tWheel::Ticket(int j, uint8_t* out) const
{
    std::memset(out, 0, kCombinationBytes);
    if (j < 1 || j > Combinations() || tickets_.empty())
        return;
    const uint8_t* stored = &tickets_[static_cast<std::size_t>(j - 1) * pick_];
    // Power numbers beyond the room left in the buffer are dropped.
    const int power = std::min(power_, kCombinationBytes - pick_);
    if (powerFirst_ && power > 0) {
        std::memcpy(out, &list_[1], power);
        std::memcpy(out + power, stored, pick_);
        return;
    }
    std::memcpy(out, stored, pick_);
    for (int p = 1; p <= power; ++p) {
        // Shifts larger numbers right to open a gap: power number 7 in {5,9,12} moves 12 and 9 and
        // gives {5,7,9,12}. This relies on expand() having sorted the ticket.
        int at = pick_ + p - 1;
        for (; at > 0 && out[at - 1] > list_[p]; --at)
            out[at] = out[at - 1];
        out[at] = list_[p];
    }
}

int tWheel::TicketSum(int j) const
{
    uint8_t ticket[kCombinationBytes];
    Ticket(j, ticket);
    // A ticket that does not exist is all zeros from Ticket(), so its sum is 0.
    return ByteSum(ticket, std::min(PickAll(), kCombinationBytes));
}

QString tWheel::TicketText(int j) const
{
    uint8_t ticket[kCombinationBytes];
    Ticket(j, ticket);
    QString text;
    for (int i = 0; i < std::min(PickAll(), kCombinationBytes); ++i) {
        if (i > 0)
            text += QLatin1Char('-');
        // Two digits at least, so 5, 9 and 12 read 05-09-12.
        text += QString::asprintf("%.2d", ticket[i]);
    }
    return text;
}

QString tWheel::SavedText() const
{
    if (!IsSaved())
        return QStringLiteral("Not Saved");
    const QString date = QLocale().toString(delphiDate(savedAt_), QLocale::ShortFormat);
    const QString reference = reference_.isEmpty() ? QString() : QStringLiteral(" Ref: ") + reference_;
    // Both texts go in with one arg call, so a percent sign and digit typed in the reference is
    // not taken for a placeholder.
    return QStringLiteral("Saved: %1: %2").arg(date, reference);
}

QString tWheel::LottoName() const
{
    return lottoName_.isEmpty() ? QStringLiteral("No Lotto Selected") : lottoName_;
}

QString tWheel::WheelName() const
{
    return QStringLiteral("Pick-%1 %2%3 %4")
        .arg(PickAll())
        .arg(powerPart(power_), kindText(IsFull()), Name());
}

QString tWheel::WheelingText() const
{
    return guaranteeSentence("Wheeling", NumbersAll(), Combinations(), MAll(), NAll());
}

std::vector<uint16_t> FullWheelTable(int pick, int numbers)
{
    std::vector<uint16_t> table(TableEntriesOfPick(pick), 0);
    const uint64_t combinations = choose(numbers, pick);
    for (int a = pick; a >= 1; --a) {
        uint64_t rest = combinations;
        for (int b = a; b >= 1 && rest > 0; --b) {
            // Counts tickets sharing exactly b numbers with a drawn ones. For pick 3 of 5 and a =
            // 3 this gives 1, 6 and 3 for b = 3, 2 and 1, which adds up to all 10 combinations.
            const uint64_t count = std::min(choose(a, b) * choose(numbers - a, pick - b), combinations);
            const auto entry = static_cast<uint16_t>(count);
            // In a full wheel each draw of a numbers meets the same counts, so the minimum and the
            // maximum are equal.
            table[Triangle(a) + b - 1] = entry;
            table[Triangle(pick + 1) + Triangle(a) + b - 1] = entry;
            // Once every combination is accounted for, the loop over b ends and the lower entries
            // stay zero.
            rest -= std::min(rest, count);
        }
    }
    return table;
}

QString PickName(uint32_t key, int powerCount)
{
    // Works from the key alone, so a wheel can be named without loading its data.
    const tKeyParts parts = UnpackKey(key, powerCount);
    return QStringLiteral("Pick %1 %2%3")
        .arg(parts.pick)
        .arg(powerPart(powerCount), kindText(parts.m == parts.pick));
}

QString GuaranteeText(uint32_t key, int powerCount)
{
    const tKeyParts parts = UnpackKey(key, powerCount);
    return guaranteeSentence("Wheel", parts.numbers, parts.combinations, parts.m, parts.n);
}

QString CodeOfKey(uint32_t key, int powerCount, bool withPB)
{
    const tKeyParts parts = UnpackKey(key, powerCount);
    const QString code = wheelCode(parts.pick, parts.m, parts.n, parts.numbers, powerCount);
    return withPB ? QStringLiteral("PB") + code : code;
}

QString FullCodeOfKey(uint32_t key, int powerCount, bool withPB)
{
    // The count comes from the key and is padded to three digits, so 7 combinations end the code
    // with .007.
    return CodeOfKey(key, powerCount, withPB) + QString::asprintf(".%.3d", KeyCombinations(key));
}
