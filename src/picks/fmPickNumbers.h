#pragma once

// The pick numbers dialog of the Make Wheel loop. The main window opens it as
//
//     TPickNumbersForm form(config, wheel, this);
//     const bool view = form.exec() == QDialog::Accepted;
//
// Accepted (View Wheel with every position filled): the wheel now holds the
// numbers and the loop goes on to the wheel view. Rejected (Back, Escape or
// closing the window): the wheel is unchanged and the loop returns to the
// main window. The dialog borrows the wheel and the settings; it takes the
// selected history from the settings when it opens.

#include "picks/uPickFills.h"
#include "picks/uPickNumbers.h"
#include "picks/uPickTyping.h"

#include <QDialog>
#include <QPointer>

#include <optional>
#include <random>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class tConfigdata;
class tNumberBoard;
class tPositionBoxes;
class tWheel;

class TPickNumbersForm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kHelpContext = 10110;

    TPickNumbersForm(tConfigdata& config, tWheel& wheel, QWidget* parent = nullptr);
    ~TPickNumbersForm() override;

    const tPickNumbers& Picks() const { return picks_; }
    // A fixed generator for the random fills and the shuffle.
    void SeedRandom(unsigned seed) { engine_.seed(seed); }
    // Where the board cell of v and the box of position pos stand in the dialog.
    QRect BoardCell(int v) const;
    QRect PositionBox(int pos) const;
    QWidget* Handicap() const { return handicap_; }

    // The actions, also reached through their buttons and the fill menu.
    void FillRandom();
    void FillBalancedRandom();
    void FillRanked(tRanking ranking);
    void FillSpecialMix();
    void FillZentavoPicks(bool balanced);
    void ClearNumbers();
    void SortNumbers();
    void ShuffleNumbers();
    void EditRange();
    void ShowHandicap();
    void TestNumbers();
    void ViewWheel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QPushButton* makeButton(const char* name, const QString& text, const QString& hint);
    QAction* makeAction(const char* name, const QString& text, const QString& hint, int tag);
    void buildFillMenu();
    void buildLayout();
    void open();
    void refresh();
    void refreshRangeTexts();
    void toggleOnBoard(int v);
    void typeKey(QKeyEvent* event);
    void moveCursorOnto(int v);
    bool historyRangeMatches();
    void placeHandicap();
    tRandom random();

    tConfigdata& config_;
    tWheel& wheel_;
    quint32 descriptor_ = 0;
    std::optional<tPickStats> stats_;
    tPickNumbers picks_;
    std::mt19937 engine_;
    QPointer<QWidget> handicap_; // the THandicapForm

    tPositionBoxes* boxes_ = nullptr;
    tNumberBoard* board_ = nullptr;
    QLabel* lbTitle_ = nullptr;
    QLabel* lbGuarantee_ = nullptr;
    QLabel* lbYourNumbers_ = nullptr;
    QLabel* lbCount_ = nullptr;
    QLabel* lbOddEven_ = nullptr;
    QLabel* lbLowHigh_ = nullptr;
    QLabel* lbClickOrType_ = nullptr;
    QLabel* lbLottery_ = nullptr;
    QMenu* fillMenu_ = nullptr;
    QPushButton* btnFillWith_ = nullptr;
    QPushButton* btnShuffle_ = nullptr;
    QPushButton* btnRange_ = nullptr;
    QPushButton* btnTestNumbers_ = nullptr;
    QList<QAction*> actions_;
};
