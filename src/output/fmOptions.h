#pragma once

// The program options dialog. The main window's Preferences command calls
//   if (ShowProgramOptions(config, this)) ...
// and on true selects the history again and stores the settings.

#include "output/uProgramOptions.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TBaseData;

inline constexpr int kOptionsHelpTopic = 10090;

// Lets the player pick a history folder, starting at start; only a folder
// with at least two files of the mask ("*.zvh", "*.aqd") can be confirmed.
// Empty when cancelled.
using tHistoryFolderBrowse =
    std::function<QString(QWidget* parent, const QString& start, const QString& mask)>;
QString BrowseHistoryFolder(QWidget* parent, const QString& start, const QString& mask);

class TOptionsForm : public QDialog
{
    Q_OBJECT

public:
    TOptionsForm(TBaseData& settings, QWidget* parent = nullptr,
                 tHistoryFolderBrowse browse = BrowseHistoryFolder);

    // The values the controls show now.
    tProgramOptions Shown() const;
    // The tOptionsChange members that differ from the stored settings.
    uint8_t Changes() const { return changes_; }
    // True when Save wrote the settings.
    bool Saved() const { return saved_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* switchesBox();
    QWidget* historyBox();
    void load();
    void trackChanges();
    void showFolderProblems();
    void chooseFolder(bool aqd);
    void save();

    TBaseData& settings_;
    tHistoryFolderBrowse browse_;
    tProgramOptions stored_;
    bool loaded_ = false;
    bool saved_ = false;
    uint8_t changes_ = 0;
    QCheckBox* splash_ = nullptr;
    QCheckBox* checkVersion_ = nullptr;
    QCheckBox* checkNews_ = nullptr;
    QCheckBox* hints_ = nullptr;
    QLineEdit* zvhFolder_ = nullptr;
    QLineEdit* aqdFolder_ = nullptr;
    QLabel* zvhProblem_ = nullptr;
    QLabel* aqdProblem_ = nullptr;
    QRadioButton* useZvh_ = nullptr;
    QRadioButton* useAqd_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};

// Shows the dialog modally; true when the player saved changes.
bool ShowProgramOptions(TBaseData& settings, QWidget* parent = nullptr,
                        tHistoryFolderBrowse browse = BrowseHistoryFolder);
