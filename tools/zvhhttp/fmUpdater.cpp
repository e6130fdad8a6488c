/*
 * Shows a dialog that turns CSV files of drawings into history files. Each grid row is one import
 * job: adding a file guesses its options and writes them into cells, and importing reads the cells
 * back, so the user's edits decide. The grid is thus the only store of the jobs, while the
 * favorites are a list of names read from and saved to the current history folder. Progress
 * reports run the event loop during an import, which is why a busy flag and disabled controls
 * guard against a second one.
 */
#include "fmUpdater.h"

#include "uUpdaterSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The values index both the grid columns and kHeaders, so a new column needs its title at the same
// position. colCount has to stay last, and colResult just before it is the column that stretches.
enum tColumn
{
    colCsv,
    colHistory,
    colLottery,
    colPick,
    colMain,
    colBonus,
    colSeparate,
    colFromZero,
    colDigits,
    colNoBonus,
    colDates,
    colColumns,
    colRanges,
    colResult,
    colCount
};

const char* const kHeaders[colCount] = {"CSV file", "History file",  "Lottery", "Pick",   "Main",
                                        "Bonus",    "Separate pool", "From 0",  "Digits", "No bonus",
                                        "Dates",    "Columns",       "Ranges",  "Result"};

// Gives the text that RowOptions later hands to ParseDateOrder. An unknown order becomes an empty
// cell, which RowOptions turns back into Unknown.
QString dateOrderText(tDateOrder order)
{
    switch (order) {
    case tDateOrder::MonthFirst:
        return QStringLiteral("mdy");
    case tDateOrder::DayFirst:
        return QStringLiteral("dmy");
    case tDateOrder::Unknown:
        break;
    }
    return {};
}

// Removes only the last suffix and replaces each other unusual character by one underscore: "My
// Draws.2020.csv" becomes "my_draws_2020".
QString historyNameFor(const QString& csvPath)
{
    QString name = QFileInfo(csvPath).completeBaseName().toLower();
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9_-]")), QStringLiteral("_"));
    return name;
}

// The grid takes ownership of the item once it is passed to setItem.
QTableWidgetItem* textItem(const QString& text, bool editable = true)
{
    auto* item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QTableWidgetItem* checkItem(bool checked)
{
    auto* item = new QTableWidgetItem;
    // Leaving out the editable flag means the cell can be ticked but no text can be typed beside
    // the box.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

// The widgets must exist before the kind is selected and the folder is shown, so buildLayout runs
// first. An extension other than .aqd selects .zvh.
TUpdaterForm::TUpdaterForm(const QString& historyFolder, const QString& extension, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Drawsync - History Updater"));
    buildLayout();
    cbxKind_->setCurrentText(extension == QLatin1String(".aqd") ? QStringLiteral(".aqd")
                                                                : QStringLiteral(".zvh"));
    setHistoryFolder(historyFolder);
}

void TUpdaterForm::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    auto* folderRow = new QHBoxLayout;
    lbFolder_ = new QLabel(this);
    cbxKind_ = new QComboBox(this);
    cbxKind_->addItems({QStringLiteral(".zvh"), QStringLiteral(".aqd")});
    cbxKind_->setToolTip(QStringLiteral("Kind of history file to write"));
    auto* btnFolder = new QPushButton(QStringLiteral("Change Folder ..."), this);
    folderRow->addWidget(lbFolder_, 1);
    folderRow->addWidget(cbxKind_);
    folderRow->addWidget(btnFolder);
    layout->addLayout(folderRow);

    grid_ = new QTableWidget(0, colCount, this);
    for (int c = 0; c < colCount; ++c)
        grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromLatin1(kHeaders[c])));
    grid_->horizontalHeaderItem(colDates)->setToolTip(
        QStringLiteral("mdy or dmy for dates such as 04/05/2020; empty: as the file shows"));
    grid_->horizontalHeaderItem(colColumns)
        ->setToolTip(
            QStringLiteral("What each column holds, such as date,main*5,bonus,skip; empty: from the header"));
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(grid_, 1);

    auto* importRow = new QHBoxLayout;
    auto* btnAdd = new QPushButton(QStringLiteral("Add CSV Files ..."), this);
    auto* btnRemove = new QPushButton(QStringLiteral("Remove"), this);
    auto* btnImport = new QPushButton(QStringLiteral("Import"), this);
    pbImport_ = new QProgressBar(this);
    importRow->addWidget(btnAdd);
    importRow->addWidget(btnRemove);
    importRow->addWidget(btnImport);
    importRow->addWidget(pbImport_, 1);
    layout->addLayout(importRow);

    layout->addWidget(new QLabel(QStringLiteral("Favorites:"), this));
    lstFavorites_ = new QListWidget(this);
    lstFavorites_->setMaximumHeight(110);
    layout->addWidget(lstFavorites_);
    auto* favoriteRow = new QHBoxLayout;
    auto* btnAddFavorite = new QPushButton(QStringLiteral("Add Favorite"), this);
    btnAddFavorite->setToolTip(QStringLiteral("Add the selected history files to the favorites"));
    auto* btnRemoveFavorite = new QPushButton(QStringLiteral("Remove Favorite"), this);
    auto* btnClose = new QPushButton(QStringLiteral("Close"), this);
    favoriteRow->addWidget(btnAddFavorite);
    favoriteRow->addWidget(btnRemoveFavorite);
    favoriteRow->addStretch(1);
    favoriteRow->addWidget(btnClose);
    layout->addLayout(favoriteRow);

    // Holds every push button created above, so that setBusy can disable them together; a new
    // button belongs in this list too.
    buttons_ = {btnFolder, btnAdd, btnRemove, btnImport, btnAddFavorite, btnRemoveFavorite, btnClose};
    connect(btnFolder, &QPushButton::clicked, this, &TUpdaterForm::chooseFolder);
    connect(btnAdd, &QPushButton::clicked, this, &TUpdaterForm::chooseCsvFiles);
    connect(btnRemove, &QPushButton::clicked, this, &TUpdaterForm::removeSelectedRows);
    connect(btnImport, &QPushButton::clicked, this, &TUpdaterForm::ImportAll);
    connect(btnAddFavorite, &QPushButton::clicked, this, &TUpdaterForm::addSelectedToFavorites);
    connect(btnRemoveFavorite, &QPushButton::clicked, this, &TUpdaterForm::removeSelectedFavorite);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 480);
}

