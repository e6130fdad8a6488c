/*
 * Lets the user pick a history file from a tree, by typing, by mouse or through favorite buttons,
 * and returns it as "path;state". The data runs from the folder through list_ and tree_ to the
 * tree widget, whose file items carry the index of their list entry. Those indexes hold only until
 * the list changes, so changes to the list are followed by buildTree, which finds the selection
 * again by name and state. Favorites can change here, in another process or through the separate
 * updater program, and rebuildButtons redraws them. Folder, extension and favMenu_ belong together
 * and are set by setFolder.
 */
#include "history/fmZvhOpenForm.h"

#include "history/uHistoryTree.h"
#include "history/uUpdaterRun.h"
#include "history/uZvcommon.h"
#include "history/uZvhList2.h"
#include "platform/uBroadcast.h"
#include "platform/uOpenUrl.h"
#include "platform/uProcesses.h"
#include "platform/uPrompts.h"
#include "platform/uTrash.h"
#include "qelutils/qelsystem.h"
#include "storage/uLog.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Only file items carry this role. Group and state items lack it, which is how selectedEntry tells
// them apart.
constexpr int kEntryRole = Qt::UserRole + 1;

QString WithSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The extension includes its dot. A folder that does not exist counts as 0.
int HistoryFileCount(const QString& folder, const QString& extension)
{
    return int(QDir(folder).entryList({u'*' + extension}, QDir::Files).size());
}
} // namespace

TZvhOpenForm::TZvhOpenForm(tZvcommon& shared, const tHistoryChoice& start, QWidget* parent)
    : QDialog(parent), shared_(shared), start_(start), abbrev_(shared.Places()), favorites_(shared),
      tvHistories_(new QTreeWidget(this)), lbSearch_(new QLabel(this)),
      lbChange_(new QLabel(QStringLiteral("Change"), this)),
      lbFolder_(new QLabel(QStringLiteral("Folder"), this)), favBar_(new QWidget(this)),
      favLayout_(new QHBoxLayout(favBar_))
{
    setObjectName(QStringLiteral("ZvhOpenForm"));
    setProperty("helpContext", kHelpContext);
    // Has to come first: the updater and the tree below need folder_ and extension_, and
    // rebuildButtons needs the favMenu_ made there.
    chooseFolder(start.historyPath, start.extension);

    tvHistories_->setObjectName(QStringLiteral("tvHistories"));
    tvHistories_->setHeaderLabels(tHistoryTree::kColumns);
    tvHistories_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Sends the tree's key presses through eventFilter before the tree handles them.
    tvHistories_->installEventFilter(this);
    lbSearch_->setObjectName(QStringLiteral("lbSearch"));
    lbSearch_->setToolTip(QString(kSearchHint).remove(u'\r'));
    lbChange_->setObjectName(QStringLiteral("lbChange"));
    lbFolder_->setObjectName(QStringLiteral("lbFolder"));
    favBar_->setObjectName(QStringLiteral("pnFavorites"));
    favLayout_->setContentsMargins(0, 0, 0, 0);

    btnSelect_ = addButton("btnSelect", QStringLiteral("Select"), QString());
    QPushButton* cancel =
        addButton("btnCancel", QStringLiteral("Cancel"), QStringLiteral("Click to keep the same history."));
    QPushButton* drawsync = addButton("btnDrawsync", QStringLiteral("Run Drawsync"),
                                      QStringLiteral("Start Drawsync ( Ctrl + u )"));
    btnFolder_ = addButton("btnFolder", QStringLiteral("Change Folder ..."),
                           QStringLiteral("Click to change to a different history folder"));
    // Enter presses Select. This holds wherever the focus is among these buttons, because
    // addButton turns autoDefault off.
    btnSelect_->setDefault(true);
    // A portable start keeps its folder, so the widgets for changing it are hidden; buildMenu
    // hides the matching action.
    const bool fixedFolder = start.portable;
    for (QWidget* w : std::initializer_list<QWidget*>{lbChange_, lbFolder_, btnFolder_})
        w->setVisible(!fixedFolder);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(drawsync);
    buttons->addWidget(lbChange_);
    buttons->addWidget(lbFolder_);
    buttons->addWidget(btnFolder_);
    buttons->addStretch();
    buttons->addWidget(btnSelect_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(favBar_);
    layout->addWidget(lbSearch_);
    layout->addWidget(tvHistories_, 1);
    layout->addLayout(buttons);
    menu_ = buildMenu();

    connect(btnSelect_, &QPushButton::clicked, this, &TZvhOpenForm::select);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(drawsync, &QPushButton::clicked, this, &TZvhOpenForm::runDrawsync);
    connect(btnFolder_, &QPushButton::clicked, this, &TZvhOpenForm::changeFolder);
    connect(tvHistories_, &QTreeWidget::itemDoubleClicked, this, &TZvhOpenForm::select);
    connect(tvHistories_, &QWidget::customContextMenuRequested, this, &TZvhOpenForm::showMenu);
    // A second key for the updater, beside the Ctrl+L of its menu action.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_U), this), &QShortcut::activated, this,
            &TZvhOpenForm::runDrawsync);

    receiver_ = std::make_unique<tBroadcastReceiver>(tFavorites::kChangedMessage);
    connect(receiver_.get(), &tBroadcastReceiver::Received, this,
            [this](const QString&, const QString& sender) {
                // A message from this process needs no answer, as favoritesChanged has already
                // redrawn the buttons here.
                if (sender == OwnBroadcastId())
                    return;
                FavouritesChanged();
            });

    // With no file or just one to choose from, the updater runs before the dialog is shown. If it
    // succeeds, list_ is already filled and buildTree uses it as it is.
    if (HistoryFileCount(folder_, extension_) < 2)
        RunUpdater();
    buildTree(start.historyPath, start.state);
}

