/*
 * Lets the user edit print settings on two tabs and hands them back on Print. The form works on
 * its own copy of the settings: showSettings puts the copy into the controls, and Edited combines
 * the copy with what the controls show. Fonts, heading background and unit conversions change the
 * copy at once, while the printer, page range, colour mode, orientation and line switches are
 * collected by Edited. Preview paints with the same edited values through a callback in the
 * request. The caller's settings change only when the dialog is accepted.
 */
#include "output/fmPrintDialog.h"

#include "output/uPrintSupport.h"
#include "qelutils/qelutils.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QDoubleValidator>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Hands the widget back with its own type, so creating, naming and storing it fit in one
// expression.
template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QRadioButton* radio(const QString& text, const char* name)
{
    return named(new QRadioButton(text), name);
}

// The right-to-left layout puts the caption on the left and the box after it, which is why the
// captions end in a colon.
QCheckBox* checkBox(const QString& text, const QString& hint, const char* name)
{
    QCheckBox* box = named(new QCheckBox(text), name);
    box->setToolTip(hint);
    box->setLayoutDirection(Qt::RightToLeft);
    return box;
}

// Three decimals match the validator of the margin boxes, and asprintf uses a point in any locale,
// as the validator's C locale expects: 0.5 becomes "0.500".
QString marginText(double margin)
{
    return QString::asprintf("%.3f", margin);
}

// Proposes a file in the documents folder, or in the home folder when the system names none. A
// slash in the title would be taken as a subfolder, so "Draws 3/4" gives "Draws 3-4.pdf"; a blank
// title gives "printout.pdf".
QString defaultPdfPath(const QString& title)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QString name = title.trimmed();
    name.replace(u'/', u'-');
    return QDir(folder).filePath((name.isEmpty() ? QStringLiteral("printout") : name) +
                                 QStringLiteral(".pdf"));
}

} // namespace

// Both tabs must exist before showSettings runs at the end, because it writes to controls from
// each of them.
TPrintDialogForm::TPrintDialogForm(const tPrintSettings& settings, const tPrintRequest& request,
                                   QWidget* parent)
    : QDialog(parent), settings_(settings), request_(request)
{
    setObjectName(QStringLiteral("PrintDialogForm"));
    setWindowTitle(QStringLiteral("Print ") + request.title);
    tabs_ = named(new QTabWidget, "tabPages");
    tabs_->addTab(generalTab(), QStringLiteral(" General "));
    tabs_->addTab(advancedTab(), QStringLiteral(" Advanced "));

    QPushButton* defaults = named(new QPushButton(QStringLiteral("Default")), "btnDefault");
    defaults->setToolTip(QStringLiteral("Set default values for all fields"));
    QPushButton* previewButton = named(new QPushButton(QStringLiteral("Preview")), "btnPreview");
    previewButton->setToolTip(QStringLiteral("Show the pages as they will print"));
    // Without a preview callback the button stays disabled, so preview can call request_.preview
    // without testing it.
    previewButton->setEnabled(bool(request.preview));
    QPushButton* print = named(new QPushButton(QStringLiteral("Print")), "btnPrint");
    print->setDefault(true);
    QPushButton* cancel = named(new QPushButton(QStringLiteral("Cancel")), "btnCancel");
    // Resets everything except the PDF path, which is saved across the reset since it is the
    // user's own choice and not a setting with a default. showSettings then refreshes the controls
    // from the new copy.
    connect(defaults, &QPushButton::clicked, this, [this] {
        const QString pdf = settings_.pdfFile;
        settings_ = tPrintSettings{};
        settings_.printer = DefaultPrinterName();
        settings_.pdfFile = pdf;
        settings_.lastPage = request_.pageCount;
        showSettings();
    });
    connect(previewButton, &QPushButton::clicked, this, &TPrintDialogForm::preview);
    connect(print, &QPushButton::clicked, this, &TPrintDialogForm::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaults);
    buttons->addStretch();
    buttons->addWidget(previewButton);
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    showSettings();
}