// Read at the moment of use, so changing the kind affects both the next import and which names
// AddFavorite accepts.
QString TUpdaterForm::Extension() const
{
    return cbxKind_->currentText();
}

// Keeps historyFolder_ ending in a slash, because file paths are formed by plain concatenation.
// The favorites belong to the folder and are replaced by those of the new one; earlier changes
// were already saved when they were made.
void TUpdaterForm::setHistoryFolder(const QString& folder)
{
    historyFolder_ = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    lbFolder_->setText(QStringLiteral("History folder: %1").arg(QDir::toNativeSeparators(historyFolder_)));
    favorites_ = ReadUpdaterFavorites(historyFolder_);
    showFavorites();
}

// Only the first 64 KB are read for the guess, so a large file adds quickly. A file that cannot be
// opened still gets a row, with options guessed from empty content and its name.
void TUpdaterForm::AddCsvFile(const QString& path)
{
    QFile file(path);
    const QByteArray start = file.open(QIODevice::ReadOnly) ? file.read(64 * 1024) : QByteArray();
    const QString name = historyNameFor(path);
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    QTableWidgetItem* csv = textItem(QFileInfo(path).fileName(), false);
    // The cell shows just the file name; importRow takes the full path from this role.
    csv->setData(Qt::UserRole, path);
    csv->setToolTip(path);
    grid_->setItem(row, colCsv, csv);
    SetRow(row, name, GuessImportOptions(start, QFileInfo(path).completeBaseName()));
    grid_->setItem(row, colResult, textItem(QString(), false));
    grid_->resizeColumnsToContents();
}

int TUpdaterForm::RowCount() const
{
    return grid_->rowCount();
}

// Fills the cells from the history name to the ranges and leaves the CSV and result cells alone.
// The row must exist already. The Columns cell is cleared, so a column map in the options is not
// carried over.
void TUpdaterForm::SetRow(int row, const QString& historyName, const tImportOptions& options)
{
    grid_->setItem(row, colHistory, textItem(historyName));
    grid_->setItem(row, colLottery, textItem(options.lotteryName));
    grid_->setItem(row, colPick, textItem(QString::number(options.pickSize)));
    grid_->setItem(row, colMain, textItem(QString::number(options.mainCount)));
    grid_->setItem(row, colBonus, textItem(QString::number(options.bonusCount)));
    grid_->setItem(row, colSeparate, checkItem(options.separatePool));
    grid_->setItem(row, colFromZero, checkItem(options.fromZero));
    grid_->setItem(row, colDigits, checkItem(options.digits));
    grid_->setItem(row, colNoBonus, checkItem(options.noBonus));
    grid_->setItem(row, colDates, textItem(dateOrderText(options.dateOrder)));
    grid_->setItem(row, colColumns, textItem(QString()));
    grid_->setItem(row, colRanges, textItem(RangeTableText(options.ranges)));
}

