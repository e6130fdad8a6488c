#pragma once

#include "history/uNumberSet.h"

#include <QString>

#include <array>
#include <vector>

// The letter shown on position box pos (1-based): A..Z, aa..zz, AA..ZZ, then aA, bB, ...
QString PositionLetter(int pos);

// The numbers chosen for a wheel, one per position. Positions 1..P are the
// power positions, P+1..N the wheeled ones; filled positions come first in
// each region. A full wheel keeps each region in ascending order.
class tPickNumbers
{
public:
    static constexpr int kEmpty = 127;
    static constexpr int kMaxPositions = 100;

    tPickNumbers(int numbers, int power, bool fullWheel, int low, int high);

    int Numbers() const { return n_; }
    int Power() const { return p_; }
    bool IsFullWheel() const { return full_; }
    int Low() const { return low_; }
    int High() const { return high_; }
    int LowHalfLimit() const { return (high_ - low_ + 2) / 2; }
    int RangeSize() const { return high_ - low_ + 1; }

    // Empties every position.
    void SetRange(int low, int high);

    int Count() const { return count_; }
    int OddTally() const { return odd_; }
    int LowTally() const { return lowTally_; }
    bool IsFull() const { return count_ >= n_; }
    bool IsChosen(int v) const { return v >= 0 && v < tNumberSet::kNumbers && chosen_.Has(v); }
    bool InRange(int v) const { return v >= low_ && v <= high_; }
    bool IsLow(int v) const { return v <= LowHalfLimit(); }

    // The number at position pos (1-based), or kEmpty.
    int At(int pos) const { return positions_[pos]; }
    // The position holding v, or 0.
    int PositionOf(int v) const;

    // False when refused: already chosen, all positions filled or outside the range.
    bool Add(int v);
    bool Remove(int v);
    void Toggle(int v);
    void Clear();
    // Places the numbers within the range in positions 1, 2, 3, ... in their order.
    void Load(const std::vector<int>& numbers);
    // Swaps two filled positions of the same region.
    bool Swap(int a, int b);
    // Moves the number at from to position to; false when the drop is refused.
    bool Move(int from, int to);
    // Ascending unless already ascending, then descending; power positions stay.
    void Sort();

    QString CountText() const;
    QString OddEvenText() const;
    QString LowHighText() const;
    QString LowHighHint() const;
    QString ShuffleHint() const;
    QString TestNumbersHint() const;
    QString RangeCaption() const;
    QString RangeHint() const;

private:
    int regionEnd(int pos) const { return pos <= p_ ? p_ : n_; }
    void insertOrdered(int v);
    void tally(int v, int sign);

    int n_;
    int p_;
    bool full_;
    int low_;
    int high_;
    std::array<int, kMaxPositions + 1> positions_{};
    tNumberSet chosen_;
    int count_ = 0;
    int odd_ = 0;
    int lowTally_ = 0;
};
