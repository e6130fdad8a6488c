#pragma once

#include "history/uFavorites.h"
#include "history/uHistorySearch.h"
#include "history/uStateAbbrev.h"

#include <QDialog>

#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TZvhList2;
class tBroadcastReceiver;
class tHistoryTree;
class tZvcommon;

// What the history dialog starts from.
struct tHistoryChoice
{
    QString historyPath; // the current history, may be empty
    QString state;
    QString updaterPath;   // zvhhttp
    QString extension;     // ".zvh" or ".aqd"; empty: from the history or the shared settings
    bool portable = false; // the folder cannot be changed
};

// "Select History File": the history files of the history folder as a tree
// group -> state -> lottery, with search, favourite buttons and the updater.
class TZvhOpenForm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kHelpContext = 10900;
    static inline const QString kSearchHint = QStringLiteral(
        "Type the state or country abbreviations\r\nfollowed by the pick-size to quickly find\r\n"
        "the lottery file you want. Ex: ny6 or frak.");
    static inline const QString kMissingFile = QStringLiteral(
        "The history file for this favorite is missing.\nPlease select a different favorite or "
        "run\nthe updater to get the file back.");

    TZvhOpenForm(tZvcommon& shared, const tHistoryChoice& start, QWidget* parent = nullptr);
    ~TZvhOpenForm() override;

    // Shows the dialog; "full path;state" of the chosen history, or the
    // current path and state joined the same way when cancelled.
    static QString Run(tZvcommon& shared, const tHistoryChoice& start, QWidget* parent = nullptr);

    QString Folder() const { return folder_; }
    QString Extension() const { return extension_; }
    // "path;state" once a history was chosen, else empty.
    QString Result() const { return result_; }
    // Runs the updater and waits for it; false when it is missing.
    bool RunUpdater();

public slots:
    // Reads the favourites again after another program changed them.
    void FavouritesChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseFolder(const QString& historyPath, const QString& extensionHint);
    void setFolder(const QString& folder, const QString& extension);
    void buildTree(const QString& selectName, const QString& selectState);
    // Rebuilds the tree after the change of the catalogue, keeping the selected history.
    void rebuild(const std::function<void()>& changeList = {});
    void rebuildButtons();
    void selectEntry(int entry);
    int selectedEntry() const;
    void typed(QChar key);
    void select();
    void addFavorite();
    void removeFavorite();
    void removeAll();
    void toggleOneNumberFiles();
    void toggleDeadFiles();
    void refresh();
    void deleteFile();
    void changeFolder();
    void runDrawsync();
    void takeOverUpdaterFavorites();
    void favoritesChanged();
    void setHints(bool on);
    void showMenu(const QPoint& at);
    QMenu* buildMenu();
    QPushButton* addButton(const char* name, const QString& text, const QString& hint);

    tZvcommon& shared_;
    tHistoryChoice start_;
    QString folder_;
    QString extension_;
    QString result_;
    tStateAbbrev abbrev_;
    tFavorites favorites_;
    std::unique_ptr<tFavMenu> favMenu_;
    std::unique_ptr<TZvhList2> list_;
    std::unique_ptr<tHistoryTree> tree_;
    std::unique_ptr<tBroadcastReceiver> receiver_;
    tHistorySearch search_;
    QTreeWidget* tvHistories_;
    QLabel* lbSearch_;
    QLabel* lbChange_;
    QLabel* lbFolder_;
    QWidget* favBar_;
    QHBoxLayout* favLayout_;
    QPushButton* btnSelect_;
    QPushButton* btnFolder_;
    QMenu* menu_;
    bool hintsOn_ = true;
};
