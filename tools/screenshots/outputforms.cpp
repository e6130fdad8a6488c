// The export dialog (text and CSV), the program options with a folder
// problem, the history folder browser, and the About window and its splash.
#include "uShots.h"

#include "engine/BaseWheel.h"
#include "output/fmAbout.h"
#include "output/fmExport.h"
#include "output/fmOptions.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>

namespace {

// Builds the full wheel of 8 numbers for pick 6, which has 28 combinations, and gives it real
// numbers. Element 0 of the list is the count and must match the 8 passed to MakeFull; the numbers
// follow from element 1, hence the i + 1.
tWheel pickSixWheel()
{
    tWheel wheel;
    wheel.MakeFull(6, 8);
    tNumbersList list{};
    const int numbers[] = {3, 9, 12, 20, 31, 40, 41, 47};
    list[0] = 8;
    for (int i = 0; i < 8; ++i)
        list[std::size_t(i + 1)] = uint8_t(numbers[i]);
    wheel.SetNumbers(list);
    return wheel;
}

// One form goes through all three pictures, so each state builds on the one before: the CSV
// picture still has the column rules loaded. The form gets a pointer to the wheel, which is
// declared first and so outlives it.
void exportShots(tShooter& shooter)
{
    const tWheel wheel = pickSixWheel();
    TExportForm form(tExportRules{}, &wheel);
    shooter.Save(form, QStringLiteral("export"), QStringLiteral("defaults"),
                 QStringLiteral("Export Wheel with the default rules"));
    tExportRules columns;
    // Adds to the default options instead of replacing them.
    columns.options |= kExportMultiColumn | kExportColHeadings | kExportPageFooters;
    columns.separator = tExportSeparator::Comma;
    form.LoadRules(columns);
    shooter.Save(form, QStringLiteral("export"), QStringLiteral("columns"),
                 QStringLiteral("Export Wheel laid out in columns with form feeds"));
    // click() sends the button's signals as a user's click would, so the form reacts to the
    // change.
    form.findChild<QRadioButton*>(QStringLiteral("rbCsv"))->click();
    shooter.Save(form, QStringLiteral("export"), QStringLiteral("csv"),
                 QStringLiteral("Export Wheel as CSV: the layout settings are off"));
}

void optionsShots(tShooter& shooter)
{
    tShotMachine& machine = shooter.Machine();
    machine.AddHistory(QStringLiteral("uk-lotto.zvh"));
    const std::unique_ptr<tConfigdata> config = machine.Open();
    {
        TOptionsForm form(*config);
        shooter.Save(form, QStringLiteral("options"), QStringLiteral("start"),
                     QStringLiteral("Program Options as stored; one history in the folder"));
    }
    // Added only after the first picture, whose caption speaks of a single history in the folder.
    machine.AddHistory(QStringLiteral("euromillions.zvh"));
    {
        TOptionsForm form(*config);
        form.findChild<QRadioButton*>(QStringLiteral("rbAqd"))->click();
        shooter.Save(
            form, QStringLiteral("options"), QStringLiteral("changed"),
            QStringLiteral("Program Options switched to AQD files: Save enabled, the AQD folder checked"));
    }
    // Has to come before the browser opens, since that call returns only when the dialog is
    // closed.
    shooter.SaveNextModal(QStringLiteral("options"), QStringLiteral("browse"),
                          QStringLiteral("Change History File folder on the history folder"));
    BrowseHistoryFolder(nullptr, machine.HistoryDir(), QStringLiteral("*.zvh"));
}

void aboutShots(tShooter& shooter)
{
    const std::unique_ptr<tConfigdata> config = shooter.Machine().Open();
    TAboutForm* about = ShowAbout(*config, QStringLiteral("https://www.zentavo.com"), false);
    shooter.Save(*about, QStringLiteral("about"), QStringLiteral("window"),
                 QStringLiteral("About Wheel Nova"));
    // The first window is closed before the same form is opened again as splash.
    about->close();
    TAboutForm* splash = ShowAbout(*config, QStringLiteral("https://www.zentavo.com"), true);
    // The fade is stepped by hand instead of waiting for time to pass, so the number of calls sets
    // how far it gets.
    for (int tick = 0; tick < 26; ++tick)
        splash->FadeTick();
    shooter.Save(
        *splash, QStringLiteral("about"), QStringLiteral("splash-fading"),
        QStringLiteral("The About window as splash, half faded (opacity shows on a compositing desktop)"));
    splash->close();
}

} // namespace

void OutputFormShots(tShooter& shooter)
{
    // The export pictures use no machine. The options pictures add two histories to the shared
    // one, and the About window then opens on that same machine.
    exportShots(shooter);
    optionsShots(shooter);
    aboutShots(shooter);
}
