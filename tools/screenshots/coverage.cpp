// The coverage window of a pick-6 wheel, while it counts and when done, and
// Win Info with its "Coverage" button.
#include "uShots.h"

#include "engine/uCIndex.h"
#include "engine/uCombi.h"
#include "output/fmCoverage.h"
#include "output/fmWinInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Lets the count run until done (or, with untilProgress, until its progress
// line shows).
void runCount(TCoverageForm& form, bool untilProgress)
{
    QElapsedTimer clock;
    clock.start();
    const QWidget* progress = form.findChild<QWidget*>(QStringLiteral("lbProgress"));
    while (!form.Finished() && clock.elapsed() < 60000) {
        QCoreApplication::processEvents();
        if (untilProgress && progress && progress->isVisible())
            return;
    }
}

// The pick-6 wheel of the most work (too much to count every choice).
std::unique_ptr<tWheel> largestPick6(tCdxFile& catalogue)
{
    std::unique_ptr<tWheel> largest;
    uint64_t most = 0;
    for (const tCdx& entry : catalogue.Entries()) {
        if (KeyPick(entry.key) != 6 || KeyNumbers(entry.key) > kCoverageMostNumbers)
            continue;
        std::unique_ptr<tWheel> wheel = catalogue.FetchWheel(entry.key);
        const uint64_t work = wheel ? CoverageExactWork(*wheel) : 0;
        if (work > most) {
            most = work;
            largest = std::move(wheel);
        }
    }
    return largest;
}

} // namespace

void CoverageShots(tShooter& shooter)
{
    std::unique_ptr<tConfigdata> config = shooter.Machine().Open();
    tCdxFile& catalogue = config->Catalogue();
    const uint32_t key = catalogue.BestWheel(6, 0, GuaranteeIndex(6, 4, 6), 14);
    const std::unique_ptr<tWheel> wheel = key != 0 ? catalogue.FetchWheel(key) : nullptr;
    if (!wheel)
        return;

    TWinInfoForm winInfo(key, 0, catalogue.GuaranteeTable(key), *config);
    winInfo.SetCoverageWheel([&catalogue, key] { return catalogue.FetchWheel(key); });
    shooter.Save(winInfo, QStringLiteral("coverage"), QStringLiteral("wininfo-button"),
                 QStringLiteral("Win Info of a pick-6 4/6 wheel with its Coverage button"));

    TCoverageForm done(*wheel);
    runCount(done, false);
    shooter.Save(done, QStringLiteral("coverage"), QStringLiteral("pick6-exact"),
                 QStringLiteral("the coverage of a pick-6 4/6 wheel of 14 numbers, counted exactly"));

    const std::unique_ptr<tWheel> largeWheel = largestPick6(catalogue);
    if (!largeWheel)
        return;
    // A sample large enough to be caught while it counts.
    TCoverageForm counting(*largeWheel, nullptr, 5'000'000, 0);
    runCount(counting, true);
    shooter.Save(counting, QStringLiteral("coverage"), QStringLiteral("pick6-counting"),
                 QStringLiteral("the coverage of the largest pick-6 wheel while it counts"));
    counting.close();
    TCoverageForm sampled(*largeWheel);
    runCount(sampled, false);
    shooter.Save(sampled, QStringLiteral("coverage"), QStringLiteral("pick6-sampled"),
                 QStringLiteral("the coverage of the largest pick-6 wheel from a sample, when done"));
}