// A missing item reads as empty, and trimming makes a cell of blanks count as empty as well, which
// matters for the optional Ranges and Columns cells.
QString TUpdaterForm::cellText(int row, int column) const
{
    const QTableWidgetItem* item = grid_->item(row, column);
    return item ? item->text().trimmed() : QString();
}

bool TUpdaterForm::cellChecked(int row, int column) const
{
    const QTableWidgetItem* item = grid_->item(row, column);
    return item && item->checkState() == Qt::Checked;
}

// Lower-casing here gives import targets and favorites the same spelling, whatever was typed in
// the cell.
QString TUpdaterForm::HistoryName(int row) const
{
    return cellText(row, colHistory).toLower();
}

// Does not fail on bad text: a number that cannot be read becomes 0 and an unreadable date order
// becomes Unknown. Ranges and columns are left out, because importRow parses them inside its try
// block, where an error can be reported for the row.
tImportOptions TUpdaterForm::RowOptions(int row) const
{
    tImportOptions options;
    options.lotteryName = cellText(row, colLottery);
    options.pickSize = cellText(row, colPick).toInt();
    options.mainCount = cellText(row, colMain).toInt();
    options.bonusCount = cellText(row, colBonus).toInt();
    options.separatePool = cellChecked(row, colSeparate);
    options.fromZero = cellChecked(row, colFromZero);
    options.digits = cellChecked(row, colDigits);
    options.noBonus = cellChecked(row, colNoBonus);
    options.dateOrder = ParseDateOrder(cellText(row, colDates).toLower()).value_or(tDateOrder::Unknown);
    return options;
}

QString TUpdaterForm::RowResult(int row) const
{
    return cellText(row, colResult);
}

// The tool tip repeats the text so that a long message can be read in a narrow column.
void TUpdaterForm::setResult(int row, const QString& text)
{
    QTableWidgetItem* item = textItem(text, false);
    item->setToolTip(text);
    grid_->setItem(row, colResult, item);
}

QString TUpdaterForm::ResultToolTip(int row) const
{
    const QTableWidgetItem* item = grid_->item(row, colResult);
    return item ? item->toolTip() : QString();
}

// Runs the rows from top to bottom and returns how many were written. A row that reports a failure
// does not stop the ones after it.
int TUpdaterForm::ImportAll()
{
    // Progress handling processes events, so a call can arrive while an import is running; it
    // returns 0 without touching the rows.
    if (busy_)
        return 0;
    setBusy(true);
    int written = 0;
    for (int row = 0; row < grid_->rowCount(); ++row)
        written += importRow(row) ? 1 : 0;
    // A row that fails early leaves the bar at 0, so it is set to full once the run has ended.
    pbImport_->setValue(pbImport_->maximum());
    grid_->resizeColumnsToContents();
    setBusy(false);
    return written;
}

// Imports one row and reports the outcome in its result cell, success or failure.
bool TUpdaterForm::importRow(int row)
{
    const QString name = HistoryName(row);
    // The name is joined to the folder as it stands: a slash would lead into another folder, and a
    // leading dot covers names such as "..".
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.'))) {
        setResult(row, QStringLiteral("Failed: the history file needs a plain name"));
        return false;
    }
    const QString target = historyFolder_ + name + Extension();
    tImportOptions options = RowOptions(row);
    pbImport_->setValue(0);
    // The total is only known once the importer reports it, so the range is set on each call.
    // Processing events keeps the window repainting, and setBusy must be in force by then.
    auto progress = [this](int done, int total) {
        pbImport_->setRange(0, total);
        pbImport_->setValue(done);
        QCoreApplication::processEvents();
    };
    try {
        // An empty cell leaves the default ranges in the options for the importer to deal with.
        if (!cellText(row, colRanges).isEmpty())
            options.ranges = ParseRangeTable(cellText(row, colRanges));
        if (!cellText(row, colColumns).isEmpty())
            options.columns = ParseColumnMap(cellText(row, colColumns));
        if (!QDir().mkpath(historyFolder_))
            throw EImport(0, QStringLiteral("cannot create the folder %1").arg(historyFolder_));
        const QString csv = grid_->item(row, colCsv)->data(Qt::UserRole).toString();
        tImportNotes notes;
        const tZvhDescription d = ImportCsvToHistory(csv, target, options, progress, &notes);
        setResult(
            row,
            (QStringList{
                 QStringLiteral("%1 drawings written to %2").arg(d.drawings.size()).arg(name + Extension())} +
             notes)
                .join(QStringLiteral("; ")));
        // Writes the ranges of the finished history back into the cell. A later import of this row
        // parses that text as if it had been typed, so clear the cell to start from the default
        // again.
        grid_->item(row, colRanges)->setText(RangeTableText(d.ranges));
        return true;
    } catch (const EImport& error) {
        setResult(row, QStringLiteral("Failed: %1").arg(QString::fromStdString(error.what())));
        return false;
    }
}

