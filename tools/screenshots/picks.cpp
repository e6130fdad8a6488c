// The pick numbers dialog with and without a history in use.
#include "uShots.h"

#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "picks/fmPickNumbers.h"
#include "storage/uConfigData.h"

#include <QTest>

namespace {

const QString kWindow = QStringLiteral("picks");

// A pick-6 wheel of the catalogue over twelve numbers, one of them a power number.
std::unique_ptr<tWheel> powerWheel(tConfigdata& config)
{
    tCdxFile& catalogue = config.Catalogue();
    // One of the six picks is the power number, so the guarantee is indexed for the remaining
    // five: 3 of 5. Key 0 means that there is no such wheel, and the function then returns null,
    // which callers have to check.
    const uint32_t key = catalogue.BestWheel(6, 1, GuaranteeIndex(5, 3, 5), 12);
    std::unique_ptr<tWheel> wheel = key != 0 ? catalogue.FetchWheel(key) : nullptr;
    if (wheel)
        wheel->SetPowerCount(1);
    return wheel;
}

} // namespace

void PickNumbersShots(tShooter& shooter)
{
    {
        const std::unique_ptr<tConfigdata> config = shooter.Machine().Open();
        const std::unique_ptr<tWheel> wheel = powerWheel(*config);
        // Leaves the whole function, so the picture with a history is skipped too.
        if (!wheel)
            return;
        TPickNumbersForm form(*config, *wheel);
        shooter.Save(
            form, kWindow, QStringLiteral("empty"),
            QStringLiteral("Pick numbers for a one-power wheel without a history: nothing chosen yet"));
        // Two digits make one number, so the ten keys enter five. The first, 08, goes to the power
        // box and the others to wheeled boxes.
        QTest::keyClicks(&form, QStringLiteral("0827411533"));
        shooter.Save(
            form, kWindow, QStringLiteral("typed"),
            QStringLiteral("The same after typing 08 27 41 15 33: the power box and four wheeled ones"));
        // The first pick-6 wheel of 30 numbers or more.
        tCdxFile& catalogue = config->Catalogue();
        // The lookup takes two steps: the first row for 30 numbers, then the key of the wheel in
        // that row.
        const uint32_t key = catalogue.WheelByNumbers(6, 0, catalogue.FirstRowByNumbers(30, 6, 0));
        const std::unique_ptr<tWheel> large = key != 0 ? catalogue.FetchWheel(key) : nullptr;
        if (large) {
            TPickNumbersForm wide(*config, *large);
            // A fixed seed, set before filling, makes the random choice repeatable, so the picture
            // does not change from run to run.
            wide.SeedRandom(5);
            wide.FillBalancedRandom();
            shooter.Save(wide, kWindow, QStringLiteral("large"),
                         QStringLiteral("A pick-6 wheel of 30 numbers or more filled with Random Balanced"));
        }
    }
    // The block above has ended, so its configuration and wheels are gone before the machine is
    // replaced.
    shooter.NewMachine();
    shooter.Machine().AddHistory(QStringLiteral("uk-lotto.zvh"));
    const std::unique_ptr<tConfigdata> config = shooter.Machine().Open();
    config->SelectHistory(shooter.Machine().HistoryDir() + QStringLiteral("uk-lotto.zvh"));
    const std::unique_ptr<tWheel> wheel = powerWheel(*config);
    if (!wheel)
        return;
    TPickNumbersForm form(*config, *wheel);
    // Ranking by hits needs drawings to count, so the history is selected before the form is
    // built.
    form.FillRanked(tRanking::MostHits);
    shooter.Save(form, kWindow, QStringLiteral("history"),
                 QStringLiteral("With the UK Lotto history in use, filled with the most hitting numbers"));
}