TZvhOpenForm::~TZvhOpenForm() = default;

// Gives back the start values in the same "path;state" form on a cancel, and also when the dialog
// was accepted without a file, so the caller always gets a string it can split.
QString TZvhOpenForm::Run(tZvcommon& shared, const tHistoryChoice& start, QWidget* parent)
{
    TZvhOpenForm form(shared, start, parent);
    if (form.exec() == QDialog::Accepted && !form.Result().isEmpty())
        return form.Result();
    return start.historyPath + u';' + start.state;
}

// Prefers the folder of the current history, even if the file itself is gone, and takes the
// extension from the file name. Otherwise the hint, or without one the shared setting, decides
// between the two standard folders.
void TZvhOpenForm::chooseFolder(const QString& historyPath, const QString& extensionHint)
{
    const QFileInfo current(historyPath);
    // A bare file name such as "pick6.zvh" has the path ".", which would mean the working
    // directory; it is treated as no folder.
    if (!historyPath.isEmpty() && current.dir().exists() && current.path() != QStringLiteral(".")) {
        setFolder(current.absolutePath(), u'.' + current.suffix().toLower());
        return;
    }
    const bool aqd =
        extensionHint.isEmpty() ? shared_.UseAqdFiles() : extensionHint == QStringLiteral(".aqd");
    setFolder(aqd ? shared_.AqdDir() : shared_.ZvhDir(),
              aqd ? QStringLiteral(".aqd") : QStringLiteral(".zvh"));
}

// Does not touch list_, which still describes the old folder; a caller that switches folders must
// reset it, as changeFolder does.
void TZvhOpenForm::setFolder(const QString& folder, const QString& extension)
{
    // The closing slash lets the other methods form a path as folder_ + name + extension_.
    folder_ = WithSlash(folder);
    // Any extension other than ".aqd", an empty one included, becomes ".zvh".
    extension_ = extension == QStringLiteral(".aqd") ? extension : QStringLiteral(".zvh");
    setWindowTitle(QStringLiteral("Select History File - ") + ShortenPath(folder_));
    // Made anew for each folder because it is given the folder and extension. The callback
    // measures button texts in the dialog's own font.
    favMenu_ = std::make_unique<tFavMenu>(folder_, favorites_, extension_, [this](const QString& text) {
        return fontMetrics().horizontalAdvance(text);
    });
    favMenu_->SetOnChanged([this] { favoritesChanged(); });
    // A favorite click ends the dialog directly, without the check for a missing file that select
    // makes.
    favMenu_->SetOnChosen([this](const QString& chosen) {
        result_ = chosen;
        accept();
    });
}

QPushButton* TZvhOpenForm::addButton(const char* name, const QString& text, const QString& hint)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    // Otherwise Qt would make a focused button the default one, and Enter would press it instead
    // of Select.
    button->setAutoDefault(false);
    return button;
}

