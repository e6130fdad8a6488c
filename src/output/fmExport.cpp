/*
 * Lets the player edit the export settings in a dialog and carries an export through to the
 * written file. Two constant tables describe the option boxes and separator buttons, and the
 * control arrays run parallel to them by index. LoadRules puts a settings record on the controls,
 * Rules reads one back, and updateEnabling greys out what the current choices make irrelevant. The
 * dialog itself writes no file: accepting it hands the rules to EditExportRules, and
 * ExportWheelWithDialog then asks for a path, stores the settings, writes the file and does the
 * follow-up steps.
 */
#include "output/fmExport.h"

#include "output/uRichCaption.h"
#include "platform/uOpenUrl.h"
#include "platform/uPrompts.h"
#include "qelutils/qelutils.h"
#include "qelutils/qelutils_gui.h"
#include "storage/uConfigData.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// One check box of the dialog. Its position in kOptionBoxes is also its index in options_, so the
// table and that array must have the same length.
struct tOptionBox
{
    // The bit this box sets in the rules' options; updateEnabling also tests it against
    // kTextLayoutOptions.
    tExportOption option;
    const char* name;
    // May hold bold tags, which a plain check box would show literally; optionsBox therefore
    // passes it to WithRichCaption.
    const char* caption;
    const char* hint;
};

// In the dialog's order.
const std::array<tOptionBox, 9> kOptionBoxes{{
    {kExportPageHeadings, "cbxPageHeadings", "Include <b>Page Headings</b> on each page.",
     "Print heading information on each page - based on lines per page below."},
    {kExportYourNrs, "cbxYourNrs", "Include <b>Your Numbers</b> on First page.",
     "Print the numbers used in this wheel on the first page below the heading."},
    {kExportColHeadings, "cbxColHeadings", "Include <b>Column Headings</b> on First page.",
     "Include column headings on first page.\nEx: Line, B1, B2, B3, B4, B5, Sum"},
    {kExportPageFooters, "cbxPageFooters", "Include <b>Form Feed</b> Code at end of each page.",
     "This will cause a form feed code to be inserted in the document whenever the line count matches the "
     "Lines Per Page setting below. On some printers this will cause the current page to be ejected and a "
     "new page started."},
    {kExportMultiColumn, "cbxMultiColumn", "Include <b>Multiple Combinations</b> on each line.",
     "Will include as many columns as will fit based on the Maximum Line Length setting below. Would be best "
     "if you intend to print the document."},
    {kExportLineNumbers, "cbxLineNumbers", "Include Combination <B>Numbers</B>.",
     "Each combination would be preceeded by its numeric index."},
    {kExportSums, "cbxSums", "Include Combination <B>Sums</B>.", ""},
    {kExportNotepad, "cbxNotepad", "Show Exported text in Notepad",
     "Opens the exported file with the desktop's program for it."},
    {kExportClipboard, "cbxClipboard", "Copy text to Clipboard",
     "Puts the whole text of the exported file on the clipboard."},
}};

// Options that shape the laid-out text only; CSV has no pages or columns.
constexpr uint16_t kTextLayoutOptions =
    kExportPageHeadings | kExportYourNrs | kExportColHeadings | kExportPageFooters | kExportMultiColumn;

// One separator choice, matched by index with separators_. The caption goes straight onto the
// radio button, so it must be plain text.
struct tSeparatorButton
{
    tExportSeparator separator;
    const char* name;
    const char* caption;
};

const std::array<tSeparatorButton, 5> kSeparatorButtons{{
    {tExportSeparator::Comma, "rbComma", "Comma"},
    {tExportSeparator::Dash, "rbDash", "Dash"},
    {tExportSeparator::Space, "rbSpace", "Space"},
    {tExportSeparator::Tab, "rbTab", "Tab"},
    {tExportSeparator::Nothing, "rbNothing", "Nothing"},
}};

// Hands back the same pointer with its own type, so a widget can be created, named and assigned in
// one expression.
template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Makes a field that takes up to six digits, so the largest entry, 999999, fits an int. An empty
// field is accepted too and is read as 0 by Rules.
QLineEdit* numberBox(const char* name)
{
    QLineEdit* box = named(new QLineEdit, name);
    // Static, so the three fields share one expression instead of each building its own.
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    box->setValidator(new QRegularExpressionValidator(digits, box));
    box->setAlignment(Qt::AlignRight);
    box->setMaxLength(6);
    // Room for seven digits, one more than can be typed, plus some pixels for the frame.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    return box;
}

// The hint set here is also the source for the field beside the label: numbersBox copies it from
// the tooltip.
QLabel* hintedLabel(const QString& text, const QString& hint, const char* name)
{
    QLabel* label = named(new QLabel(text), name);
    label->setToolTip(hint);
    return label;
}

} // namespace

