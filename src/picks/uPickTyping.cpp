/*
 * Turns digit keys into a candidate number, alternating between a first digit that previews and a
 * second that chooses.
 */
#include "picks/uPickTyping.h"

void tPickTyping::Clear()
{
    digits_ = tens_ = ones_ = 0;
}

tPickTyping::tResult tPickTyping::Digit(int digit, int low, int high)
{
    const auto inRange = [low, high](int v) { return v >= low && v <= high; };
    if (digits_ == 0) {
        tens_ = digit;
        // After 27, typing 4 with high 45 makes 47, so the kept ones digit is dropped and 40 is
        // previewed.
        if (!inRange(tens_ * 10 + ones_))
            ones_ = 0;
        digits_ = 1;
    } else {
        ones_ = digit;
        digits_ = 2;
    }
    tResult result;
    result.candidate = tens_ * 10 + ones_;
    result.inRange = inRange(result.candidate);
    // A first digit 0 passes even below the range, since 08 starts that way.
    if (!result.inRange && !(digits_ == 1 && result.candidate == 0)) {
        Clear();
        result.step = tStep::Cleared;
        return result;
    }
    if (digits_ == 1) {
        result.step = tStep::Preview;
        return result;
    }
    result.step = result.inRange ? tStep::Chosen : tStep::Cleared;
    digits_ = 0;
    return result;
}
