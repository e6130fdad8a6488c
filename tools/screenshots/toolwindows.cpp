// The test drive of a catalogue wheel after a run over a real history, with
// and without the bonus number, its printed report and progress window,
// optimize and the save dialog.
#include "uShots.h"

#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "history/uZvh.h"
#include "output/uPrintSupport.h"
#include "storage/uConfigData.h"
#include "tools/fmOptimize.h"
#include "tools/fmSaveWheel.h"
#include "tools/fmTestDrive.h"
#include "tools/uTestDrivePrint.h"
#include "tools/uWCdata.h"

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>

namespace {

// The catalogue's best pick-6 wheel "3 if 4" over twelve numbers.
std::unique_ptr<tWheel> catalogueWheel(tConfigdata& config)
{
    tCdxFile& catalogue = config.Catalogue();
    // Asks for pick 6, no power numbers, 3 if 4, over 12 numbers. A key of 0 means there is no
    // such wheel and leads to the null result that the caller checks.
    const uint32_t key = catalogue.BestWheel(6, 0, GuaranteeIndex(6, 3, 4), 12);
    std::unique_ptr<tWheel> wheel = key != 0 ? catalogue.FetchWheel(key) : nullptr;
    if (!wheel)
        return nullptr;
    tNumbersList numbers{};
    // Slot 0 holds the count and the numbers follow from slot 1: here numbers[1] is 3 and
    // numbers[12] is 52.
    numbers[0] = 12;
    const int chosen[] = {3, 7, 11, 14, 19, 23, 28, 31, 38, 44, 47, 52};
    for (int i = 0; i < 12; ++i)
        numbers[std::size_t(i + 1)] = uint8_t(chosen[i]);
    wheel->SetNumbers(numbers);
    // The top number must not lie below the largest number chosen, 52.
    wheel->SetLotteryTopNumber(59);
    return wheel;
}

// Prints what the form has already worked out, so the form must have run and a history must be
// selected, as it is dereferenced unchecked. The report's date function refers to that history,
// which therefore has to outlive the preview.
void printedReport(tShooter& shooter, tConfigdata& config, const tWheel& wheel, const TTestDriveForm& form)
{
    const tZvh& history = *config.CurrentHistory();
    const tTestDriveReport report{wheel,
                                  form.Result(),
                                  form.Prizes(),
                                  DriveRows(form.Result(), true),
                                  DisplayOrder(wheel, false),
                                  history.LotteryName(),
                                  [&history](int d) { return history.DateText(d); }};
    const tPrintSettings settings = ReadPrintSettings(config, DefaultPrinterName());
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewWidget preview(&printer);
    // The references captured here stay valid because the preview, and with it the connection,
    // ends with this function.
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter* target) {
        PrintTestDrive(*target, settings, report, ReadTitleFont(config), ReadSmallFont(config));
    });
    preview.resize(700, 900);
    preview.fitToWidth();
    shooter.Save(preview, QStringLiteral("testdriveprint"), QStringLiteral("uklotto"),
                 QStringLiteral("First page of the printed test drive report with the winnings chart"));
}

} // namespace

void ToolWindowShots(tShooter& shooter)
{
    shooter.Machine().AddHistory(QStringLiteral("uk-lotto.zvh"));
    const std::unique_ptr<tConfigdata> config = shooter.Machine().Open();
    // Without the history there is nothing to drive, so the function leaves with no pictures.
    if (!config->SelectHistory(shooter.Machine().HistoryDir() + QStringLiteral("uk-lotto.zvh")))
        return;
    const std::unique_ptr<tWheel> wheel = catalogueWheel(*config);
    if (!wheel)
        return;
    tZvh& zvh = *config->CurrentHistory();
    // Range start and bonus are set before the form is built and run, so that the first run starts
    // at drawing 1 and includes the bonus number.
    zvh.SetRangeStart(1);
    zvh.SetBonusInUse(1);

    TTestDriveForm form(*wheel, {*config, &zvh, config.get(), QString()});
    form.Run();
    shooter.Save(form, QStringLiteral("testdrive"), QStringLiteral("uklotto"),
                 QStringLiteral("Test drive of a pick-6 wheel over the whole UK Lotto history"));
    // The report is printed before the bonus button is clicked, so it shows the results with the
    // bonus number.
    printedReport(shooter, *config, *wheel, form);
    form.findChild<QPushButton*>(QStringLiteral("btnBonus"))->click();
    shooter.Save(form, QStringLiteral("testdrive"), QStringLiteral("uklotto-nobonus"),
                 QStringLiteral("The same test drive with the bonus number switched off (B-)"));

    TTestDriveProgressForm progress(1, zvh.DrawingCount(), zvh.LotteryName());
    // Steps to the middle of the range: with 3000 drawings this is drawing 1501.
    progress.Step(1 + zvh.DrawingCount() / 2);
    shooter.Save(progress, QStringLiteral("testdrive"), QStringLiteral("progress"),
                 QStringLiteral("The test drive's progress window half-way"));

    // The callback does nothing, as only the opening state is pictured.
    TOptimizeForm optimize(*wheel, [] {});
    shooter.Save(optimize, QStringLiteral("optimize"), QStringLiteral("start"),
                 QStringLiteral("Optimize of the same wheel with its distribution of sums"));

    // The fixed count of 5 stands for five wheels already saved, which makes the proposed name
    // SW-6 without saving any.
    tSaveWheelNaming naming(*config, QStringLiteral("mirelwn"), [] { return 5; });
    tSaveWheelForm saveForm(*wheel, naming);
    shooter.Save(saveForm, QStringLiteral("savewheel"), QStringLiteral("sixth"),
                 QStringLiteral("The save dialog after five saved wheels: SW-6"));
}