QWidget* TPrintDialogForm::generalTab()
{
    auto* page = new QWidget;

    auto* printerBox = named(new QGroupBox(QStringLiteral(" Selected Printer ")), "gbPrinter");
    printers_ = named(new QComboBox, "cbPrinter");
    printers_->addItems(PrinterChoices());
    QPushButton* setupButton = named(new QPushButton(QStringLiteral("Setup")), "btnSetup");
    connect(setupButton, &QPushButton::clicked, this, &TPrintDialogForm::setup);
    pdfLabel_ = named(new QLabel(QStringLiteral("PDF file:")), "lbPdfFile");
    pdfFile_ = named(new QLineEdit, "edPdfFile");
    // Connected only after the combo box is filled and both PDF widgets exist: addItems already
    // changes the current text, and showPdfFile uses the two widgets.
    connect(printers_, &QComboBox::currentTextChanged, this, &TPrintDialogForm::showPdfFile);
    auto* printerLayout = new QGridLayout(printerBox);
    printerLayout->addWidget(printers_, 0, 0, 1, 2);
    printerLayout->addWidget(setupButton, 0, 2);
    printerLayout->addWidget(pdfLabel_, 1, 0);
    printerLayout->addWidget(pdfFile_, 1, 1, 1, 2);
    printerLayout->setColumnStretch(1, 1);

    auto* marginBox = named(new QGroupBox(QStringLiteral(" Margins ")), "gbMargins");
    auto* marginLayout = new QGridLayout(marginBox);
    // The order must agree with kLeftMargin to kBottomMargin, which index the same margins_ array
    // elsewhere.
    const std::array<const char*, 4> names = {"edLeft", "edRight", "edTop", "edBottom"};
    const std::array<QString, 4> labels = {QStringLiteral("Left"), QStringLiteral("Right"),
                                           QStringLiteral("Top"), QStringLiteral("Bottom")};
    for (int i = 0; i < 4; ++i) {
        margins_[i] = named(new QLineEdit, names[i]);
        auto* validator = new QDoubleValidator(0, 99, 3, margins_[i]);
        validator->setNotation(QDoubleValidator::StandardNotation);
        // Keeps the point as decimal separator whatever the system locale, in line with the text
        // that marginText writes.
        validator->setLocale(QLocale::c());
        margins_[i]->setValidator(validator);
        margins_[i]->setMaximumWidth(80);
        marginLayout->addWidget(new QLabel(labels[i]), i, 0);
        marginLayout->addWidget(margins_[i], i, 1);
    }
    connect(margins_[kLeftMargin], &QLineEdit::editingFinished, this, &TPrintDialogForm::storeLeftMargin);
    allEqual_ = named(new QCheckBox(QStringLiteral("All Margins Equal")), "cbxAllEqual");
    // clicked fires for the user only, not for setChecked, so showSettings has to call
    // applyAllEqual itself after setting the box.
    connect(allEqual_, &QCheckBox::clicked, this, &TPrintDialogForm::applyAllEqual);
    inches_ = radio(QStringLiteral("Inches"), "rbInches");
    centimetres_ = radio(QStringLiteral("Centimeters"), "rbCentimeters");
    // clicked also fires when the unit already in use is clicked again; switchUnit returns early
    // in that case.
    connect(inches_, &QRadioButton::clicked, this, [this] { switchUnit(true); });
    connect(centimetres_, &QRadioButton::clicked, this, [this] { switchUnit(false); });
    marginLayout->addWidget(allEqual_, 0, 2);
    marginLayout->addWidget(inches_, 2, 2);
    marginLayout->addWidget(centimetres_, 3, 2);

    auto* whatBox = named(new QGroupBox(QStringLiteral(" What to Print ")), "gbWhat");
    entire_ = radio(QStringLiteral("Entire Document"), "rbEntire");
    pages_ = radio(QStringLiteral("Pages:"), "rbPages");
    firstPage_ = named(new QLineEdit, "edFirstPage");
    lastPage_ = named(new QLineEdit, "edLastPage");
    auto* pageCount = named(
        new QLabel(
            QStringLiteral("%1 page%2 in all").arg(request_.pageCount).arg(PluralS(request_.pageCount))),
        "lbPageCount");
    for (QLineEdit* box : {firstPage_, lastPage_}) {
        box->setValidator(new QIntValidator(1, 99999, box));
        box->setMaximumWidth(60);
        // textEdited reports typing only. Typing a page number selects the page range, while the
        // setText calls in showSettings leave "Entire Document" selected.
        connect(box, &QLineEdit::textEdited, this, [this] { pages_->setChecked(true); });
    }
    auto* whatLayout = new QGridLayout(whatBox);
    whatLayout->addWidget(entire_, 0, 0, 1, 4);
    whatLayout->addWidget(pages_, 1, 0);
    whatLayout->addWidget(firstPage_, 1, 1);
    whatLayout->addWidget(new QLabel(QStringLiteral("to")), 1, 2);
    whatLayout->addWidget(lastPage_, 1, 3);
    whatLayout->addWidget(pageCount, 2, 0, 1, 4);

    auto* colourBox = named(new QGroupBox(QStringLiteral(" Color ")), "gbColor");
    colour_ = radio(QStringLiteral("Color"), "rbColor");
    blackWhite_ = radio(QStringLiteral("Black && White"), "rbBlackWhite");
    connect(colour_, &QRadioButton::clicked, this, [this] {
        // Colours are stored with red in the lowest byte, as chooseBackground packs them, so this
        // value is pure blue. Because clicked ignores setChecked, loading the settings does not
        // overwrite a background chosen earlier.
        settings_.headingBackground = 0xFF0000;
        showBackground();
    });
    connect(blackWhite_, &QRadioButton::clicked, this, [this] {
        settings_.headingBackground = 0x000000;
        showBackground();
    });
    auto* colourLayout = new QVBoxLayout(colourBox);
    colourLayout->addWidget(colour_);
    colourLayout->addWidget(blackWhite_);

    auto* orientationBox = named(new QGroupBox(QStringLiteral(" Orientation ")), "gbOrientation");
    portrait_ = radio(QStringLiteral("Portrait"), "rbPortrait");
    landscape_ = radio(QStringLiteral("Landscape"), "rbLandscape");
    auto* orientationLayout = new QVBoxLayout(orientationBox);
    orientationLayout->addWidget(portrait_);
    orientationLayout->addWidget(landscape_);

    auto* layout = new QGridLayout(page);
    layout->addWidget(printerBox, 0, 0, 1, 2);
    layout->addWidget(marginBox, 1, 0);
    layout->addWidget(whatBox, 1, 1);
    layout->addWidget(colourBox, 2, 0);
    layout->addWidget(orientationBox, 2, 1);
    return page;
}

