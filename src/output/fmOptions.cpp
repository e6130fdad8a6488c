/*
 * Shows the program options in a modal dialog and writes them back when the player saves. The
 * form's constructor builds the controls and then fills them from the settings, keeping that first
 * reading as a baseline. Later edits arrive as widget signals, and the controls are compared with
 * the baseline to decide whether Save is enabled. History folders are not typed: a click opens a
 * folder picker, which is passed in as a function so that another one can take its place. The
 * caller gets true only when the settings were written.
 */
#include "output/fmOptions.h"

#include "output/uRichCaption.h"
#include "platform/uPrompts.h"
#include "qelutils/qelutils_gui.h"
#include "storage/uBaseData.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Wheel Nova Program Options");
const QString kFolderHint = QStringLiteral("Click to change to a different history file.");

// Returns the widget it was given, with its own type, so a control can be created, named and
// stored in one expression.
template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Works on a copy of the base font, so family and weight stay as they were and only the size
// changes.
QFont captionFont(const QFont& base)
{
    QFont font = base;
    font.setPointSize(12);
    return font;
}

// Hidden from the start, so the label stays out of sight when the dialog opens until showProblem
// has a text for it.
QLabel* problemLabel(const char* name)
{
    QLabel* label = named(new QLabel, name);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #b00000;"));
    label->hide();
    return label;
}

// An empty text means there is no problem, and the label is then hidden instead of leaving a blank
// line.
void showProblem(QLabel* label, const QString& problem)
{
    label->setText(problem);
    label->setVisible(!problem.isEmpty());
}

} // namespace

// Builds the dialog on the stack and runs it here, so the lambdas can use the local variables by
// reference while exec runs. The result is whatever folder was current when OK was pressed.
QString BrowseHistoryFolder(QWidget* parent, const QString& start, const QString& mask)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("HistoryFolderBrowse"));
    dialog.setWindowTitle(QStringLiteral("Change History File folder"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* model = new QFileSystemModel(&dialog);
    model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model->setRootPath(QStringLiteral("/"));
    QTreeView* tree = named(new QTreeView, "tvFolders");
    tree->setModel(model);
    // Column 0 holds the folder name; the further columns of the file system model say little
    // about folders.
    for (int column = 1; column < model->columnCount(); ++column)
        tree->hideColumn(column);
    tree->header()->hide();
    layout->addWidget(tree);
    QLabel* problem = named(new QLabel, "lbFolderProblem");
    problem->setWordWrap(true);
    layout->addWidget(problem);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton* ok = named(buttons->button(QDialogButtonBox::Ok), "btnOK");
    named(buttons->button(QDialogButtonBox::Cancel), "btnCancel");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    QString chosen;
    // Runs for each newly selected folder. It also records the folder in chosen, so the returned
    // path is the one that was checked last, and OK is enabled only when HistoryFolderProblem has
    // nothing to report.
    const auto check = [&](const QModelIndex& current) {
        chosen = model->filePath(current);
        const QString text = HistoryFolderProblem(chosen, mask);
        problem->setText(text.isEmpty() ? QStringLiteral("%1 holds history files (%2).").arg(chosen, mask)
                                        : text);
        ok->setEnabled(text.isEmpty());
    };
    // Must come after setModel, which gives the tree a new selection model; a connection made
    // earlier would listen to the wrong object.
    QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, &dialog,
                     [&](const QModelIndex& current) { check(current); });
    // Has to precede the selection of the start folder below. That selection runs check, which may
    // enable OK again; the other way round, a good start folder could not be confirmed at once.
    // Without a valid start folder OK stays off until one is picked.
    ok->setEnabled(false);
    const QModelIndex startIndex = model->index(FolderBoxText(start));
    if (startIndex.isValid()) {
        tree->setCurrentIndex(startIndex);
        // The model reads folders in the background: scroll once they are in.
        QObject::connect(model, &QFileSystemModel::directoryLoaded, tree, [tree] {
            tree->scrollTo(tree->currentIndex(), QAbstractItemView::PositionAtCenter);
        });
    }
    dialog.resize(520, 480);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return chosen;
}

// load comes last because it writes to the controls and to saveButton_, which are null until the
// two boxes and the button row have been built.
TOptionsForm::TOptionsForm(TBaseData& settings, QWidget* parent, tHistoryFolderBrowse browse)
    : QDialog(parent), settings_(settings), browse_(std::move(browse))
{
    setObjectName(QStringLiteral("OptionsForm"));
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    QLabel* title = named(new QLabel(QStringLiteral("Program Options")), "lbTitle");
    QFont titleFont = title->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: navy;"));
    layout->addWidget(title);
    layout->addWidget(switchesBox());
    layout->addWidget(historyBox());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    saveButton_ = NamedButton(QStringLiteral("btnSave"), QStringLiteral("Save"),
                              QStringLiteral("Save Setting changes."), this);
    saveButton_->setDefault(true);
    connect(saveButton_, &QPushButton::clicked, this, &TOptionsForm::save);
    QPushButton* cancel = NamedButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"), QString(), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(saveButton_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    load();
}

