// The main window, its range dialog, the welcome window and the box shown
// when no wheel library is installed.
#include "uShots.h"

#include "engine/uCIndex.h"
#include "main/fmMain.h"
#include "main/fmWelcome.h"
#include "main/fmWheelRange.h"
#include "main/uMainState.h"
#include "platform/uPrompts.h"
#include "storage/uSavedWheel.h"
#include "uWheelResources.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTableView>
#include <QToolTip>

#include <functional>

namespace {

// Indexed by tab number, so the order has to follow the tabs. The entries end the picture's state
// name: "pick6-" and tab 2 give "pick6-cost".
const char* const kTabStates[kTabCount] = {"guarantee", "numbers", "cost", "saved"};

// Walks the tabs before kSavedTab and saves one picture of each. The form is left on the last tab
// visited, so a caller that needs another one has to call ShowTab again.
void saveTabs(tShooter& shooter, TWheelNovaMainForm& form, const QString& prefix, const QString& what)
{
    for (int tab = 0; tab < kSavedTab; ++tab) {
        form.ShowTab(tab);
        shooter.Save(form, QStringLiteral("main"), prefix + QLatin1String(kTabStates[tab]),
                     what + QStringLiteral(", tab") + TabCaption(tab).trimmed().prepend(u' '));
    }
}

// Saves two wheels of the catalogue's best for pick 6.
void saveTwoWheels(tConfigdata& config)
{
    tCdxFile& catalogue = config.Catalogue();
    const struct
    {
        int numbers;
        const char* reference;
        const char* lotto;
    } wanted[] = {{10, "{SW-1} Saturday syndicate", "uk-lotto;UK"},
                  {12, "office pool", "No Lotto Selected;"}};
    // For each entry the 3/6 guarantee is tried first and 4/6 only if that gives no wheel. An
    // entry for which both fail is left out, so fewer than two wheels may be saved.
    for (const auto& w : wanted) {
        for (const int guarantee : {GuaranteeIndex(6, 3, 6), GuaranteeIndex(6, 4, 6)}) {
            const uint32_t key = catalogue.BestWheel(6, 0, guarantee, w.numbers);
            // Key 0 means that the catalogue has no such wheel, so it must not be fetched.
            if (key == 0)
                continue;
            std::unique_ptr<tWheel> wheel = catalogue.FetchWheel(key);
            if (!wheel)
                continue;
            tNumbersList numbers{};
            // Element 0 holds the count and the numbers start at element 1. With 12 numbers the
            // list is 12, 3, 6, up to 36, which fits a uint8_t easily.
            numbers[0] = uint8_t(w.numbers);
            for (int i = 1; i <= w.numbers; ++i)
                numbers[i] = uint8_t(3 * i);
            wheel->SetNumbers(numbers);
            wheel->SetReference(QLatin1String(w.reference));
            wheel->SetLottoName(QLatin1String(w.lotto));
            config.SavedWheels().Add(*wheel);
            // Leaves only the guarantee loop, so an entry adds one wheel at most.
            break;
        }
    }
}

// The hint of a cell of the guarantee tab, as the user sees it on hovering.
void saveHint(tShooter& shooter, TWheelNovaMainForm& form)
{
    auto* grid = form.findChild<QTableView*>(QStringLiteral("grdWheels"));
    // The form is shown before the cell is measured, so that the grid has been laid out when
    // visualRect is asked. The rectangle is in viewport coordinates, which is why the viewport
    // also receives the event and maps the global position.
    form.show();
    const QRect cell = grid->visualRect(grid->model()->index(3, 2));
    QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid->viewport(), &help);
    // sendEvent returns after the event was handled, so the hint's label already exists here. Its
    // class is private to Qt and can be recognised only by its name, QTipLabel, among the
    // top-level widgets.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            shooter.Save(
                *widget, QStringLiteral("hint"), QStringLiteral("guarantee-cell"),
                QStringLiteral("the hint of a cell on the guarantee tab, in the hint settings' colours"));
    QToolTip::hideText();
}

