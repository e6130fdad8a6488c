// Loading a settings file with many history sections, and reading keys of it.
#include "storage/uConfig.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Returns an empty path when the file can't be opened or is written only in part.
QString writeSections(const QTemporaryDir& dir, int sections)
{
    QByteArray text = "[mirelwn]\r\nlastpicksize=6\r\n\r\n";
    for (int i = 0; i < sections; ++i)
        text += "[history" + QByteArray::number(i) + "]\r\nzvhrange=1,200,0\r\n\r\n";
    const QString path = dir.filePath(QStringLiteral("mirelwn.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    return path;
}

void BM_LoadSections(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeSections(dir, int(state.range(0)));
    for (auto _ : state) {
        // The file is loaded again in each pass; the single lookup adds little beside parsing
        // thousands of sections.
        tConfig config(path);
        benchmark::DoNotOptimize(config.SectionExists(QStringLiteral("HISTORY7")));
    }
    // Gives the section count to the complexity fit. From 2000 to 20000 sections, a linear load
    // takes about ten times as long.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadSections)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ReadEverySection(benchmark::State& state)
{
    QTemporaryDir dir;
    const int sections = int(state.range(0));
    // Loaded once, outside the timing. One pass then reads all the sections, so the reported time
    // is for 20000 reads, including building each section name.
    const tConfig config(writeSections(dir, sections));
    for (auto _ : state)
        for (int i = 0; i < sections; ++i)
            benchmark::DoNotOptimize(
                config.ReadString(QStringLiteral("History%1").arg(i), QStringLiteral("zvhrange"), QString()));
}
BENCHMARK(BM_ReadEverySection)->Arg(20000)->Unit(benchmark::kMillisecond);

// Every key of one long section: each found through the section's index.
void BM_ReadEveryKeyOfOneSection(benchmark::State& state)
{
    const int keys = int(state.range(0));
    QByteArray text = "[history]\r\n";
    for (int i = 0; i < keys; ++i)
        text += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    const std::unique_ptr<tConfig> config = tConfig::FromText(text);
    for (auto _ : state)
        for (int i = 0; i < keys; ++i)
            benchmark::DoNotOptimize(
                config->ReadString(QStringLiteral("History"), QStringLiteral("key%1").arg(i), QString()));
    // A pass reads all the keys, so indexed lookups make it grow about tenfold from 1000 to 10000
    // keys, where a scan per key would make it grow about a hundredfold.
    state.SetComplexityN(keys);
}
BENCHMARK(BM_ReadEveryKeyOfOneSection)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
