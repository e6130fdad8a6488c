#pragma once

// Two-digit keyboard entry of a number: "0", "8" gives 8, "2", "7" gives 27.
// The ones digit of the previous entry stays until a new one is typed, so a
// first digit alone already names a candidate.
class tPickTyping
{
public:
    enum class tStep
    {
        Cleared, // not a digit, or the candidate lies outside the range
        Preview, // one digit typed: show the candidate
        Chosen,  // two digits typed: toggle the candidate
    };

    struct tResult
    {
        tStep step = tStep::Cleared;
        int candidate = -1;
        bool inRange = false;
    };

    void Clear();
    // A digit 0..9 typed with the range low..high.
    tResult Digit(int digit, int low, int high);
    int DigitsTyped() const { return digits_; }

private:
    int digits_ = 0;
    int tens_ = 0;
    int ones_ = 0;
};