void shotsOfCommands(tShooter& shooter, tConfigdata& config);

// One configuration serves all the pictures here, and their order matters: the empty saved tab has
// to be taken before saveTwoWheels fills the list, and the commands at the end need those two
// wheels. The form is built anew after the wheels are added.
void shotsWithAllLibraries(tShooter& shooter)
{
    shooter.Machine().AddHistory(QStringLiteral("uk-lotto.zvh"));
    std::unique_ptr<tConfigdata> config = shooter.Machine().Open();
    config->SelectHistoryForPick(shooter.Machine().HistoryDir() + QStringLiteral("uk-lotto.zvh"));
    {
        TWheelNovaMainForm form(*config);
        saveTabs(shooter, form, QStringLiteral("pick6-"), QStringLiteral("pick 6, no power number"));
        form.ChangePowerCount(+1);
        saveTabs(shooter, form, QStringLiteral("pick6-power1-"),
                 QStringLiteral("pick 6 with one power number"));
        // Takes back the +1 above, so the hint and the empty saved tab are pictured for pick 6
        // without a power number again.
        form.ChangePowerCount(-1);
        // saveTabs left the form on the last catalogue tab, while saveHint reads a cell of
        // whichever tab the grid shows.
        form.ShowTab(0);
        saveHint(shooter, form);
        form.ShowTab(kSavedTab);
        shooter.Save(form, QStringLiteral("main"), QStringLiteral("saved-empty"),
                     QStringLiteral("saved wheels tab with nothing saved"));
    }
    saveTwoWheels(*config);
    {
        TWheelNovaMainForm form(*config);
        form.ShowTab(kSavedTab);
        shooter.Save(form, QStringLiteral("main"), QStringLiteral("saved-two"),
                     QStringLiteral("saved wheels tab with two saved pick-6 wheels"));
        form.ShowTab(1);
        // The picture is requested before the dialog opens, because a modal dialog is already
        // closed again when EditRange returns.
        shooter.SaveNextModal(
            QStringLiteral("range"), QStringLiteral("numbers"),
            QStringLiteral("wheel range dialog opened by Range on the by-numbers tab, pick 6, "
                           "no range set"));
        form.EditRange();
        // This dialog is built directly, so its limits 10 and 40 can be passed in. It has form as
        // its parent but lives on the stack; being declared after form it is destroyed first and
        // leaves the parent's child list in time.
        TWheelRangeForm cost(*config, 6, 0, false, 10, 40, &form);
        shooter.Save(cost, QStringLiteral("range"), QStringLiteral("cost"),
                     QStringLiteral("wheel range dialog for the by-cost tab, pick 6, 10 to 40 combinations"));
    }
    shotsOfCommands(shooter, *config);
}

// A recorded box as the user sees it.
void saveBox(tShooter& shooter, const tRecordingPrompts::tShown& shown, const QString& state,
             const QString& what)
{
    // The button set follows from the kind and the check text. A CheckBox prompt without check
    // text gets OK and Cancel, one with check text gets Yes and No like a YesNo prompt, and the
    // other kinds get OK alone.
    const bool okCancel = shown.kind == tPromptKind::CheckBox && shown.checkText.isEmpty();
    const bool question =
        !okCancel && (shown.kind == tPromptKind::CheckBox || shown.kind == tPromptKind::YesNo);
    const QMessageBox::StandardButtons buttons = okCancel   ? QMessageBox::Ok | QMessageBox::Cancel
                                                 : question ? QMessageBox::Yes | QMessageBox::No
                                                            : QMessageBox::Ok;
    QMessageBox box(question ? QMessageBox::Question : QMessageBox::Information, shown.caption, shown.text,
                    buttons);
    box.setInformativeText(shown.detail);
    // The check box is made a child of box, which deletes it when the function ends.
    if (!shown.checkText.isEmpty())
        box.setCheckBox(new QCheckBox(shown.checkText.trimmed(), &box));
    shooter.Save(box, QStringLiteral("main"), state, what);
}