QMenu* TZvhOpenForm::buildMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pmCommands"));
    const auto add = [&](const char* name, const QString& text, const QString& hint, auto slot,
                         const QKeySequence& keys = {}) {
        QAction* action = menu->addAction(text, this, slot);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(hint);
        action->setShortcut(keys);
        // Adding the action to the dialog as well makes its shortcut work while the menu is
        // closed.
        addAction(action);
        return action;
    };
    add("acSelect", QStringLiteral("Select"), QString(), &TZvhOpenForm::select);
    add("acCancel", QStringLiteral("Cancel"), QStringLiteral("Click to keep the same history."),
        &QDialog::reject);
    menu->addSeparator();
    add("acAddFavorite", QStringLiteral("Add Favorite"),
        QStringLiteral("Click to add selected lotto to your favorite buttons."), &TZvhOpenForm::addFavorite);
    add("acRemoveFavorite", QStringLiteral("Remove Favorite"), QString(), &TZvhOpenForm::removeFavorite);
    add("acRemoveAll", QStringLiteral("Remove all favorites"), QString(), &TZvhOpenForm::removeAll);
    menu->addSeparator();
    QAction* one = add("acShowOneNr", QStringLiteral("Show One Number Files"), QString(),
                       &TZvhOpenForm::toggleOneNumberFiles);
    // The slot flips the shared setting and does not read the tick, so the tick must start equal
    // to the setting. Setting it here does not run the slot, which is tied to triggered and not to
    // toggled.
    one->setCheckable(true);
    one->setChecked(shared_.ShowOneNrFiles());
    QAction* dead =
        add("acShowDead", QStringLiteral("ShowDeadFiles"), QString(), &TZvhOpenForm::toggleDeadFiles);
    dead->setCheckable(true);
    dead->setChecked(shared_.ShowDeadFiles());
    add("acRefresh", QStringLiteral("Refresh"), QString(), &TZvhOpenForm::refresh);
    add("acDelete", QStringLiteral("Delete File"), QString(), &TZvhOpenForm::deleteFile,
        QKeySequence(Qt::CTRL | Qt::Key_Y));
    QAction* folder =
        add("acChangeFolder", QStringLiteral("Change Folder ..."),
            QStringLiteral("Click to change to a different history folder"), &TZvhOpenForm::changeFolder);
    folder->setVisible(!start_.portable);
    add("acDrawsync", QStringLiteral("Run Drawsync"), QString(), &TZvhOpenForm::runDrawsync,
        QKeySequence(Qt::CTRL | Qt::Key_L));
    QAction* hints = add(
        "acHints", QStringLiteral("Show Hints"), QString(), [this] { setHints(!hintsOn_); },
        QKeySequence(Qt::CTRL | Qt::Key_I));
    hints->setCheckable(true);
    // The slot flips hintsOn_ while Qt flips the tick, so both have to start out the same.
    hints->setChecked(true);
    menu->addSeparator();
    add("acExit", QStringLiteral("Exit"), QString(), &QDialog::reject);
    return menu;
}

// Fills the tree widget from list_, creating the list only when there is none; resetting list_
// beforehand therefore forces a fresh read. The names are the selection to restore, not an index,
// since a new list may number its entries differently.
void TZvhOpenForm::buildTree(const QString& selectName, const QString& selectState)
{
    if (!list_)
        list_ =
            std::make_unique<TZvhList2>(folder_, abbrev_, extension_, tZvhListOptions::FromShared(shared_));
    tree_ = std::make_unique<tHistoryTree>(*list_);
    // The names are in the order of the tree, so a search hit is a position there and needs
    // tree_->EntryAt to become a list entry.
    search_.SetNames(tree_->Names());
    search_.Clear();
    tvHistories_->clear();
    for (const auto& group : tree_->Groups()) {
        auto* groupItem = new QTreeWidgetItem(tvHistories_, {group.caption});
        for (const auto& state : group.states) {
            auto* stateItem = new QTreeWidgetItem(groupItem, {state.caption});
            for (int entry : state.entries) {
                auto* item =
                    new QTreeWidgetItem(stateItem, tree_->Columns(entry, QStringLiteral("yyyy-MM-dd")));
                // Ties the item to its list entry; selectEntry and selectedEntry read it back.
                item->setData(0, kEntryRole, entry);
                item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            }
        }
    }
    // Expanded before the columns are measured, because rows inside a closed group do not count
    // towards the width.
    tvHistories_->expandAll();
    // The widest title sets the width.
    for (int c = 0; c < tvHistories_->columnCount(); ++c)
        tvHistories_->resizeColumnToContents(c);
    // The columns, the vertical scroll bar and both frame edges, so that no column is cut off at
    // the minimum size.
    const int treeWidth = tvHistories_->header()->length() +
                          tvHistories_->verticalScrollBar()->sizeHint().width() +
                          2 * tvHistories_->frameWidth();
    tvHistories_->setMinimumWidth(treeWidth);
    tvHistories_->setMinimumHeight(360);
    lbSearch_->setText(QStringLiteral("Search: "));
    rebuildButtons();
    // If the wanted entry is not in the list, the first group becomes current. That is no file, so
    // selectedEntry then returns -1.
    const int entry = tree_->Find(selectName, selectState);
    if (entry >= 0)
        selectEntry(entry);
    else if (tvHistories_->topLevelItemCount() > 0)
        tvHistories_->setCurrentItem(tvHistories_->topLevelItem(0));
}