QWidget* TPrintDialogForm::advancedTab()
{
    auto* page = new QWidget;
    auto* fontBox = named(new QGroupBox(QStringLiteral(" Fonts (click to change) ")), "gbFonts");
    mainFont_ = named(new QPushButton, "btnMainFont");
    mainFont_->setToolTip(QStringLiteral("Click to Change the main print font."));
    headingFont_ = named(new QPushButton, "btnHeadingFont");
    headingFont_->setToolTip(QStringLiteral("Click to change the Column heading font."));
    background_ = named(new QPushButton, "btnBackground");
    background_->setToolTip(QStringLiteral("Click to change the column heading background."));
    background_->setFixedSize(60, 24);
    // One handler serves both buttons; the flag tells it whether the heading font or the main font
    // is meant.
    connect(mainFont_, &QPushButton::clicked, this, [this] { chooseFont(false); });
    connect(headingFont_, &QPushButton::clicked, this, [this] { chooseFont(true); });
    connect(background_, &QPushButton::clicked, this, &TPrintDialogForm::chooseBackground);
    auto* fontLayout = new QGridLayout(fontBox);
    fontLayout->addWidget(new QLabel(QStringLiteral("Print Font:")), 0, 0);
    fontLayout->addWidget(mainFont_, 0, 1);
    fontLayout->addWidget(new QLabel(QStringLiteral("Column Headings:")), 1, 0);
    fontLayout->addWidget(headingFont_, 1, 1);
    fontLayout->addWidget(new QLabel(QStringLiteral("Background:")), 2, 0);
    fontLayout->addWidget(background_, 2, 1, Qt::AlignLeft);
    fontLayout->setColumnStretch(1, 1);

    auto* linesBox = named(new QGroupBox(QStringLiteral(" Milcellaneous Settings")), "gbLines");
    headingLines_ = checkBox(QStringLiteral("Heading Gridlines:"),
                             QStringLiteral("Check to print interior grid lines around column headings."),
                             "cbxHeadingLines");
    verticalLines_ =
        checkBox(QStringLiteral("Vertical Gridlines:"),
                 QStringLiteral("Check to print Vertical lines between columns"), "cbxVertLines");
    horizontalLines_ =
        checkBox(QStringLiteral("Horizontal Gridlines:"),
                 QStringLiteral("Click to print horizontal lines between each line"), "cbxHorzLines");
    linesAround_ = checkBox(QStringLiteral("Lines Around Page::"),
                            QStringLiteral("Click to print lines around each page"), "cbxLinesAround");
    auto* linesLayout = new QVBoxLayout(linesBox);
    for (QCheckBox* box : {headingLines_, verticalLines_, horizontalLines_, linesAround_})
        linesLayout->addWidget(box, 0, Qt::AlignLeft);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(fontBox);
    layout->addWidget(linesBox);
    layout->addStretch();
    return page;
}

