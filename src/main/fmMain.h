#pragma once

#include "engine/BaseWheel.h"
#include "main/uCatalogueGrid.h"
#include "main/uGridView.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>
#include <utility>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QTableView;
class QToolButton;
class QFrame;
class QHBoxLayout;
class tConfigdata;
class tHintStyle;
class tOnlineServices;
class TAboutForm;
class tWheel;

// The workbench's main window: pick-size and power-number bar, the current
// history, the catalogue grid on four tabs and the commands below it.
class TWheelNovaMainForm : public QMainWindow
{
    Q_OBJECT

public:
    // The settings stay the caller's; they must outlive the window.
    explicit TWheelNovaMainForm(tConfigdata& config, QWidget* parent = nullptr);
    // Stores pick size, grid font height and tab in the settings.
    ~TWheelNovaMainForm() override;

    // False when the catalogue holds no library: "Program cannot proceed" was shown.
    bool CanProceed() const { return canProceed_; }

    int Pick() const { return pick_; }
    int PowerCount() const { return power_; }
    int Tab() const { return tab_; }
    bool AllPicks() const { return allPicks_; }
    int GridFontHeight() const { return fontHeight_; }
    int MinimumClientWidth() const { return minimumWidth_; }
    // The help topic of the tab shown.
    int HelpTopic() const { return helpTopic_; }
    std::pair<int, int> NumbersRange() const { return numbersRange_; }
    std::pair<int, int> CostRange() const { return costRange_; }
    const tCatalogueGrid& Grid() const { return grid_; }
    // The key of the grid's current cell; 0 for none.
    uint32_t SelectedKey() const;

    // Switched off while a modal tool is open; switching on runs a pending request.
    bool ReadyForRequests() const { return readyForRequests_; }
    void SetReadyForRequests(bool ready);

    // The commands behind the bar's controls.
    void SelectPick(int pick);
    void ClickPick(int pick);
    void ClickAll();
    void ChangePowerCount(int delta);
    void ShowTab(int tab);
    void FontLarger();
    void FontSmaller();
    void EditRange();
    void MakeWheel();
    void WinInfo();
    void ViewMinMax();
    void SavedOpen();
    void SavedWinCheck();
    void SavedDelete();
    void SavedEditDescription();
    void SavedAssignLotto();
    void SavedBackup();
    void SavedRestore();
    void SavedExport();
    void Preferences();
    void PrintIndex();
    void ChangeHistory();
    void HistoryRange();
    void AvailableWheels();
    void GoToWebSite();
    // The maker's site services of the Help menu and the first idle pass; none in tests.
    void SetOnlineServices(tOnlineServices* online) { online_ = online; }
    // The saved store's entry of the grid's current row; -1 for none.
    int SelectedSaved() const;
    // The open history selection dialog, which receives forwarded favourites messages.
    void SetHistoryDialog(QWidget* dialog) { historyDialog_ = dialog; }

public slots:
    // A request handed over by a second start.
    void HandOver(qint64 wParam, qint64 lParam);
    // The family's "ZentavoFavoritesChanged" message.
    void FavouritesChanged(const QString& senderId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void buildGrid(QWidget* parent);
    void buildTopBar();
    void buildBottomBar();
    void buildActions();
    void buildMenus();
    QAction* action(const char* name, const QString& text, bool available = true);
    QToolButton* commandButton(QAction* action, QHBoxLayout* layout);
    void startState();
    void setFontHeight(int height);
    void styleGridFont();
    void stylePickButtons();
    void showHistory();
    void showTab(int tab, bool takeRange);
    void layoutForTab();
    void refreshGrid(bool force = false);
    void sizeColumns();
    void fitWidth();
    void scrollToRange();
    void selectRow(int row);
    void takeStoredRange();
    void activateCell(const QModelIndex& index);
    void lockClicked(bool checked);
    void firstIdle();
    void dropTopmost();
    void processRequests();
    void status(const QString& text);
    std::unique_ptr<tWheel> makeWheel(uint32_t key, int powerCount, const tNumbersList& numbers);
    // The saved wheel of entry n made with its bookkeeping; null when it cannot be fetched.
    std::unique_ptr<tWheel> savedWheel(int n);
    // Selects the history of a saved lottery entry (or tells it is missing); false without its file.
    bool selectSavedLotto(const QString& lottoText);
    void makeMissingWheel(bool askForCell);
    void runToolLoop(tWheel& wheel, int mode);
    // Opens the tool of the mode with the wheel; the next mode (0 ends).
    int runTool(int mode, tWheel& wheel);
    void rebuildSaved();
    void takeChosenHistory(const QString& answer);
    // The history dialog's answer ("path;state"); none when the updater is missing.
    std::optional<QString> askHistory(QWidget* parent);
    // The win check's change of history; true when the current one changed.
    bool changeCheckHistory(QWidget* parent);
    QString siteAddress() const;
    QString askFile(bool save, const QString& name, const QString& filter, const QString& suffix);
    void addHelpActions(QMenu* help);

    tConfigdata& config_;
    tCatalogueGrid grid_;
    tCatalogueModel model_;
    tHintStyle* hints_ = nullptr;

    int pick_ = 0;
    int power_ = 0;
    int tab_ = 0;
    bool allPicks_ = false;
    tGridView built_;
    bool builtOnce_ = false;
    tNumbersList passedNumbers_{};
    std::pair<int, int> numbersRange_{0, 0};
    std::pair<int, int> costRange_{0, 0};
    int fontHeight_ = -16;
    double rowRatio_ = 1.25;
    int minimumWidth_ = 0;
    int helpTopic_ = 0;
    bool canProceed_ = true;
    bool ready_ = false;
    bool readyForRequests_ = false;
    bool toolOpen_ = false;
    bool pendingNumbers_ = false;
    int pendingPick_ = 0;
    QPointer<QWidget> historyDialog_;
    tOnlineServices* online_ = nullptr;
    QPointer<TAboutForm> about_;

    QFrame* pnTop_ = nullptr;
    std::array<QToolButton*, 11> pickButtons_{};
    QToolButton* btnAll_ = nullptr;
    QLabel* lbPower_ = nullptr;
    QLabel* lbPowerCount_ = nullptr;
    QToolButton* btnPowerLess_ = nullptr;
    QToolButton* btnPowerMore_ = nullptr;
    QCheckBox* cbxLock_ = nullptr;
    QLineEdit* edHistory_ = nullptr;
    QToolButton* btnHistoryRange_ = nullptr;
    QToolButton* btnHistory_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QTableView* grdWheels_ = nullptr;
    QFrame* pnBottom_ = nullptr;
    QLabel* lbVersion_ = nullptr;
    std::array<QToolButton*, 6> bottomButtons_{};

    QAction* acMakeWheel_ = nullptr;
    QAction* acWinInfo_ = nullptr;
    QAction* acRange_ = nullptr;
    QAction* acSavedOpen_ = nullptr;
    QAction* acSavedDelete_ = nullptr;
    QAction* acWinCheck_ = nullptr;
    QAction* acChangeHistory_ = nullptr;
    QAction* acHistoryRange_ = nullptr;
    QAction* acShowHints_ = nullptr;
    QList<QAction*> gridMenu_;
    QList<QAction*> savedMenu_;
};