// Runs a change of the list while keeping the selection. Name and state are copied first, as the
// change can renumber the entries or replace list_ altogether. Without a changeList only the tree
// is built again.
void TZvhOpenForm::rebuild(const std::function<void()>& changeList)
{
    const int entry = selectedEntry();
    const QString name = entry >= 0 ? list_->Entry(entry).name : QString();
    const QString state = entry >= 0 ? list_->Entry(entry).state : QString();
    if (changeList)
        changeList();
    buildTree(name, state);
}

void TZvhOpenForm::rebuildButtons()
{
    // takeAt hands over the layout item but not its widget, so both are deleted. The stretch at
    // the end has no widget, and deleting null does nothing.
    while (QLayoutItem* item = favLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    favMenu_->RebuildButtons();
    const auto& buttons = favMenu_->Buttons();
    for (int i = 0; i < int(buttons.size()); ++i) {
        auto* button = new QPushButton(buttons[i].label, favBar_);
        button->setObjectName(QStringLiteral("btnFavorite%1").arg(i));
        button->setToolTip(buttons[i].hint);
        button->setAutoDefault(false);
        button->setMinimumWidth(buttons[i].width);
        // A shortcut of 3 gives Ctrl+3; a negative one means the button has none.
        if (buttons[i].shortcut >= 0)
            button->setShortcut(QKeySequence(Qt::CTRL | (Qt::Key_0 + buttons[i].shortcut)));
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        // The captured index stays valid because each change of the favorites replaces all the
        // buttons along with their handlers.
        connect(button, &QPushButton::clicked, this, [this, i] { favMenu_->Choose(i); });
        connect(button, &QWidget::customContextMenuRequested, this, [this, i, button](const QPoint& at) {
            QMenu menu(this);
            menu.addAction(tFavMenu::kRemoveCaption, this,
                           [this, i] { favMenu_->Remove(favMenu_->Buttons()[i].name); });
            menu.exec(button->mapToGlobal(at));
        });
        favLayout_->addWidget(button);
    }
    favLayout_->addStretch();
    favBar_->setVisible(!buttons.empty());
    // The new buttons come with their tooltips, which must be put away again while hints are off.
    if (!hintsOn_)
        setHints(false);
}

// Switching off moves each tooltip into the property "hint", and switching on copies it back.
// Widgets with an empty tooltip are skipped, so a second switching off does not overwrite the
// stored text with nothing.
void TZvhOpenForm::setHints(bool on)
{
    hintsOn_ = on;
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (!on && !widget->toolTip().isEmpty()) {
            widget->setProperty("hint", widget->toolTip());
            widget->setToolTip(QString());
        } else if (on && widget->property("hint").isValid()) {
            widget->setToolTip(widget->property("hint").toString());
        }
    }
}

// For a change made elsewhere: loads the favorites and redraws them, without saving. It differs
// from favoritesChanged, which saves a change made in this dialog, only in spelling and case, so
// take care which one is called.
void TZvhOpenForm::FavouritesChanged()
{
    favorites_.Load();
    rebuildButtons();
}

void TZvhOpenForm::favoritesChanged()
{
    favorites_.Save();
    rebuildButtons();
}

void TZvhOpenForm::selectEntry(int entry)
{
    // The role is tested for validity because an item without it reads as 0 and would pass for
    // entry 0. If nothing fits, the selection stays.
    for (QTreeWidgetItemIterator it(tvHistories_); *it; ++it)
        if ((*it)->childCount() == 0 && (*it)->data(0, kEntryRole).isValid() &&
            (*it)->data(0, kEntryRole).toInt() == entry) {
            tvHistories_->setCurrentItem(*it);
            tvHistories_->scrollToItem(*it);
            return;
        }
}