// Keeps the wheel pointer without owning it, so the wheel must outlive the dialog. wheel_ has to
// be set before buttonRow, which checks it to decide on the Copy Tickets button.
TExportForm::TExportForm(const tExportRules& rules, const tWheel* wheel, QWidget* parent)
    : QDialog(parent), wheel_(wheel)
{
    setObjectName(QStringLiteral("ExportForm"));
    setWindowTitle(QStringLiteral("Export Wheel"));
    auto* layout = new QVBoxLayout(this);
    QLabel* heading = named(
        new QLabel(QStringLiteral("Adjust these settings to control the layout of the exported text file.")),
        "lbHeading");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    layout->addWidget(optionsBox());
    layout->addWidget(separatorBox());
    layout->addWidget(numbersBox());
    layout->addLayout(buttonRow());
    // Comes after the three boxes are built, because it writes to their controls and, through
    // updateEnabling, to their labels.
    LoadRules(rules);
    // The dialog keeps the size its layout asks for and can't be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TExportForm::optionsBox()
{
    auto* box = named(new QGroupBox, "gbOptions");
    auto* layout = new QVBoxLayout(box);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(named(new QLabel(QStringLiteral("Export as:")), "lbKind"));
    text_ = named(new QRadioButton(QStringLiteral("Text file to print")), "rbText");
    text_->setToolTip(QStringLiteral("A plain text file laid out with the settings below."));
    csv_ = named(new QRadioButton(QStringLiteral("CSV file for spreadsheets")), "rbCsv");
    csv_->setToolTip(QStringLiteral("One ticket per row, one number per column, with a header row. Page and "
                                    "column settings do not apply."));
    kinds->addWidget(text_);
    kinds->addWidget(csv_);
    kinds->addStretch();
    layout->addLayout(kinds);
    // The two kind buttons share a parent and so exclude each other. Choosing either one toggles
    // csv_, which makes this single connection enough for both directions.
    connect(csv_, &QRadioButton::toggled, this, &TExportForm::updateEnabling);
    for (std::size_t i = 0; i < kOptionBoxes.size(); ++i) {
        const tOptionBox& entry = kOptionBoxes[i];
        options_[i] = named(new QCheckBox, entry.name);
        // The layout gets what WithRichCaption returns, while options_ keeps the check box itself
        // for reading and setting.
        layout->addWidget(
            WithRichCaption(options_[i], QLatin1String(entry.caption), QLatin1String(entry.hint)));
        // clicked is not emitted by setChecked, so loading rules doesn't trigger this for each
        // box; LoadRules calls updateEnabling itself at the end.
        connect(options_[i], &QCheckBox::clicked, this, &TExportForm::updateEnabling);
    }
    return box;
}

QWidget* TExportForm::separatorBox()
{
    auto* box = named(new QGroupBox, "gbSeparator");
    auto* layout = new QHBoxLayout(box);
    separatorLabel_ =
        named(new QLabel(QStringLiteral("Separate numbers in each combination with a:")), "lbSeparator");
    layout->addWidget(separatorLabel_);
    // The group makes the buttons exclusive and belongs to the box, so it goes when the box does.
    auto* group = new QButtonGroup(box);
    for (std::size_t i = 0; i < kSeparatorButtons.size(); ++i) {
        separators_[i] =
            named(new QRadioButton(QLatin1String(kSeparatorButtons[i].caption)), kSeparatorButtons[i].name);
        group->addButton(separators_[i]);
        layout->addWidget(separators_[i]);
    }
    layout->addStretch();
    return box;
}

QWidget* TExportForm::numbersBox()
{
    auto* box = named(new QGroupBox, "gbNumbers");
    auto* grid = new QGridLayout(box);
    lineLength_ = numberBox("edLineLength");
    margin_ = numberBox("edMargin");
    linesPerPage_ = numberBox("edLinesPerPage");
    lineLengthLabel_ = hintedLabel(
        QStringLiteral("Maximum Line Length (characters):"),
        QStringLiteral("This is ignored unless Multiple Combinations is checked above."), "lbLineLength");
    marginLabel_ = hintedLabel(
        QStringLiteral("Left margin/Indent (spaces):"),
        QStringLiteral("This many spaces will be inserted at the start of each line. If printing mulitple "
                       "columns per line, this number of spaces would be subtracted from the Maximum Line "
                       "Length setting before calculating how many columns will fit on each line."),
        "lbMargin");
    linesPerPageLabel_ = hintedLabel(
        QStringLiteral("Lines Per Page:"),
        QStringLiteral(
            "This is ignored if Page Headings and Form Feed are both unchecked. If set to zero, page "
            "headings will only be included on the first page."),
        "lbLinesPerPage");
    // Pairs each label with its field, so one loop can place both and give them the same tooltip.
    const std::array<std::pair<QLabel*, QLineEdit*>, 3> rows{
        {{lineLengthLabel_, lineLength_}, {marginLabel_, margin_}, {linesPerPageLabel_, linesPerPage_}}};
    for (int r = 0; r < int(rows.size()); ++r) {
        rows[r].second->setToolTip(rows[r].first->toolTip());
        grid->addWidget(rows[r].first, r, 0, Qt::AlignRight);
        grid->addWidget(rows[r].second, r, 1, Qt::AlignLeft);
    }
    // The empty third column takes the spare width and keeps labels and fields together at the
    // left.
    grid->setColumnStretch(2, 1);
    return box;
}

QLayout* TExportForm::buttonRow()
{
    auto* row = new QHBoxLayout;
    QPushButton* defaults = NamedButton(QStringLiteral("btnDefault"), QStringLiteral("Default"),
                                        QStringLiteral("Switch settings to the default values."), this);
    // Puts a default-constructed record on the controls only. Nothing is stored by this, and
    // Cancel still leaves the caller's rules as they were.
    connect(defaults, &QPushButton::clicked, this, [this] { LoadRules(tExportRules{}); });
    row->addWidget(defaults);
    // copyTickets uses the wheel without a null check, so its button must exist only when there is
    // a wheel.
    if (wheel_ != nullptr) {
        QPushButton* copy = NamedButton(
            QStringLiteral("btnCopyTickets"), QStringLiteral("Copy Tickets"),
            QStringLiteral(
                "Copy the tickets to the clipboard as plain text, one a line, to paste them elsewhere."),
            this);
        connect(copy, &QPushButton::clicked, this, &TExportForm::copyTickets);
        row->addWidget(copy);
    }
    row->addStretch();
    QPushButton* exportButton = NamedButton(QStringLiteral("btnExport"), QStringLiteral("Export"),
                                            QStringLiteral("Perform the export of your wheel."), this);
    exportButton->setDefault(true);
    // Only closes the dialog with Accepted; the file is chosen and written after exec has
    // returned.
    connect(exportButton, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = NamedButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"),
                                      QStringLiteral("Cancel exporting and close this form."), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(exportButton);
    row->addWidget(cancel);
    return row;
}

// Shows the given record on the controls. Called by the constructor and the Default button, it
// needs all controls to exist, since checking csv_ can already run updateEnabling.
void TExportForm::LoadRules(const tExportRules& rules)
{
    for (std::size_t i = 0; i < kOptionBoxes.size(); ++i)
        options_[i]->setChecked(rules.Has(kOptionBoxes[i].option));
    (rules.Has(kExportCsv) ? csv_ : text_)->setChecked(true);
    // An exclusive group ignores unchecking its checked button, so the change happens when the
    // matching one is checked. Going from Comma to Tab, Comma stays on until Tab is set. A
    // separator that matches no button leaves the earlier choice.
    for (std::size_t i = 0; i < kSeparatorButtons.size(); ++i)
        separators_[i]->setChecked(kSeparatorButtons[i].separator == rules.separator);
    // Negative values are shown as 0, because the fields have no way to enter a minus sign; -5
    // becomes 0 here and in the next Rules call.
    lineLength_->setText(QString::number(std::max(rules.maxLineLength, 0)));
    margin_->setText(QString::number(std::max(rules.leftMargin, 0)));
    linesPerPage_->setText(QString::number(std::max(rules.linesPerPage, 0)));
    // Needed even after the csv_ connection, which fires only when the kind really changes, not
    // when just the option boxes do.
    updateEnabling();
}

// Reads greyed controls as well, so choosing CSV doesn't lose the layout settings: they stay in
// the record beside the CSV bit and are there when the player returns to text.
tExportRules TExportForm::Rules() const
{
    tExportRules rules;
    // The kind has no entry in kOptionBoxes, so its bit is set first and the loop adds the others
    // to it.
    rules.options = csv_->isChecked() ? kExportCsv : 0;
    for (std::size_t i = 0; i < kOptionBoxes.size(); ++i)
        if (options_[i]->isChecked())
            rules.options |= kOptionBoxes[i].option;
    // The result if no separator button is checked.
    rules.separator = tExportSeparator::Comma;
    for (std::size_t i = 0; i < kSeparatorButtons.size(); ++i)
        if (separators_[i]->isChecked())
            rules.separator = kSeparatorButtons[i].separator;
    // toInt gives 0 for an empty field, so clearing one means the same as typing 0.
    rules.maxLineLength = lineLength_->text().toInt();
    rules.leftMargin = margin_->text().toInt();
    rules.linesPerPage = linesPerPage_->text().toInt();
    return rules;
}

// Changes only what is enabled, never a tick or a number. For a text file with Page Headings on
// and Multiple Combinations off, the page length is open while the line length is grey.
void TExportForm::updateEnabling()
{
    const bool laidOut = !csv_->isChecked();
    // Looks a box up by its option rather than by a fixed index, so reordering kOptionBoxes
    // doesn't break the rules below.
    const auto checked = [this](tExportOption option) {
        for (std::size_t i = 0; i < kOptionBoxes.size(); ++i)
            if (kOptionBoxes[i].option == option)
                return options_[i]->isChecked();
        return false;
    };
    // Boxes outside the mask, such as line numbers and sums, stay usable for CSV too.
    for (std::size_t i = 0; i < kOptionBoxes.size(); ++i)
        if ((kOptionBoxes[i].option & kTextLayoutOptions) != 0)
            options_[i]->setEnabled(laidOut);
    for (QRadioButton* button : separators_)
        button->setEnabled(laidOut);
    separatorLabel_->setEnabled(laidOut);
    // The page length matters to headings and form feeds alike, so either one opens the field.
    const bool pages = laidOut && (checked(kExportPageHeadings) || checked(kExportPageFooters));
    linesPerPage_->setEnabled(pages);
    linesPerPageLabel_->setEnabled(pages);
    const bool columns = laidOut && checked(kExportMultiColumn);
    lineLength_->setEnabled(columns);
    lineLengthLabel_->setEnabled(columns);
    // The margin applies to each line of a text file, so it depends on the kind alone.
    margin_->setEnabled(laidOut);
    marginLabel_->setEnabled(laidOut);
}

// Uses the settings on the controls at this moment, even if the player cancels later, and leaves
// the dialog open. Requires a wheel.
void TExportForm::copyTickets()
{
    QGuiApplication::clipboard()->setText(ExportTicketsText(*wheel_, Rules()));
}

// F1 is consumed only when a help function was set. Other keys must go on to QDialog, which
// handles Escape and Enter.
void TExportForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && help_) {
        help_(kExportHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool EditExportRules(tExportRules& rules, const tWheel* wheel, QWidget* parent, std::function<void(int)> help)
{
    TExportForm form(rules, wheel, parent);
    form.SetHelp(std::move(help));
    // Returning here leaves the caller's rules untouched; they are overwritten only after Export.
    if (form.exec() != QDialog::Accepted)
        return false;
    rules = form.Rules();
    return true;
}

// Matches tExportFileAsk and is the default for askFile, so a caller can pass another function to
// supply the path without this dialog.
QString AskExportFile(QWidget* parent, const QString& suggestedPath, bool csv)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Export Wheel"), suggestedPath,
                                        csv ? QStringLiteral("CSV Files (*.csv)")
                                            : QStringLiteral("Text Files (*.txt)"));
}

// Each step depends on the one before: rules, path, stored settings, file, then the follow-ups.
// Cancelling either dialog ends the flow before anything is stored.
bool ExportWheelWithDialog(tConfigdata& config, const tWheel& wheel, const QString& wheelCode,
                           QWidget* parent, const tExportFileAsk& askFile)
{
    tExportRules rules = ExportRulesFromText(config.ExportRules());
    // The lambda refers to config, which is fine because the dialog is modal and gone before this
    // function returns.
    if (!EditExportRules(rules, &wheel, parent, [&config](int topic) { config.Help(topic); }))
        return false;
    const bool csv = rules.Has(kExportCsv);
    const QString chosen =
        askFile(parent, IncludeBackslash(config.ExportDir()) + ExportFileName(wheelCode, csv), csv);
    // Cancelling the file choice also drops the rules just edited, as they haven't been stored
    // yet.
    if (chosen.isEmpty())
        return false;
    // From here on this path, not the chosen one, must be used, so that the stored folder, the
    // written file and the opened file agree.
    const QString path = WithExportExtension(chosen, csv);
    // Folder and rules are stored before the write, so after a failed write the next attempt
    // starts from the same choices.
    config.SetExportDir(IncludeBackslash(QFileInfo(path).absolutePath()));
    config.SetExportRules(ExportRulesToText(rules));
    const tExportResult result = ExportWheelFile(wheel, rules, path);
    if (!result.ok) {
        Prompts().ErrorBox(QStringLiteral("Unable to write the export file %1: %2").arg(path, result.error),
                           QStringLiteral("Export Wheel"));
        return false;
    }
    // Both follow-ups need the finished file, so they come after the check for a failed write.
    if (rules.Has(kExportNotepad))
        OpenFile(path);
    if (rules.Has(kExportClipboard)) {
        // The text is read back from disk, so the clipboard matches the file, with each byte taken
        // as one Latin-1 character. If the file can't be opened the clipboard stays as it was and
        // the export still counts as done.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            QGuiApplication::clipboard()->setText(QString::fromLatin1(file.readAll()));
    }
    return true;
}