QWidget* TOptionsForm::switchesBox()
{
    auto* box = named(new QGroupBox, "gbSwitches");
    auto* layout = new QVBoxLayout(box);
    // The member is taken as a reference to the pointer, so the lambda fills the form's own field.
    // The toggled signal also fires when load calls setChecked, which is why trackChanges looks at
    // loaded_ first.
    const auto add = [&](QCheckBox*& member, const char* name, const char* caption, const char* hint) {
        member = named(new QCheckBox, name);
        QWidget* row = WithRichCaption(member, BracketsBoldNavy(QLatin1String(caption)), QLatin1String(hint));
        row->setFont(captionFont(row->font()));
        layout->addWidget(row);
        connect(member, &QCheckBox::toggled, this, &TOptionsForm::trackChanges);
    };
    add(splash_, "cbxSplash", "Show [Splash Screen] on Startup.",
        "When the program is loading, the About form shows for about 20 seconds. You can turn this behavior "
        "off "
        "by un-checking this option.");
    add(checkVersion_, "cbxCheckVersion", "Automatically check for [Software Updates].",
        "Whel Wheel Nova starts up the first time each day it will download a small file from our web site "
        "that "
        "contains the newest versions of each of our programs as well as information about any messages "
        "available from Zentavo. It uses this, of course, to let you know when there is an upgrade available "
        ".\n\nIf you turn this off (NOT RECOMMENDED), you will need to click Help-\"Check for Upgrades\" "
        "to "
        "know when updates are available.");
    add(checkNews_, "cbxCheckNews", "Automatically check for [Message from Zentavo].",
        "Messages from Zentavo are announcements that there are new programs available or other information "
        "that Zentavo would like to share with you.\n\nIf you turn these checks off, you can still check "
        "using the Help menu.");
    add(hints_, "cbxHints", "Show [Tooltip Hints] throughout the program.",
        "You can use ALT+H to toggle this on or off in most places in the program. When unchecked, no hints "
        "will show anywhere.");
    return box;
}

QWidget* TOptionsForm::historyBox()
{
    auto* box = named(new QGroupBox(QStringLiteral("Lottery history")), "gbHistory");
    auto* grid = new QGridLayout(box);
    // Each call takes three grid rows: the caption, then the button with the folder box, then the
    // problem text. The calls start at rows 0 and 3, which leaves row 6 for the file kinds.
    const auto folderRow = [&](int row, QLineEdit*& edit, QLabel*& problem, const char* label,
                               const char* editName, const char* buttonName, const char* problemName,
                               bool aqd) {
        auto* caption = new QLabel(QLatin1String(label));
        caption->setObjectName(QStringLiteral("lb") +
                               QLatin1String(editName + 2)); // edZvhFolder -> lbZvhFolder
        grid->addWidget(caption, row, 0, 1, 2);
        edit = named(new QLineEdit, editName);
        edit->setReadOnly(true);
        edit->setToolTip(kFolderHint);
        edit->setCursor(Qt::PointingHandCursor);
        edit->setMinimumWidth(420);
        // A line edit has no clicked signal, so the form watches its events and eventFilter opens
        // the picker.
        edit->installEventFilter(this);
        auto* button = named(new QToolButton, buttonName);
        button->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        button->setToolTip(kFolderHint);
        connect(button, &QToolButton::clicked, this, [this, aqd] { chooseFolder(aqd); });
        // textChanged is needed here, not textEdited: the box is read-only and changes only
        // through setText, for which textEdited does not fire.
        connect(edit, &QLineEdit::textChanged, this, &TOptionsForm::trackChanges);
        grid->addWidget(button, row + 1, 0);
        grid->addWidget(edit, row + 1, 1);
        problem = problemLabel(problemName);
        grid->addWidget(problem, row + 2, 1);
    };
    folderRow(0, zvhFolder_, zvhProblem_, "ZVH Folder: (click folder to change)", "edZvhFolder",
              "btnZvhFolder", "lbZvhProblem", false);
    folderRow(3, aqdFolder_, aqdProblem_, "AQD Folder (click folder to change)", "edAqdFolder",
              "btnAqdFolder", "lbAqdProblem", true);
    useZvh_ = named(new QRadioButton, "rbZvh");
    useAqd_ = named(new QRadioButton, "rbAqd");
    // Radio buttons exclude each other by themselves only under a common parent. The group keeps
    // the pair exclusive whatever parents the caption rows give them.
    auto* group = new QButtonGroup(box);
    group->addButton(useZvh_);
    group->addButton(useAqd_);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(WithRichCaption(useZvh_, QStringLiteral("Use <B>ZVH</B> files")));
    kinds->addWidget(WithRichCaption(useAqd_, QStringLiteral("Use unlimited <B>AQD</B> files")));
    kinds->addStretch();
    grid->addLayout(kinds, 6, 0, 1, 2);
    // One connection is enough, since in an exclusive pair a switch in either direction toggles
    // this button too.
    connect(useAqd_, &QRadioButton::toggled, this, &TOptionsForm::trackChanges);
    return box;
}

