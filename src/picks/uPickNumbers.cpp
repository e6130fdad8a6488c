/*
 * Keeps a wheel's numbers in forms that must agree: positions_ for who sits where, chosen_ for
 * membership tests, and the tallies behind the count, odd/even and low/high texts. Add, Remove,
 * Load and Clear update all of them, while Swap, Move and Sort only reorder positions_. SetRange
 * clears everything, because the low tally depends on the range.
 */
#include "picks/uPickNumbers.h"

#include <algorithm>

QString PositionLetter(int pos)
{
    if (pos >= 1 && pos <= 26)
        return QString(QChar('A' + pos - 1));
    if (pos >= 27 && pos <= 52)
        return QString(2, QChar('a' + pos - 27));
    if (pos >= 53 && pos <= 78)
        return QString(2, QChar('A' + pos - 53));
    // Position 79 gives codes 97 and 65, which is aA; position 100 gives vV.
    return QString(QChar(pos + 18)) + QChar(pos - 14);
}

// n_ is declared before p_, so p_ is clamped against the already clamped n_.
tPickNumbers::tPickNumbers(int numbers, int power, bool fullWheel, int low, int high)
    : n_(std::clamp(numbers, 0, kMaxPositions)), p_(std::clamp(power, 0, n_)), full_(fullWheel), low_(low),
      high_(high)
{
    // The array starts as zeros, which would read as the number 0 in every position.
    Clear();
}

void tPickNumbers::SetRange(int low, int high)
{
    low_ = low;
    high_ = high;
    Clear();
}

void tPickNumbers::Clear()
{
    positions_.fill(kEmpty);
    chosen_.Clear();
    count_ = odd_ = lowTally_ = 0;
}

int tPickNumbers::PositionOf(int v) const
{
    for (int pos = 1; pos <= n_; ++pos)
        if (positions_[pos] == v)
            return pos;
    return 0;
}

void tPickNumbers::tally(int v, int sign)
{
    count_ += sign;
    if (IsLow(v))
        lowTally_ += sign;
    if (v % 2 != 0)
        odd_ += sign;
}

bool tPickNumbers::Add(int v)
{
    if (IsChosen(v) || count_ >= n_ || !InRange(v))
        return false;
    // count_ < n_ was checked above, so an empty position exists and PositionOf does not return 0
    // here.
    if (full_)
        insertOrdered(v);
    else
        positions_[PositionOf(kEmpty)] = v;
    chosen_.Add(v);
    tally(v, +1);
    return true;
}

// Works in the power region until its last position is taken, then in the wheeled one. From the
// insertion point each number moves up one place until an empty position absorbs the last: 5, 12,
// 20 with v 9 becomes 5, 9, 12, 20.
void tPickNumbers::insertOrdered(int v)
{
    const bool powerOpen = p_ > 0 && positions_[p_] == kEmpty;
    const int first = powerOpen ? 1 : p_ + 1;
    const int last = powerOpen ? p_ : n_;
    int pos = first;
    while (pos < last && positions_[pos] < v)
        ++pos;
    for (int carried = v; pos <= last && carried != kEmpty; ++pos)
        std::swap(carried, positions_[pos]);
}

bool tPickNumbers::Remove(int v)
{
    const int pos = IsChosen(v) ? PositionOf(v) : 0;
    if (pos == 0)
        return false;
    const int last = regionEnd(pos);
    // Only the removed number's region closes up, so a power gap is not filled by a wheeled
    // number.
    std::move(positions_.begin() + pos + 1, positions_.begin() + last + 1, positions_.begin() + pos);
    positions_[last] = kEmpty;
    chosen_.Remove(v);
    tally(v, -1);
    return true;
}

void tPickNumbers::Toggle(int v)
{
    if (!Remove(v))
        Add(v);
}

void tPickNumbers::Load(const std::vector<int>& numbers)
{
    Clear();
    for (const int v : numbers) {
        if (IsChosen(v) || count_ >= n_ || !InRange(v))
            continue;
        // Placed directly instead of through Add, so the given order stands even in a full wheel.
        positions_[count_ + 1] = v;
        chosen_.Add(v);
        tally(v, +1);
    }
}

bool tPickNumbers::Swap(int a, int b)
{
    if (a < 1 || b < 1 || a > n_ || b > n_ || positions_[a] == kEmpty || positions_[b] == kEmpty ||
        regionEnd(a) != regionEnd(b))
        return false;
    std::swap(positions_[a], positions_[b]);
    return true;
}

bool tPickNumbers::Move(int from, int to)
{
    if (from < 1 || from > n_ || to < 1 || to > n_ || from == to || positions_[from] == kEmpty)
        return false;
    // An empty target is accepted only below count_, which means an open power position with
    // wheeled numbers after it.
    if (positions_[to] == kEmpty && to >= count_)
        return false;
    const auto at = positions_.begin();
    // Moving 2 to 4 turns A B C D into A C D B; numbers crossing P change between power and
    // wheeled.
    if (from < to)
        std::rotate(at + from, at + from + 1, at + to + 1);
    else
        std::rotate(at + to, at + from, at + from + 1);
    // A number carried onto an empty position of the other region leaves no gap.
    const auto filled = [](int v) { return v != kEmpty; };
    std::stable_partition(at + 1, at + p_ + 1, filled);
    std::stable_partition(at + p_ + 1, at + n_ + 1, filled);
    return true;
}

void tPickNumbers::Sort()
{
    if (count_ <= p_)
        return;
    const auto first = positions_.begin() + p_ + 1;
    const auto last = positions_.begin() + count_ + 1;
    if (std::is_sorted(first, last))
        std::sort(first, last, std::greater<int>());
    else
        std::sort(first, last);
}

QString tPickNumbers::CountText() const
{
    return QString::asprintf("%d of %d", count_, n_);
}

QString tPickNumbers::OddEvenText() const
{
    return QString::asprintf("O / E: %d / %d", odd_, count_ - odd_);
}

QString tPickNumbers::LowHighText() const
{
    return QString::asprintf("L / H: %d / %d", lowTally_, count_ - lowTally_);
}

QString tPickNumbers::LowHighHint() const
{
    // Range 1..49 gives m = 25, so low is 1..25 and high is 26..49.
    const int m = LowHalfLimit();
    return QString::asprintf("Selected Low [%d-%d] and High Numbers [%d-%d].", low_, m, m + 1, high_);
}

static const char* kNotEnough = "You haven't selected enough numbers to use this option.";

QString tPickNumbers::ShuffleHint() const
{
    // Shuffling needs two wheeled numbers besides the P power numbers.
    if (count_ < p_ + 2)
        return kNotEnough;
    if (full_)
        return QStringLiteral("Shuffling Full Wheels makes no difference.");
    return QString::asprintf("Click to randomly shuffle your %d numbers.", count_ - p_);
}

QString tPickNumbers::TestNumbersHint() const
{
    return count_ < n_ ? QString(kNotEnough)
                       : QStringLiteral("Click here to test your set of numbers against past drawings.");
}

QString tPickNumbers::RangeCaption() const
{
    return QString::asprintf("Range %.2d-%.2d", low_, high_);
}

QString tPickNumbers::RangeHint() const
{
    return QString::asprintf("Number Range is set for %.2d to %.2d. Click here to change the range.", low_,
                             high_);
}
