// Opening a 10,000-drawing history and the counting the workbench does often.
#include "history/uPackedDate.h"
#include "history/uZvh.h"
#include "uZvhWriter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

constexpr int kDrawings = 10000;

// 6 of 49 plus a bonus (packed), or keno 20 of 80 (bitmap).
tZvhDescription history(bool keno)
{
    tZvhDescription d;
    d.lotteryName = keno ? QStringLiteral("Keno") : QStringLiteral("Lotto");
    d.pickSize = keno ? 10 : 6;
    d.mainCount = keno ? 20 : 6;
    d.bonusCount = keno ? 0 : 1;
    const int highest = keno ? 80 : 49;
    // One range entry serves the whole history: it starts ten years before the first drawing. Keno
    // has no bonus, so its highest bonus number is 0.
    d.ranges = {{PackDate(QDate(1980, 1, 1)), highest, keno ? 0 : highest}};
    std::mt19937 random(42);
    std::vector<int> pool(static_cast<std::size_t>(highest));
    std::iota(pool.begin(), pool.end(), 1);
    // One drawing a day from here, so the 10,000 dates ascend without gaps or repeats and end in
    // 2017.
    quint16 date = PackDate(QDate(1990, 1, 1));
    for (int i = 0; i < kDrawings; ++i) {
        std::shuffle(pool.begin(), pool.end(), random);
        std::vector<int> main(pool.begin(), pool.begin() + d.mainCount);
        std::sort(main.begin(), main.end());
        // The bonus comes from the pool positions right after the main numbers, so it can't repeat
        // one of them. For keno both ends coincide and the list is empty.
        std::vector<int> bonus(pool.begin() + d.mainCount, pool.begin() + d.mainCount + d.bonusCount);
        d.drawings.push_back({date, main, bonus, 0});
        date = AddDaysToPackedDate(date, 1);
    }
    return d;
}

class tHistoryFile
{
public:
    explicit tHistoryFile(bool keno) : path_(dir_.filePath(keno ? "keno.aqd" : "lotto.aqd"))
    {
        WriteZvh(history(keno), path_);
    }
    const QString& Path() const { return path_; }

private:
    // Must stay declared before path_, whose initialiser calls dir_.filePath. The folder and the
    // history in it are removed when this object is destroyed.
    QTemporaryDir dir_;
    QString path_;
};

// The first call writes both histories, whichever is asked for. Callers fetch the path before
// their timed loop, so the writing isn't measured, and the references stay valid until the program
// ends.
const tHistoryFile& file(bool keno)
{
    static const tHistoryFile lotto(false);
    static const tHistoryFile kenoFile(true);
    return keno ? kenoFile : lotto;
}

void BM_OpenAqd(benchmark::State& state)
{
    const QString& path = file(state.range(0) != 0).Path();
    for (auto _ : state) {
        // A fresh object in each pass makes every open start from nothing; its destruction is
        // timed too.
        tZvh zvh;
        benchmark::DoNotOptimize(zvh.Open(path));
    }
}

void BM_Frequencies(benchmark::State& state)
{
    tZvh zvh;
    zvh.Open(file(state.range(0) != 0).Path());
    tZvh::tFrequencies counts;
    for (auto _ : state) {
        zvh.Frequencies(counts, 1, zvh.DrawingCount());
        benchmark::DoNotOptimize(counts);
    }
}

void BM_DrawingsSinceLastSeen(benchmark::State& state)
{
    tZvh zvh;
    zvh.Open(file(state.range(0) != 0).Path());
    zvh.SetRangeStart(1);
    tZvh::tSinceSeen counts;
    for (auto _ : state) {
        zvh.DrawingsSinceLastSeen(zvh.RangeEnd(), counts);
        benchmark::DoNotOptimize(counts);
    }
}

void BM_Ranking(benchmark::State& state)
{
    tZvh zvh;
    zvh.Open(file(state.range(0) != 0).Path());
    zvh.SetRangeStart(1);
    tPicksBlock block;
    block.SetMarker(1);
    for (auto _ : state) {
        // Setting the block and reading the ranking are timed together.
        zvh.SetPicksBlock(block);
        benchmark::DoNotOptimize(zvh.RankedNumbers().data());
    }
}

} // namespace

// Argument 0 selects the lotto history and 1 the keno one, here and in the three lines below.
BENCHMARK(BM_OpenAqd)->ArgName("keno")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frequencies)->ArgName("keno")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawingsSinceLastSeen)->ArgName("keno")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ranking)->ArgName("keno")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