// The grid is disabled along with the buttons because ImportAll walks it by row number, and a row
// edited or removed by the user midway would upset that.
void TUpdaterForm::setBusy(bool busy)
{
    busy_ = busy;
    for (QPushButton* button : buttons_)
        button->setEnabled(!busy);
    grid_->setEnabled(!busy);
}

// Refuses an empty name, one already listed, and one without a history file of the current kind in
// the current folder. True means the name joined the list; a failed save is reported by
// saveFavorites and does not change the result.
bool TUpdaterForm::AddFavorite(const QString& name)
{
    const QString lower = name.trimmed().toLower();
    if (lower.isEmpty() || favorites_.contains(lower) || !QFile::exists(historyFolder_ + lower + Extension()))
        return false;
    favorites_ << lower;
    saveFavorites();
    return true;
}

void TUpdaterForm::RemoveFavorite(const QString& name)
{
    // The favorites are written only if a name was really removed.
    if (favorites_.removeAll(name.trimmed().toLower()) > 0)
        saveFavorites();
}

// After a failed write the user is warned but the changed list stays in memory and on screen.
void TUpdaterForm::saveFavorites()
{
    if (!WriteUpdaterFavorites(historyFolder_, favorites_))
        QMessageBox::warning(
            this, windowTitle(),
            QStringLiteral("Unable to save the favorites in %1.").arg(UpdaterIniPath(historyFolder_)));
    showFavorites();
}

// Rebuilds the list widget from favorites_, which deletes its items and so loses the current one.
void TUpdaterForm::showFavorites()
{
    lstFavorites_->clear();
    lstFavorites_->addItems(favorites_);
}

// Cancelling gives an empty list and adds nothing. Choosing a file that is already in the grid
// adds another row for it.
void TUpdaterForm::chooseCsvFiles()
{
    const QStringList files = QFileDialog::getOpenFileNames(
        this, QStringLiteral("Add CSV Files"), QString(), QStringLiteral("Drawings (*.csv);;All files (*)"));
    for (const QString& file : files)
        AddCsvFile(file);
}

// Cancelling returns an empty path and keeps the folder. Rows in the grid stay, and their next
// import goes to the new folder, since the target path is built only then.
void TUpdaterForm::chooseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Change History File folder"), historyFolder_, QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        setHistoryFolder(folder);
}

void TUpdaterForm::removeSelectedRows()
{
    const QModelIndexList rows = grid_->selectionModel()->selectedRows();
    QList<int> numbers;
    for (const QModelIndex& index : rows)
        numbers << index.row();
    // Rows are removed from the bottom up, since each removal shifts the rows below it. With rows
    // 1 and 3 selected, removing 1 first would turn 3 into 2.
    std::sort(numbers.rbegin(), numbers.rend());
    for (int row : numbers)
        grid_->removeRow(row);
}

// Uses the names in the selected grid rows, not the favorites list, and shows a message for each
// name refused.
void TUpdaterForm::addSelectedToFavorites()
{
    for (const QModelIndex& index : grid_->selectionModel()->selectedRows())
        if (!AddFavorite(HistoryName(index.row())))
            QMessageBox::information(this, windowTitle(),
                                     QStringLiteral("%1 is already a favorite or has no history file yet.")
                                         .arg(HistoryName(index.row())));
}

void TUpdaterForm::removeSelectedFavorite()
{
    // text() returns a copy, so the name stays valid when showFavorites deletes the item during
    // the removal.
    if (const QListWidgetItem* item = lstFavorites_->currentItem())
        RemoveFavorite(item->text());
}

// The application object must come first, as the widgets and applicationFilePath depend on it. The
// arguments after the program name may change the folder, with the shared place passed as the
// other input; the extension comes from the shared place alone.
int RunUpdaterWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    tHistoryPlace place = SharedHistoryPlace(QCoreApplication::applicationFilePath());
    place.folder = UpdaterWindowFolder(args.mid(1), place.folder);
    TUpdaterForm form(place.folder, place.extension);
    form.show();
    return app.exec();
}