// Returns -1 when nothing is current or a group or state is, so callers must test it before using
// list_->Entry.
int TZvhOpenForm::selectedEntry() const
{
    const QTreeWidgetItem* item = tvHistories_->currentItem();
    return item && item->data(0, kEntryRole).isValid() ? item->data(0, kEntryRole).toInt() : -1;
}

// Turns key presses in the tree into the search: letters and digits extend it, Backspace shortens
// it, Space clears it, Enter selects. Handled keys return true, which also keeps the tree's own
// keyboard search from reacting. Arrows and other keys go on to the tree.
bool TZvhOpenForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != tvHistories_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl and Alt combinations are left to the shortcuts; Shift passes, so capitals can be typed.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (key->key() == Qt::Key_Backspace) {
        const int at = search_.Backspace();
        if (at >= 0)
            selectEntry(tree_->EntryAt(at));
    } else if (key->key() == Qt::Key_Space) {
        search_.Clear();
    } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (btnSelect_->isEnabled())
            select();
    } else if (!key->text().isEmpty() && key->text().front().isLetterOrNumber()) {
        typed(key->text().front());
    } else {
        return false;
    }
    lbSearch_->setText(QStringLiteral("Search: ") + search_.Text());
    return true;
}

// Without a match the selection stays where it is, while the label still shows what the search
// object holds.
void TZvhOpenForm::typed(QChar key)
{
    const int at = search_.Type(key);
    if (at >= 0)
        selectEntry(tree_->EntryAt(at));
}

void TZvhOpenForm::select()
{
    const int entry = selectedEntry();
    // With a group or state current the dialog closes with result_ empty, which Run treats like a
    // cancel.
    if (entry < 0) {
        accept();
        return;
    }
    const tZvhListEntry& e = list_->Entry(entry);
    const QString path = folder_ + e.name + extension_;
    // The file may have vanished since the list was read. The dialog then stays open for another
    // choice.
    if (!QFileInfo::exists(path)) {
        Prompts().InfoBox(kMissingFile, windowTitle());
        return;
    }
    // Folder "/h/", name "pick6", extension ".zvh" and state "TX" give "/h/pick6.zvh;TX".
    result_ = path + u';' + e.state;
    accept();
}

void TZvhOpenForm::addFavorite()
{
    const int entry = selectedEntry();
    if (entry < 0)
        return;
    const tZvhListEntry& e = list_->Entry(entry);
    favMenu_->Add(folder_ + e.name + extension_, e.title, QString(), e.state);
}

void TZvhOpenForm::removeFavorite()
{
    // The favorite is looked up by the plain file name, without folder or extension, unlike the
    // full path that addFavorite passes.
    if (const int entry = selectedEntry(); entry >= 0)
        favMenu_->Remove(list_->Entry(entry).name);
}

void TZvhOpenForm::removeAll()
{
    favMenu_->RemoveAll();
}

void TZvhOpenForm::toggleOneNumberFiles()
{
    // The setting must change before the rebuild, because FromShared reads the new list options
    // from it.
    shared_.SetShowOneNrFiles(!shared_.ShowOneNrFiles());
    rebuild([this] { list_->SetOptions(tZvhListOptions::FromShared(shared_)); });
}

void TZvhOpenForm::toggleDeadFiles()
{
    shared_.SetShowDeadFiles(!shared_.ShowDeadFiles());
    rebuild([this] { list_->SetOptions(tZvhListOptions::FromShared(shared_)); });
}

void TZvhOpenForm::refresh()
{
    rebuild([this] { list_->Rebuild(); });
}

// Moves the file to the trash and selects the entry that followed it. If the move fails, the list,
// the favorites and the selection are left alone.
void TZvhOpenForm::deleteFile()
{
    const int entry = selectedEntry();
    if (entry < 0)
        return;
    const QString name = list_->Entry(entry).name;
    if (!RecycleFile(folder_ + name + extension_))
        return;
    // A favorite for the removed file would lead nowhere, so it goes too.
    if (favorites_.Find(name) >= 0)
        favMenu_->Remove(name);
    // Looked up before the list is read again, since entry and tree_ belong to the old numbering.
    // With no following entry both names are empty.
    const int next = tree_->NextAfter(entry);
    const QString nextName = next >= 0 ? list_->Entry(next).name : QString();
    const QString nextState = next >= 0 ? list_->Entry(next).state : QString();
    list_->Rebuild();
    buildTree(nextName, nextState);
}