// Runs a command and saves the box it showed.
void saveBoxOf(tShooter& shooter, const std::function<void()>& command, const QString& state,
               const QString& what)
{
    // Boxes can be read back only from a recording prompter. With another one installed the
    // command is not run at all, so no real box can stop the program.
    auto* prompts = dynamic_cast<tRecordingPrompts*>(InstalledPrompts());
    if (prompts == nullptr)
        return;
    // The count before the command tells whether it showed anything. If it showed several boxes,
    // only the last is saved: going from 3 to 5 records saves the fifth.
    const int before = int(prompts->Shown().size());
    command();
    if (prompts->Shown().size() > before)
        saveBox(shooter, prompts->Shown().last(), state, what);
}

// Assembles a popup menu from the form's own actions, found by object name and kept in the order
// given. A name that is not found is skipped silently, so a renamed action just disappears from
// the picture. addAction does not take ownership, so the actions outlive this temporary menu.
void saveMenu(tShooter& shooter, TWheelNovaMainForm& form, const QStringList& actions, const QString& state,
              const QString& what)
{
    QMenu menu;
    for (const QString& name : actions)
        if (auto* action = form.findChild<QAction*>(name))
            menu.addAction(action);
    shooter.Save(menu, QStringLiteral("menu"), state, what);
}

// The commands of the main window: popup menus, boxes and dialogs.
void shotsOfCommands(tShooter& shooter, tConfigdata& config)
{
    TWheelNovaMainForm form(config);
    form.show();
    // Only direct children of the menu bar are taken, which leaves submenus out. The state name is
    // the object name without its first two characters, in lower case: "miFile" would become
    // "file". The ampersand that marks the shortcut letter is removed from the caption.
    for (QMenu* menu : form.menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        shooter.Save(*menu, QStringLiteral("menu"), menu->objectName().mid(2).toLower(),
                     QStringLiteral("the ") + menu->title().remove(u'&') +
                         QStringLiteral(" menu of the main window"));
    saveMenu(shooter, form,
             {QStringLiteral("acShowHints"), QStringLiteral("acMinMaxInfo"), QStringLiteral("acMakeSelected"),
              QStringLiteral("acMakeFor"), QStringLiteral("acGridPrint")},
             QStringLiteral("grid"), QStringLiteral("the grid's popup menu on the catalogue tabs"));
    saveMenu(shooter, form,
             {QStringLiteral("acSavedOpen"), QStringLiteral("acWinCheck"), QStringLiteral("acViewMinMax"),
              QStringLiteral("acSavedEdit"), QStringLiteral("acSavedAssign"), QStringLiteral("acShowHints"),
              QStringLiteral("acSavedExport"), QStringLiteral("acSavedBackup"),
              QStringLiteral("acSavedRestore"), QStringLiteral("acSavedDelete"),
              QStringLiteral("acShowDeleteWarning"), QStringLiteral("acSavedPrint")},
             QStringLiteral("saved"), QStringLiteral("the grid's popup menu on the saved wheels tab"));
    saveBoxOf(
        shooter, [&form] { form.AvailableWheels(); }, QStringLiteral("available-wheels"),
        QStringLiteral("the available-wheels report of pick 6 (Ctrl+Shift+I)"));
    form.ShowTab(0);
    // As with the other dialogs below, the request has to precede the command that opens the
    // window.
    shooter.SaveNextModal(QStringLiteral("print"), QStringLiteral("index"),
                          QStringLiteral("the print dialog of Print Index on the guarantee tab"));
    form.PrintIndex();
    form.ShowTab(kSavedTab);
    auto* grid = form.findChild<QTableView*>(QStringLiteral("grdWheels"));
    // The saved-wheel commands below take no argument, so a row has to be current first. The same
    // grid serves the catalogue tabs too, so row 0 is a saved wheel only after the switch to
    // kSavedTab.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    saveBoxOf(
        shooter, [&form] { form.SavedDelete(); }, QStringLiteral("delete-warning"),
        QStringLiteral("the question of Delete on the saved wheels tab"));
    saveBoxOf(
        shooter, [&form] { form.SavedAssignLotto(); }, QStringLiteral("assign-lotto"),
        QStringLiteral("Change Assigned Lotto refused: the wheel already has the current history"));
    shooter.SaveNextModal(QStringLiteral("description"), QStringLiteral("edit"),
                          QStringLiteral("Edit Description of a saved wheel"));
    form.SavedEditDescription();
    shooter.SaveNextModal(QStringLiteral("export"), QStringLiteral("saved"),
                          QStringLiteral("the export dialog of Export on the saved wheels tab"));
    form.SavedExport();
    shooter.SaveNextModal(QStringLiteral("options"), QStringLiteral("preferences"),
                          QStringLiteral("the options window of File, Preferences"));
    form.Preferences();
    shooter.SaveNextModal(QStringLiteral("backup"), QStringLiteral("save"),
                          QStringLiteral("the file dialog of Backup Saved Wheels"));
    form.SavedBackup();
    saveBoxOf(
        shooter, [&form] { form.ChangeHistory(); }, QStringLiteral("no-updater"),
        QStringLiteral("Change History when the history updater is not installed"));
}

