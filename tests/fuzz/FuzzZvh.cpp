// Opens arbitrary bytes as a history file and asks it every kind of question.
#include "history/uZvh.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

// Calls the queries and setters of an opened history in turn, in each of four bonus modes where
// the mode is set first. Answers are not compared with expected values; the aim is to provoke
// calls that crash or never return.
void askEverything(tZvh& zvh)
{
    const int n = zvh.DrawingCount();
    tZvh::tFrequencies frequencies;
    tZvh::tSinceSeen since;
    for (int mode = 0; mode <= 3; ++mode) {
        zvh.SetBonusMode(mode);
        zvh.Frequencies(frequencies, 1, n);
        zvh.DrawingsSinceLastSeen(zvh.RangeEnd(), since);
        zvh.HighestNumberAtDrawing(n);
    }
    // Starts at 0 and, for up to 62 drawings, ends at n + 1, so the indexes just outside 1 to n
    // are asked too.
    for (int i = 0; i <= n + 1 && i < 64; ++i) {
        zvh.Date(i);
        zvh.HighestBonusNumber(i);
        zvh.FindDrawing(zvh.PackedDate(i));
    }
    zvh.SetRangeStart(-5);
    zvh.SetRangeEnd(n / 2);
    zvh.FullRange();
    tPicksBlock block;
    block.SetMarker(1);
    tNumberSet set;
    set.Add(3);
    block.SetAlways(set);
    block.SetBaseScore(5, 200);
    zvh.SetPicksBlock(block);
    zvh.MarkSaved();
    zvh.IsChanged();
    zvh.LotteryName();
    zvh.BonusName();
    zvh.RangeTable();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The fourth byte picks the file name's extension, once the size shows that it exists.
    const bool aqd = size > 3 && data[3] == 3;
    tZvh zvh;
    if (zvh.OpenData(bytes, aqd ? QStringLiteral("fuzz.aqd") : QStringLiteral("fuzz.zvh")))
        askEverything(zvh);
    return 0;
}
