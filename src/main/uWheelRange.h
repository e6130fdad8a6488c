#pragma once

#include <QString>

#include <utility>

class tCdxFile;

// The rules of the wheel range dialog: the bounds of the pick size, the
// two linked values, Clear and what OK stores (0 for an open end).
class tWheelRange
{
public:
    // numbersMode: a range of numbers used, else of combination counts.
    // stored is the mode's setting, low and high the range passed in.
    tWheelRange(const tCdxFile& catalogue, int pickAll, int powerCount, bool numbersMode,
                std::pair<int, int> stored, int low, int high);

    bool NumbersMode() const { return numbersMode_; }
    QString Word() const;
    QString Title() const;
    QString LowLabel() const;
    QString HighLabel() const;

    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    int TrueLowest() const { return trueLowest_; }
    int TrueHighest() const { return trueHighest_; }
    int Low() const { return low_; }
    int High() const { return high_; }

    // A changed box; the other follows so that low <= high.
    void SetLow(int value);
    void SetHigh(int value);
    // The limits and values go back to the pick size's own.
    void Clear();
    // What OK stores: a value at its limit becomes 0.
    std::pair<int, int> Chosen() const;

private:
    bool numbersMode_;
    int trueLowest_ = 0;
    int trueHighest_ = 0;
    int shownLowest_ = 0;
    int shownHighest_ = 0;
    int minimum_ = 0;
    int maximum_ = 0;
    int low_ = 0;
    int high_ = 0;
};
