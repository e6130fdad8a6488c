#pragma once

#include <QString>

// The lowest and highest number a wheel may use, kept within the bounds the
// edit fields allow: the lowest 0..max(1, H - N - 1), the highest
// L + N - 1..allowedHigh.
class tNumRange
{
public:
    static inline const QString kLowHint = QStringLiteral("Set the lowest low number, 0 or 1.");
    static inline const QString kHighHint = QStringLiteral("Set the highest usable number, 1 to 99.");
    static inline const QString kOkHint = QStringLiteral("Keep any changes.");
    static inline const QString kCancelHint = QStringLiteral("Cancel any changes.");

    tNumRange(int low, int high, int needed, int allowedHigh);

    int Low() const { return low_; }
    int High() const { return high_; }
    int LowMin() const { return 0; }
    int LowMax() const;
    int HighMin() const { return low_ + needed_ - 1; }
    int HighMax() const { return allowedHigh_; }

    // Takes the values of both fields and brings them within the bounds.
    void Set(int low, int high);

    QString LowBoundsText() const;
    QString HighBoundsText() const;

    // True when the range holds the numbers the wheel needs.
    bool Fits() const { return high_ - low_ + 1 >= needed_; }

private:
    int low_;
    int high_;
    int needed_;
    int allowedHigh_;
};