// Brings the controls in line with settings_, both at the start and after Default. The page range
// is not restored: each time it begins as the entire document, from page 1 to the page count.
void TPrintDialogForm::showSettings()
{
    tabs_->setCurrentIndex(0);
    const QString printer = settings_.printer.isEmpty() ? DefaultPrinterName() : settings_.printer;
    const int index = printers_->findText(printer);
    // A stored printer that is no longer in the list falls back to the default printer, and to the
    // first entry if that is missing too. findText returns -1 for no match, which would otherwise
    // leave the box without a selection.
    printers_->setCurrentIndex(index >= 0 ? index : std::max(0, printers_->findText(DefaultPrinterName())));
    if (settings_.pdfFile.isEmpty())
        settings_.pdfFile = defaultPdfPath(request_.title);
    pdfFile_->setText(settings_.pdfFile);
    showPdfFile();
    showMargins();
    // The margins must be in their boxes by now, because applyAllEqual reads them back from there.
    allEqual_->setChecked(MarginsEqual(settings_.margins));
    applyAllEqual();
    // Both buttons are set because Qt ignores setChecked(false) on the checked button of an
    // exclusive pair. Going from colour to black and white, the first call does nothing and the
    // second one makes the switch. The same holds for the other pairs.
    colour_->setChecked(!settings_.blackAndWhite);
    blackWhite_->setChecked(settings_.blackAndWhite);
    portrait_->setChecked(settings_.portrait);
    landscape_->setChecked(!settings_.portrait);
    entire_->setChecked(true);
    firstPage_->setText(QStringLiteral("1"));
    lastPage_->setText(QString::number(request_.pageCount));
    // Comes before the captions are drawn, so that they show the heading font as this call leaves
    // it.
    CutHeadingFont(settings_);
    showFontCaptions();
    showBackground();
    headingLines_->setChecked(settings_.headingLines);
    verticalLines_->setChecked(settings_.verticalLines);
    // The setting is a number: anything above zero shows as checked, and Edited writes back 1 or
    // 0.
    horizontalLines_->setChecked(settings_.horizontalLines > 0);
    linesAround_->setChecked(settings_.linesAround);
}

