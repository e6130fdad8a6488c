// The win check window in both modes, its number pad, the prize settings
// dialog and a printed report.
#include "uShots.h"

#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "history/uZvh.h"
#include "output/uPrintSupport.h"
#include "storage/uConfigData.h"
#include "tools/fmWCNumPad.h"
#include "tools/fmWinCheck.h"
#include "tools/fmWinSettings.h"
#include "tools/uWinCheckPrint.h"

#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

namespace {

const QString kWindow = QStringLiteral("wincheck");

// A pick-6 wheel of the catalogue over ten of the player's numbers.
std::unique_ptr<tWheel> pickSixWheel(tConfigdata& config)
{
    tCdxFile& catalogue = config.Catalogue();
    // Asks for pick 6, no power numbers, 4 if 6, over 10 numbers. A key of 0 gives no wheel, and
    // the caller then saves no pictures.
    const uint32_t key = catalogue.BestWheel(6, 0, GuaranteeIndex(6, 4, 6), 10);
    std::unique_ptr<tWheel> wheel = key != 0 ? catalogue.FetchWheel(key) : nullptr;
    if (!wheel)
        return nullptr;
    tNumbersList numbers{};
    // Slot 0 is the count; the ten numbers fill slots 1 to 10.
    numbers[0] = 10;
    const int chosen[] = {3, 7, 11, 19, 23, 28, 31, 38, 44, 47};
    for (int i = 0; i < 10; ++i)
        numbers[std::size_t(i + 1)] = uint8_t(chosen[i]);
    wheel->SetNumbers(numbers);
    return wheel;
}

// Sends single key events to the box with this object name, so the text passes through the
// window's own input handling as if a player typed it.
void typeIn(TWinCheck& window, const char* box, const char* keys)
{
    QTest::keyClicks(window.findChild<QLineEdit*>(QLatin1String(box)), QLatin1String(keys));
}

} // namespace

void WinCheckShots(tShooter& shooter)
{
    shooter.Machine().AddHistory(QStringLiteral("uk-lotto.zvh"));
    const std::unique_ptr<tConfigdata> config = shooter.Machine().Open();
    const std::unique_ptr<tWheel> wheel = pickSixWheel(*config);
    if (!wheel)
        return;
    // Declared ahead of the windows because they receive its address; it is read again for the
    // prize settings below.
    tZvh history;
    history.Open(shooter.Machine().HistoryDir() + QStringLiteral("uk-lotto.zvh"));

    {
        // The inner block ends this window before the second one opens.
        TWinCheck window(*wheel, {*config, 6, &history}, 0);
        shooter.Save(window, kWindow, QStringLiteral("history"),
                     QStringLiteral("Win check of a pick-6 wheel against the last UK Lotto drawing"));
    }
    // A null history puts the window in the mode for typed numbers. It stays alive to the end
    // because the printed report reads its engine.
    TWinCheck typed(*wheel, {*config, 6, nullptr}, 0);
    // Of these, 3, 7, 11, 19 and 28 are among the wheel's numbers and 40 is not; the bonus 31 is.
    // That gives five hits plus the bonus.
    typeIn(typed, "edCheckNrs", "03-07-11-19-28-40");
    typeIn(typed, "edBonusNrs", "31");
    // The check has to run before the picture and the report, which both show its result.
    typed.findChild<QPushButton*>(QStringLiteral("BtnCheckNow"))->click();
    shooter.Save(
        typed, kWindow, QStringLiteral("typed"),
        QStringLiteral(
            "Win check of typed numbers with a bonus number: five of them and the bonus among your numbers"));

    // Uses the same numbers as typed above, on a pad from 1 to 59.
    tWCNumPad pad(1, 59, {3, 7, 11, 19, 28, 40}, {31});
    shooter.Save(pad, QStringLiteral("numpad"), QStringLiteral("chosen"),
                 QStringLiteral("Number pad with six main numbers (yellow) and a bonus number (red)"));

    TWinSettingsForm prizes(PrizeDefaults(6, 1), 6, history.PickSize(), PrizeLotteryOf(&history),
                            history.LotteryName());
    shooter.Save(prizes, QStringLiteral("prizes"), QStringLiteral("uklotto"),
                 QStringLiteral("Prize settings for UK Lotto with one bonus number"));

    tPrintSettings settings = ReadPrintSettings(*config, DefaultPrinterName());
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewWidget preview(&printer);
    // Runs when the preview needs its pages, during Save, while the typed window and the
    // configuration still exist.
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter* target) {
        PrintWinCheck(*target, settings, typed.Engine(), {}, ReadTitleFont(*config), ReadSmallFont(*config));
    });
    preview.resize(700, 900);
    preview.fitToWidth();
    shooter.Save(preview, QStringLiteral("wincheckprint"), QStringLiteral("typed"),
                 QStringLiteral("Printed win check report of the typed numbers"));
}
