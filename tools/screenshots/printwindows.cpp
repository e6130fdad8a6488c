// The print dialog (both tabs), its preview of Win Info printouts, and the
// Win Info window of a pick-6 wheel and of a wheel with two power numbers.
#include "uShots.h"

#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "output/fmPrintDialog.h"
#include "output/fmWinInfo.h"
#include "output/uPrintSupport.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTabWidget>

namespace {

const QString kWindow = QStringLiteral("wininfo");
const QString kDialog = QStringLiteral("printdialog");

// Scans the catalogue in order and returns the first key whose text, built with the given power
// count, equals the code. The power count takes part in the comparison, so callers pass the one
// that belongs to the code. Zero means no match, and every caller tests for it before using the
// key.
uint32_t keyOfCode(const tCdxFile& cdx, const QString& code, int power)
{
    for (const tCdx& entry : cdx.Entries())
        if (FullCodeOfKey(entry.key, power) == code)
            return entry.key;
    return 0;
}

// The dialog asks for its pages only once Save shows it and runs the event loop, so the lambda can
// hold info and settings by reference: both outlive the call. The printer is declared before the
// preview because the preview keeps a pointer to it and must be destroyed first.
void savePreview(tShooter& shooter, const tWinInfo& info, const tPrintSettings& settings,
                 const QString& state, const QString& what)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        PrintWinInfo(*target, settings, info, DefaultTitleFont(), DefaultSmallFont());
    });
    preview.resize(900, 1000);
    shooter.Save(preview, QStringLiteral("printpreview"), state, what);
}

} // namespace

void PrintWindowShots(tShooter& shooter)
{
    const std::unique_ptr<tConfigdata> config = shooter.Machine().Open();
    tCdxFile& cdx = config->Catalogue();

    // Each row gives a code, its power count and how many power numbers count as right. The same
    // code can appear twice with different counts.
    const struct
    {
        const char* code;
        int power;
        int correct;
        const char* state;
        const char* what;
    } shots[] = {
        {"64112.014", 0, 0, "pick6", "Win Info of 64112.014, the guarantee cell marked"},
        {"86114-2.014", 2, 2, "power2", "Win Info of 86114-2.014, both power numbers right"},
        {"86114-2.014", 2, 1, "power2-one-right", "Win Info of 86114-2.014 with one power number right"},
    };
    tWinInfo printed;
    for (const auto& shot : shots) {
        const uint32_t key = keyOfCode(cdx, QLatin1String(shot.code), shot.power);
        // A wheel the catalogue lacks is skipped: no picture is saved and no failure is counted.
        if (key == 0)
            continue;
        TWinInfoForm form(key, shot.power, cdx.GuaranteeTable(key), *config);
        form.SetCorrectPower(shot.correct);
        shooter.Save(form, kWindow, QLatin1String(shot.state), QLatin1String(shot.what));
        // Keeps the one case printed below: row one has power 0, row two has 2 of 2 and is kept,
        // row three has 1 of 2.
        if (shot.power == shot.correct && shot.power > 0)
            printed = form.Info();
    }

    tPrintSettings settings = ReadPrintSettings(*config, DefaultPrinterName());
    tPrintRequest request;
    request.title = kWinInfoPrintTitle;
    // An empty callback is enough, since the dialog is only shown and its preview is never started
    // from here.
    request.preview = [](QPrinter&, const tPrintSettings&) {};
    TPrintDialogForm dialog(settings, request);
    shooter.Save(dialog, kDialog, QStringLiteral("general"), QStringLiteral("Print dialog, tab General"));
    // Tab indexes start at 0, so 1 is the second tab. The same dialog stays open for both
    // pictures.
    dialog.findChild<QTabWidget*>(QStringLiteral("tabPages"))->setCurrentIndex(1);
    shooter.Save(dialog, kDialog, QStringLiteral("advanced"), QStringLiteral("Print dialog, tab Advanced"));

    savePreview(shooter, printed, settings, QStringLiteral("wininfo"),
                QStringLiteral("Preview of the Win Info printout of 86114-2.014"));
    // The widest grid: pick 10 with two power numbers, 26 columns.
    if (const uint32_t wide = keyOfCode(cdx, QStringLiteral("128222-2.034"), 2))
        savePreview(shooter, BuildWinInfo(wide, 2, 2, cdx.GuaranteeTable(wide)), settings,
                    QStringLiteral("wininfo-wide"),
                    QStringLiteral("Preview of the widest Win Info printout, fonts shrunk to fit"));
}