void TPrintDialogForm::showMargins()
{
    // One unusable value, such as NaN, a negative number or 100 and above, resets all four margins
    // and the unit together, as half an inch makes sense only with inches selected.
    const bool shown = std::all_of(settings_.margins.begin(), settings_.margins.end(),
                                   [](double m) { return std::isfinite(m) && m >= 0 && m < 100; });
    if (!shown) {
        settings_.inches = true;
        settings_.margins = {0.5, 0.5, 0.5, 0.5};
    }
    for (int i = 0; i < 4; ++i)
        margins_[i]->setText(marginText(settings_.margins[i]));
    inches_->setChecked(settings_.inches);
    centimetres_->setChecked(!settings_.inches);
}

// Copies all four boxes into settings_ and raises negative values to 0. Code that uses
// settings_.margins calls this first, since typing alone does not update them.
void TPrintDialogForm::readMargins()
{
    for (int i = 0; i < 4; ++i)
        settings_.margins[i] = std::max(0.0, LenientFloat(margins_[i]->text()));
}

// With equal margins the left box leads: entering 1.25 there makes all four read "1.250".
// Otherwise the four values are just stored as typed.
void TPrintDialogForm::storeLeftMargin()
{
    readMargins();
    if (allEqual_->isChecked()) {
        settings_.margins.fill(settings_.margins[kLeftMargin]);
        showMargins();
    }
}

// The right, top and bottom boxes are disabled while they follow the left one, so that a value
// typed there is not overwritten later.
void TPrintDialogForm::applyAllEqual()
{
    storeLeftMargin();
    for (int i = kRightMargin; i <= kBottomMargin; ++i)
        margins_[i]->setEnabled(!allEqual_->isChecked());
}

void TPrintDialogForm::switchUnit(bool inches)
{
    // settings_.inches names the unit of the stored numbers, so equal flags mean there is nothing
    // to convert.
    if (inches == settings_.inches)
        return;
    // Picks up values typed since the last read; they are still in the old unit and have to be
    // converted with the rest.
    readMargins();
    settings_.margins = ConvertMargins(settings_.margins, inches);
    settings_.inches = inches;
    showMargins();
}

void TPrintDialogForm::chooseFont(bool heading)
{
    tFontRec& font = heading ? settings_.headingFont : settings_.mainFont;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, FontOf(font), this);
    if (!ok)
        return;
    // A QFont carries no colour, so the old one is passed along and survives the change of font.
    font = FontRecOf(chosen, font.colour);
    showFontCaptions();
}

void TPrintDialogForm::chooseBackground()
{
    const QColor chosen = QColorDialog::getColor(ColourOf(settings_.headingBackground), this);
    // The colour dialog returns an invalid colour when it is cancelled.
    if (!chosen.isValid())
        return;
    // Packs red into bits 0 to 7, green into 8 to 15 and blue into 16 to 23: red 0x12, green 0x34
    // and blue 0x56 give 0x563412.
    settings_.headingBackground =
        uint32_t(chosen.red()) | uint32_t(chosen.green()) << 8 | uint32_t(chosen.blue()) << 16;
    showBackground();
}

void TPrintDialogForm::showFontCaptions()
{
    const auto show = [](QPushButton* button, const tFontRec& font, uint32_t background) {
        button->setText(FontCaption(font));
        QFont shown = FontOf(font);
        // Only the sample is limited, to keep the buttons at a usable height: a 24 point font is
        // drawn at 14 points, while the caption is made from the unchanged record.
        shown.setPointSize(std::clamp(font.size, 6, 14));
        button->setFont(shown);
        button->setStyleSheet(
            QStringLiteral("color: %1; background-color: %2; text-align: left; padding: 2px 6px;")
                .arg(ColourOf(font.colour).name(), ColourOf(background).name()));
    };
    show(mainFont_, settings_.mainFont, 0xFFFFFF);
    show(headingFont_, settings_.headingFont, settings_.headingBackground);
}

