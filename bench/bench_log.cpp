// Cost of one log line: written (open, append, close per line) and switched off.
#include "storage/uLog.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Resets first, so that nothing set by an earlier benchmark carries over into this one.
void startIn(const QTemporaryDir& dir, bool enable, bool showMemory)
{
    ResetLogging();
    SetLogShowMemory(showMemory);
    StartLogging(dir.filePath(QStringLiteral("bench.ini")), enable);
}

void BM_LogLineWritten(benchmark::State& state)
{
    QTemporaryDir dir;
    startIn(dir, true, state.range(0) != 0);
    for (auto _ : state) {
        Log("cdx.fetchwheel key = %s, key pos %d of %d", "64112.030", 17, 4000);
        benchmark::ClobberMemory();
    }
    // Runs before dir goes out of scope, because its destructor deletes the folder that logging
    // was started in.
    ResetLogging();
}
BENCHMARK(BM_LogLineWritten)->Arg(0)->Arg(1);

// Makes the same call with the same arguments as the written case, so the two times compare
// directly.
void BM_LogLineOff(benchmark::State& state)
{
    QTemporaryDir dir;
    startIn(dir, false, true);
    for (auto _ : state) {
        Log("cdx.fetchwheel key = %s, key pos %d of %d", "64112.030", 17, 4000);
        benchmark::ClobberMemory();
    }
    ResetLogging();
}
BENCHMARK(BM_LogLineOff);

} // namespace
