// The workbench's start-up up to its main window shown, with the four
// shipped libraries: a first start (libraries written out, catalogue built)
// and a later start (catalogue read back). Targets: under 1 s and under 400 ms.
#include "main/fmMain.h"
#include "storage/uConfigData.h"
#include "storage/uConfigPlaces.h"
#include "storage/uLog.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_startup";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

// A machine whose shared data folder lies in root.
tConfigPlaces placesIn(const QTemporaryDir& root)
{
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("share")).toUtf8());
    tConfigPlaces places;
    places.programFile = root.filePath(QStringLiteral("opt/bin/mirelwn"));
    places.commonDocuments = root.filePath(QStringLiteral("share")) + u'/';
    places.programFiles = root.filePath(QStringLiteral("opt")) + u'/';
    places.documents = root.filePath(QStringLiteral("docs")) + u'/';
    places.desktop = root.filePath(QStringLiteral("desktop")) + u'/';
    places.build = QStringLiteral(WNOVA_VERSION);
    return places;
}

// Settings, main window, shown; the caller frees them outside the timing.
struct tStarted
{
    std::unique_ptr<tConfigdata> config;
    std::unique_ptr<TWheelNovaMainForm> form;
};

tStarted start(const tConfigPlaces& places)
{
    StartLogging(SettingsPathFor(places, kWorkbenchProduct), true);
    tStarted started;
    started.config = std::make_unique<tConfigdata>(places);
    started.form = std::make_unique<TWheelNovaMainForm>(*started.config);
    started.form->show();
    while (started.form->windowHandle() == nullptr || !started.form->windowHandle()->isExposed())
        QApplication::processEvents();
    QApplication::processEvents();
    return started;
}

void stop(tStarted& started)
{
    started.form.reset();
    started.config.reset();
}

void BM_FirstStart(benchmark::State& state)
{
    ensureApplication();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir root;
        const tConfigPlaces places = placesIn(root);
        state.ResumeTiming();
        tStarted started = start(places);
        state.PauseTiming();
        stop(started);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LaterStart(benchmark::State& state)
{
    ensureApplication();
    QTemporaryDir root;
    const tConfigPlaces places = placesIn(root);
    tStarted first = start(places);
    stop(first);
    for (auto _ : state) {
        tStarted started = start(places);
        state.PauseTiming();
        stop(started);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaterStart)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
