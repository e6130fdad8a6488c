// Opening the catalogue over the four shipped libraries: built from the
// libraries (no "wnova.cdx" yet) and read back from "wnova.cdx".
#include "engine/uCIndex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const char* const kLibraries[] = {"mirelw4.wln", "mirelw5.wln", "mirelw6.wln", "mirelkw.wln"};

// A scratch folder holding copies of the shipped libraries; its trash stays inside it.
class tLibraryFolder
{
public:
    // Works on copies because the benchmarks delete and rebuild the catalogue file next to the
    // libraries.
    tLibraryFolder()
    {
        qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("data")).toUtf8());
        const QString source = QStringLiteral(WNOVA_SOURCE_DIR "/resources/libraries/");
        QDir().mkpath(Path());
        // The copy stands before the && so that each library is tried even after another has
        // failed.
        for (const char* name : kLibraries)
            complete_ = QFile::copy(source + QLatin1String(name), Path() + QLatin1String(name)) && complete_;
    }

    bool Complete() const { return complete_; }
    QString Path() const { return dir_.filePath(QStringLiteral("libs")) + QLatin1Char('/'); }
    QString CdxPath() const { return Path() + QLatin1String(kCdxFileName); }

private:
    // The directory is removed from disk with this object, so the folder must outlive the
    // catalogues opened in it.
    QTemporaryDir dir_;
    bool complete_ = true;
};

void reportCatalogue(benchmark::State& state, const tCdxFile& cdx)
{
    state.counters["libraries"] = cdx.LibraryCount();
    state.counters["wheels"] = cdx.EntryCount();
}

void BM_CatalogueColdBuild(benchmark::State& state)
{
    const tLibraryFolder folder;
    if (!folder.Complete()) {
        state.SkipWithError("the shipped libraries are not in resources/libraries/");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Each turn has to start without a catalogue file, or all but the first would measure a
        // load; the removal is not timed.
        QFile::remove(folder.CdxPath());
        state.ResumeTiming();
        const tCdxFile cdx(folder.Path());
        // Using the count keeps the compiler from dropping the work as unused.
        benchmark::DoNotOptimize(cdx.EntryCount());
        state.PauseTiming();
        reportCatalogue(state, cdx);
        // Timing resumes before cdx leaves scope, so its destruction is counted.
        state.ResumeTiming();
    }
}

void BM_CatalogueLoad(benchmark::State& state)
{
    const tLibraryFolder folder;
    if (!folder.Complete()) {
        state.SkipWithError("the shipped libraries are not in resources/libraries/");
        return;
    }
    {
        // Builds the catalogue once outside the timed loop, so that the loop finds a file to load.
        const tCdxFile first(folder.Path());
    }
    for (auto _ : state) {
        const tCdxFile cdx(folder.Path());
        // A changed catalogue or a load error means the time would be that of a rebuild, so the
        // run is given up with an error instead of giving a misleading figure.
        if (cdx.Changed() || !cdx.LoadError().isEmpty()) {
            state.SkipWithError("the catalogue was rebuilt instead of loaded");
            return;
        }
        benchmark::DoNotOptimize(cdx.EntryCount());
        state.PauseTiming();
        reportCatalogue(state, cdx);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_CatalogueColdBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMillisecond);