// Starts from a fresh machine and installs just the pick-6 library, copied out of the program's
// resources. The second argument of Open points at a resource folder that holds nothing, so the
// built-in libraries cannot fill the gap.
void shotsWithOneLibrary(tShooter& shooter)
{
    shooter.NewMachine();
    // QFile::copy does not create folders, so the data folder has to exist before the library is
    // copied into it.
    QDir().mkpath(shooter.Machine().DataDir());
    // The resource path used by the copy can be found only once the libraries are registered.
    RegisterWheelLibraries();
    QFile::copy(QStringLiteral(":/ZV_W6N"), shooter.Machine().DataDir() + QStringLiteral("mirelw6.wln"));
    std::unique_ptr<tConfigdata> config = shooter.Machine().Open({}, QStringLiteral(":/none/"));
    TWheelNovaMainForm form(*config);
    form.SelectPick(8);
    shooter.Save(form, QStringLiteral("main"), QStringLiteral("pick-without-wheels"),
                 QStringLiteral("only the pick-6 library installed: the other pick sizes silver and smaller, "
                                "pick 8 asked for, the first available one shown"));
}

// Like the one-library case, but nothing is copied into the data folder. The window is built only
// for the prompt it raises, which the local recorder catches and the loop then draws as a message
// box.
void shotCannotProceed(tShooter& shooter)
{
    shooter.NewMachine();
    tRecordingPrompts prompts;
    // Declared after prompts, so the guard ends before the recorder it refers to is destroyed.
    tPromptsGuard guard(prompts);
    std::unique_ptr<tConfigdata> config = shooter.Machine().Open({}, QStringLiteral(":/none/"));
    {
        // Constructing the form is enough to raise the prompt, and the form is not needed
        // afterwards.
        TWheelNovaMainForm form(*config);
    }
    for (const tRecordingPrompts::tShown& shown : prompts.Shown()) {
        QMessageBox box(QMessageBox::Critical, shown.caption, shown.text, QMessageBox::Ok);
        // The state name is fixed, so several recorded prompts would all be saved under one name.
        shooter.Save(box, QStringLiteral("main"), QStringLiteral("cannot-proceed"),
                     QStringLiteral("the box shown when no wheel library is installed"));
    }
}

} // namespace

// The full set of libraries comes first because the two later functions each replace the shooter's
// machine. The last one leaves a machine without wheel libraries behind, which matters to shots
// taken afterwards without a new machine.
void MainWindowShots(tShooter& shooter)
{
    TWelcomeForm welcome(QStringLiteral("/usr/local/bin/"));
    shooter.Save(welcome, QStringLiteral("welcome"), QStringLiteral("starting"),
                 QStringLiteral("the welcome window shown while the workbench starts"));
    shotsWithAllLibraries(shooter);
    shotsWithOneLibrary(shooter);
    shotCannotProceed(shooter);
}
