#pragma once

#include "uCsvImport.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;

// The history updater's window: imports CSV files of drawings into history
// files of the history folder and keeps the favourites list of zvhhttp.ini.
class TUpdaterForm : public QDialog
{
    Q_OBJECT

public:
    TUpdaterForm(const QString& historyFolder, const QString& extension, QWidget* parent = nullptr);

    QString HistoryFolder() const { return historyFolder_; }
    QString Extension() const;

    // Adds a row for the file with the options its first rows suggest.
    void AddCsvFile(const QString& path);
    int RowCount() const;
    QString HistoryName(int row) const;
    tImportOptions RowOptions(int row) const;
    void SetRow(int row, const QString& historyName, const tImportOptions& options);
    QString RowResult(int row) const;
    // The whole result, for results wider than their column.
    QString ResultToolTip(int row) const;

    QStringList Favorites() const { return favorites_; }
    // Adds or removes a favourite and saves zvhhttp.ini.
    bool AddFavorite(const QString& name);
    void RemoveFavorite(const QString& name);

public slots:
    // Imports every row; returns how many history files were written.
    int ImportAll();

private slots:
    void chooseCsvFiles();
    void chooseFolder();
    void removeSelectedRows();
    void addSelectedToFavorites();
    void removeSelectedFavorite();

private:
    void buildLayout();
    void setHistoryFolder(const QString& folder);
    bool importRow(int row);
    void setResult(int row, const QString& text);
    QString cellText(int row, int column) const;
    bool cellChecked(int row, int column) const;
    void showFavorites();
    void saveFavorites();
    void setBusy(bool busy);

    QString historyFolder_;
    QStringList favorites_;
    bool busy_ = false;
    QLabel* lbFolder_ = nullptr;
    QComboBox* cbxKind_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QListWidget* lstFavorites_ = nullptr;
    QProgressBar* pbImport_ = nullptr;
    QList<QPushButton*> buttons_;
};

// The window mode of the program: QApplication, the window, the event loop.
int RunUpdaterWindow(int argc, char** argv);