void TZvhOpenForm::changeFolder()
{
    const QString chosen =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Change History File folder"), folder_,
                                          QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty() || WithSlash(chosen) == folder_)
        return;
    // A single .aqd file is enough to make the whole folder count as .aqd; .zvh files in it are
    // then not listed.
    const bool aqd = HistoryFileCount(chosen, QStringLiteral(".aqd")) > 0;
    setFolder(chosen, aqd ? QStringLiteral(".aqd") : QStringLiteral(".zvh"));
    // Makes buildTree read the new folder. Nothing may use list_ between these two lines.
    list_.reset();
    buildTree(QString(), QString());
}

// Starts the updater on folder_ and waits for it to end; true only when it ran through and its
// favorites were taken over. False covers a missing program, a failed start and a wait the user
// gave up.
bool TZvhOpenForm::RunUpdater()
{
    if (!UpdaterRun::IsInstalled(start_.updaterPath)) {
        bool unused = false;
        if (Prompts().AskWithCheckBox(UpdaterRun::kMissingTitle, UpdaterRun::MissingText(start_.updaterPath),
                                      QString(), tPromptIcon::Warning, pbOK, pbOK | pbCancel, QString(),
                                      unused) == pbOK)
            OpenUrl(QUrl(QStringLiteral("https://www.zentavo.com/drawsync")));
        return false;
    }
    Log("Starting %s %s", qUtf8Printable(start_.updaterPath), qUtf8Printable(folder_));
    // A detached process gives no signal when it ends, hence the polling by program name below.
    if (!QProcess::startDetached(start_.updaterPath, {folder_}))
        return false;
    tUpdaterWait wait;
    // This inner loop keeps the windows responsive during the wait. The handler captures the
    // locals by reference, which is sound as they outlive loop.exec.
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        switch (wait.Check(AnyProcessRunning(UpdaterRun::kProgramNames))) {
        case tUpdaterWait::esWait:
            return;
        case tUpdaterWait::esDone:
            loop.exit(0);
            return;
        case tUpdaterWait::esAsk:
            bool unused = false;
            // The prompt runs an event loop of its own, in which further ticks would open more
            // prompts on top of it.
            poll.stop();
            if (Prompts().AskWithCheckBox(UpdaterRun::kHungTitle, UpdaterRun::HungText(), QString(),
                                          tPromptIcon::Warning, pbRetry, pbRetry | pbCancel, QString(),
                                          unused) == pbRetry) {
                wait.Retry();
                poll.start();
                return;
            }
            Log("%s", qUtf8Printable(UpdaterRun::kHungLog));
            loop.exit(1);
        }
    });
    poll.start(UpdaterRun::kPollMs);
    // A nonzero code means the user chose not to go on waiting; the application is then told to
    // end with code 1 and the dialog is dismissed.
    if (loop.exec() != 0) {
        QCoreApplication::exit(1);
        reject();
        return false;
    }
    takeOverUpdaterFavorites();
    return true;
}

// Reads the list again, as the updater may have changed the files, and matches the favorite names
// in its settings file against it. tree_ was made from the old list, so buildTree has to follow,
// as it does after both calls of RunUpdater. Without a settings file only the list is renewed.
void TZvhOpenForm::takeOverUpdaterFavorites()
{
    list_.reset();
    list_ = std::make_unique<TZvhList2>(folder_, abbrev_, extension_, tZvhListOptions::FromShared(shared_));
    QFile settings(folder_ + UpdaterRun::kSettingsName);
    if (!settings.open(QIODevice::ReadOnly))
        return;
    const QStringList names = UpdaterRun::FavoriteNames(QString::fromUtf8(settings.readAll()));
    // Saved only when at least one favorite was taken over.
    if (UpdaterRun::TakeOverFavorites(names, *list_, favorites_) > 0)
        favorites_.Save();
}

void TZvhOpenForm::runDrawsync()
{
    // The tree is built again even when the updater did not run, which costs a redraw but keeps
    // the selection.
    rebuild([this] { RunUpdater(); });
}

void TZvhOpenForm::showMenu(const QPoint& at)
{
    // The tree reports the position relative to its viewport, below the header, so the viewport
    // has to do the mapping.
    menu_->popup(tvHistories_->viewport()->mapToGlobal(at));
}