// While loaded_ is false the signals from the setters are ignored; otherwise changes would be
// worked out from half-filled controls. The folder messages therefore need their own call at the
// end.
void TOptionsForm::load()
{
    loaded_ = false;
    stored_ = ReadProgramOptions(settings_);
    splash_->setChecked(stored_.showSplash);
    checkVersion_->setChecked(stored_.checkVersion);
    checkNews_->setChecked(stored_.checkNews);
    hints_->setChecked(stored_.showHints);
    zvhFolder_->setText(stored_.zvhFolder);
    aqdFolder_->setText(stored_.aqdFolder);
    (stored_.useAqdFiles ? useAqd_ : useZvh_)->setChecked(true);
    saveButton_->setEnabled(false);
    changes_ = 0;
    loaded_ = true;
    showFolderProblems();
}

// Counterpart of load. An option added to one must be added to the other, or the comparison in
// trackChanges would work with a default value instead of the control's.
tProgramOptions TOptionsForm::Shown() const
{
    tProgramOptions shown;
    shown.showSplash = splash_->isChecked();
    shown.checkVersion = checkVersion_->isChecked();
    shown.checkNews = checkNews_->isChecked();
    shown.showHints = hints_->isChecked();
    shown.zvhFolder = zvhFolder_->text();
    shown.aqdFolder = aqdFolder_->text();
    shown.useAqdFiles = useAqd_->isChecked();
    return shown;
}

// Compares afresh with stored_ each time instead of adding up edits, so clearing a check box and
// ticking it again brings changes_ back to 0 and disables Save.
void TOptionsForm::trackChanges()
{
    if (!loaded_)
        return;
    changes_ = ChangedOptions(stored_, Shown());
    saveButton_->setEnabled(changes_ != 0);
    showFolderProblems();
}

// Only the folder of the kind in use is checked: the other may well be empty.
void TOptionsForm::showFolderProblems()
{
    // The folder of the unused kind gets an empty text, which hides its label. A message does not
    // block saving, as Save depends on changes_ alone.
    const bool aqd = useAqd_->isChecked();
    showProblem(zvhProblem_, aqd ? QString() : HistoryFolderProblem(zvhFolder_->text(), HistoryMask(false)));
    showProblem(aqdProblem_, aqd ? HistoryFolderProblem(aqdFolder_->text(), HistoryMask(true)) : QString());
}

// An empty result means the picker was cancelled and the box keeps its text. Otherwise setText
// triggers trackChanges, provided the text really differs.
void TOptionsForm::chooseFolder(bool aqd)
{
    QLineEdit* box = aqd ? aqdFolder_ : zvhFolder_;
    const QString folder = browse_(this, box->text(), HistoryMask(aqd));
    if (!folder.isEmpty())
        box->setText(FolderBoxText(folder));
}

bool TOptionsForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the handling of the release, so the line edit does not see it after the
    // picker has closed.
    if (event->type() == QEvent::MouseButtonRelease && (watched == zvhFolder_ || watched == aqdFolder_)) {
        chooseFolder(watched == aqdFolder_);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// When writing fails, the dialog stays open with the edits intact and saved_ stays false, so the
// player can try again or cancel.
void TOptionsForm::save()
{
    if (changes_ != 0) {
        try {
            WriteProgramOptions(settings_, Shown());
        } catch (const EConfig& error) {
            Prompts().ErrorBox(QString::fromStdString(error.what()), kCaption);
            return;
        }
        saved_ = true;
    }
    accept();
}

void TOptionsForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        settings_.Help(kOptionsHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Both conditions count: save also accepts the dialog when nothing has changed, and in that case
// Saved is false and the caller has nothing to reload.
bool ShowProgramOptions(TBaseData& settings, QWidget* parent, tHistoryFolderBrowse browse)
{
    TOptionsForm form(settings, parent, std::move(browse));
    return form.exec() == QDialog::Accepted && form.Saved();
}
