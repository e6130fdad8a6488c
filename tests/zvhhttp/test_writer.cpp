/*
 * Checks that the history writer throws for a description the chosen scheme cannot store, and that
 * it falls back to raw records when left to choose the scheme itself. Each case starts from the
 * same small valid history and spoils one thing in it, so the refusal can come only from that
 * change or from the field width asked for.
 */
#include "history/uPackedDate.h"
#include "uZvhWriter.h"

#include <gtest/gtest.h>

namespace {

// A valid history of two drawings one day apart. The 9 in the second is also the highest number
// allowed, which the cases on width and range rely on.
tZvhDescription threeNumbers()
{
    tZvhDescription d;
    d.lotteryName = QStringLiteral("Three");
    d.pickSize = 3;
    d.mainCount = 3;
    d.ranges = {{PackDate(QDate(2020, 1, 1)), 9, 0}};
    d.drawings = {{PackDate(QDate(2020, 1, 1)), {1, 2, 3}, {}, 0},
                  {PackDate(QDate(2020, 1, 2)), {4, 5, 9}, {}, 0}};
    return d;
}

} // namespace

TEST(ZvhWriter, RefusesWhatTheSchemeCannotHold)
{
    const struct
    {
        const char* what;
        void (*change)(tZvhDescription&);
        tZvhScheme scheme;
        int bits;
    } cases[] = {
        {"a number out of range", [](tZvhDescription& d) { d.drawings[0].main[0] = 0; }, tZvhScheme::Raw, 0},
        {"too many numbers", [](tZvhDescription& d) { d.drawings[0].main.push_back(7); }, tZvhScheme::Raw, 0},
        {"a name too long", [](tZvhDescription& d) { d.lotteryName = QString(30, 'x'); }, tZvhScheme::Raw, 0},
        {"eleven ranges", [](tZvhDescription& d) { d.ranges.resize(11, d.ranges[0]); }, tZvhScheme::Raw, 0},
        {"ranges out of order",
         [](tZvhDescription& d) {
             // Puts a range from 2021 ahead of the one from 2020.
             d.ranges.insert(d.ranges.begin(), {PackDate(QDate(2021, 1, 1)), 9, 0});
         },
         tZvhScheme::Raw, 0},
        {"an unsorted bitmap drawing",
         [](tZvhDescription& d) {
             d.drawings[1].main = {5, 4, 9};
         },
         tZvhScheme::Bitmap, 0},
        {"a bitmap number above the highest", [](tZvhDescription& d) { d.ranges[0].highestMain = 8; },
         tZvhScheme::Bitmap, 0},
        {"a bitmap with bonus numbers", [](tZvhDescription& d) { d.bonusCount = 1; }, tZvhScheme::Bitmap, 0},
        {"numbers wider than the fields", [](tZvhDescription&) {}, tZvhScheme::Packed, 3},
        {"a step wider than the fields",
         [](tZvhDescription& d) { d.drawings[1].date = PackDate(QDate(2020, 3, 1)); }, tZvhScheme::Packed, 4},
        {"a backward step in unsigned fields",
         [](tZvhDescription& d) { d.drawings[1].date = PackDate(QDate(2019, 12, 1)); }, tZvhScheme::Packed,
         6},
        {"a date that is no step", [](tZvhDescription& d) { d.drawings[1].date = 0; }, tZvhScheme::Packed, 0},
    };
    // Shows that the unchanged history fits in 4 bits, which hold up to 15. With 3 bits the limit
    // is 7 and the 9 fails; the step to 2020-03-01 is 60 days, too wide for 4 bits. The step back
    // to 2019-12-01 is 31 days, which 6 bits could hold, so there it is the direction that fails.
    EXPECT_NO_THROW(EncodeZvh(threeNumbers(), false, tZvhScheme::Packed, 4));
    for (const auto& c : cases) {
        tZvhDescription d = threeNumbers();
        c.change(d);
        EXPECT_THROW(EncodeZvh(d, false, c.scheme, c.bits), EZvhWriter) << c.what;
    }
}

TEST(ZvhWriter, SmallestFallsBackToRawWhenNothingElseFits)
{
    tZvhDescription d = threeNumbers();
    // A date of 0 gives no step from the drawing before, which rules out the packed scheme.
    d.drawings[1].date = 0;
    const QByteArray bytes = EncodeZvh(d, false);
    EXPECT_EQ(bytes[255], 0);
    // A 256-byte header and two records of 6 bytes: 3 bytes ahead of the numbers, then one for
    // each of the 3 numbers.
    EXPECT_EQ(bytes.size(), 256 + 2 * 6);
}
