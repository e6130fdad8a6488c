#pragma once

#include "tools/uCheckEntry.h"
#include "tools/uWCdata.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QLineEdit>

#include <functional>
#include <memory>

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class tConfig;

// The winning tickets of the engine's last check as grid rows.
class tWinListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit tWinListModel(const tWCdata& data, QObject* parent = nullptr);
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const tWCdata& data_;
};

// An edit box of typed numbers: keys go through the entry rules.
class tCheckNumbersEdit : public QLineEdit
{
    Q_OBJECT

public:
    tCheckNumbersEdit(tCheckEntry& entry, tCheckEntry::tBox box, QWidget* parent);
    // Shows the entry's text and caret of this box.
    void ShowEntry();

signals:
    void EntryChanged();
    void EnterAction(tCheckEntry::tAction action);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    tCheckEntry& entry_;
    tCheckEntry::tBox box_;
};

// What the win check window needs of the program around it.
struct tWinCheckServices
{
    tConfig& settings;       // prize settings, section WinCheck
    int currentPick = 6;     // the workbench's pick size
    tZvh* history = nullptr; // the current history, none when not selected
    std::function<void(int topic)> help = {};
    // Lets the player choose another history over parent and selects it;
    // true when the current history changed. The button stays off without it.
    std::function<bool(QWidget* parent)> changeHistory = {};
};

// "Win Check of ...": which tickets of a wheel win in one drawing, from the
// history or typed by the player.
class TWinCheck : public QDialog
{
    Q_OBJECT

public:
    // drawing 0 is the last drawing of the history's range.
    TWinCheck(const tWheel& wheel, tWinCheckServices services, int drawing = 0, QWidget* parent = nullptr);
    ~TWinCheck() override;

    const tWCdata& Engine() const { return *engine_; }
    int DrawingIndex() const { return drawingIndex_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setMode(bool history);
    int helpTopic() const { return historyMode_ ? 10180 : 10185; }
    void switchMode();
    void changeHistory();
    void showHistoryDrawing();
    void stepDrawing(int index);
    void pickDate();
    void checkNow();
    void openNumberPad();
    void editPrizeSettings();
    void toggleSort();
    void print();
    void showResults();
    void showYourNumbers();
    void entryChanged();
    tPrizeSettings loadPrizes() const;

    const tWheel& wheel_;
    tWinCheckServices services_;
    std::unique_ptr<tWCdata> engine_;
    tPrizeSettings prizes_;
    tCheckEntry entry_;
    int drawingIndex_ = 0;
    bool historyMode_ = false;
    bool sorted_ = false;
    tWinListModel* model_ = nullptr;

    QLabel* yourNumbers_ = nullptr;
    QLabel* numbers_ = nullptr;
    QLabel* drawn_ = nullptr;
    QLineEdit* lottery_ = nullptr;
    QPushButton* selectHistory_ = nullptr;
    QDateEdit* date_ = nullptr;
    QSpinBox* spin_ = nullptr;
    tCheckNumbersEdit* mainBox_ = nullptr;
    tCheckNumbersEdit* bonusBox_ = nullptr;
    QLabel* bonusLabel_ = nullptr;
    QPushButton* pad_ = nullptr;
    QLabel* count_ = nullptr;
    QPushButton* checkNow_ = nullptr;
    QPushButton* enterNumbers_ = nullptr;
    QPushButton* sort_ = nullptr;
    QTableView* grid_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
};