void TPrintDialogForm::showBackground()
{
    background_->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;")
                                   .arg(ColourOf(settings_.headingBackground).name()));
    // The heading font button is painted on this background, so its sample has to be redrawn as
    // well.
    showFontCaptions();
}

void TPrintDialogForm::showPdfFile()
{
    const bool pdf = printers_->currentText() == kSaveAsPdf;
    pdfLabel_->setVisible(pdf);
    pdfFile_->setVisible(pdf);
}

// Starts the system's page setup with the printer and orientation now shown. Only the orientation
// is taken back into the form, and cancelling changes nothing.
void TPrintDialogForm::setup()
{
    QPrinter printer;
    if (printers_->currentText() == kSaveAsPdf)
        printer.setOutputFormat(QPrinter::PdfFormat);
    else
        printer.setPrinterName(printers_->currentText());
    printer.setPageOrientation(portrait_->isChecked() ? QPageLayout::Portrait : QPageLayout::Landscape);
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool portrait = printer.pageLayout().orientation() == QPageLayout::Portrait;
    portrait_->setChecked(portrait);
    landscape_->setChecked(!portrait);
}

// Not const, because it first stores the typed margins in settings_; all other control values go
// into the returned copy only.
tPrintSettings TPrintDialogForm::Edited()
{
    readMargins();
    tPrintSettings s = settings_;
    s.printer = printers_->currentText();
    s.pdfFile = pdfFile_->text().trimmed();
    s.inches = inches_->isChecked();
    s.blackAndWhite = blackWhite_->isChecked();
    s.portrait = portrait_->isChecked();
    if (pages_->isChecked()) {
        // Empty or unreadable text counts as 0 and becomes page 1. The last page is never below
        // the first: 5 to 3 becomes 5 to 5.
        s.firstPage = std::max(1, firstPage_->text().toInt());
        s.lastPage = std::max(s.firstPage, lastPage_->text().toInt());
    } else {
        s.firstPage = 1;
        s.lastPage = request_.pageCount;
    }
    // Repeated here because a heading font may have been chosen after showSettings made the same
    // call.
    CutHeadingFont(s);
    s.headingLines = headingLines_->isChecked();
    s.verticalLines = verticalLines_->isChecked();
    s.horizontalLines = horizontalLines_->isChecked() ? 1 : 0;
    s.linesAround = linesAround_->isChecked();
    return s;
}

void TPrintDialogForm::preview()
{
    tPrintSettings s = Edited();
    s.printer.clear(); // the preview's own printer stays
    // The orientation is set before the preview opens, so its first layout already has the right
    // page shape.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(s.portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(QStringLiteral("Preview ") + request_.title);
    // The preview can ask for painting more than once, for example after its page setup changes,
    // so the edited settings are captured by value and stay the same for each pass.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this, s](QPrinter* target) { request_.preview(*target, s); });
    dialog.exec();
}

// Stores the final values in the form before it closes, so settings_ agrees with what was
// accepted.
void TPrintDialogForm::accept()
{
    settings_ = Edited();
    QDialog::accept();
}

void TPrintDialogForm::keyPressEvent(QKeyEvent* event)
{
    // F1 is handled only if the request brings a help callback; otherwise it goes on to QDialog
    // like the other keys.
    if (event->key() == Qt::Key_F1 && request_.help) {
        request_.help(request_.helpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

// The controls outlive exec, so Edited can still read them here. On cancel the caller's settings
// are left untouched.
bool ShowPrintDialog(tPrintSettings& settings, const tPrintRequest& request, QWidget* parent)
{
    TPrintDialogForm dialog(settings, request, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.Edited();
    return true;
}
