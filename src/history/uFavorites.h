#pragma once

#include "history/uSharedPlaces.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class tZvcommon;

// The favourite histories, kept in the shared settings as one line per entry:
// "name [LABEL]<title>{state}" (name and state in lower case, label in upper case).
class tFavorites
{
public:
    static inline const QString kChangedMessage = QStringLiteral("ZentavoFavoritesChanged");

    // Borrows the shared settings.
    explicit tFavorites(tZvcommon& shared);
    // Owns shared settings of its own.
    explicit tFavorites(const tSharedPlaces& places = tSharedPlaces::FromPlatform());
    ~tFavorites();
    tFavorites(const tFavorites&) = delete;
    tFavorites& operator=(const tFavorites&) = delete;

    // Reads the list from the shared settings again.
    void Load();
    // Writes the list, reads it back and tells the family's programs; false when it could not be written.
    bool Save();

    int Count() const { return int(entries_.size()); }
    QString Entry(int i) const { return entries_.at(i); }
    QString Name(int i) const;
    QString Label(int i) const;
    QString Title(int i) const;
    QString State(int i) const;

    // The entry of the history name (without regard to case), or -1.
    int Find(const QString& name) const;
    // Adds the entry unless the name is there already; returns the name's index.
    int Add(const QString& name, const QString& label, const QString& title, const QString& state);
    bool Remove(const QString& name);
    void Remove(int i);
    void Clear() { entries_.clear(); }
    void SetLabel(int i, const QString& label);
    void SetTitle(int i, const QString& title);
    void SetState(int i, const QString& state);

    static QString EntryText(const QString& name, const QString& label, const QString& title,
                             const QString& state);
    // The list as stored: comma-separated, entries with blanks, commas or quotes
    // quoted, and then every double quote turned into a vertical bar.
    static QString StoredText(const QStringList& entries);
    static QStringList FromStoredText(const QString& text);

private:
    bool isIndex(int i) const;

    std::unique_ptr<tZvcommon> owned_;
    tZvcommon& shared_;
    QStringList entries_;
};

// One favourite button: its entry, where it sits and its hint.
struct tFavButton
{
    QString name;
    QString label;
    QString title;
    QString state;
    QString hint;
    int shortcut = -1; // the digit of Ctrl+digit, -1 for none
    int left = 0;
    int width = 0;
};

// The row of favourite buttons of the history dialog, without the widgets:
// the buttons' places and hints, and the rules for adding, removing and
// relabelling favourites. The dialog draws the buttons and asks the questions.
class tFavMenu
{
public:
    static constexpr int kFirstLeft = 10;
    static constexpr int kLabelPadding = 18;
    static constexpr int kShortcutButtons = 10;
    static inline const QString kRemoveCaption = QStringLiteral("Remove Favorite");
    static inline const QString kRelabelCaption = QStringLiteral("Change Name on Button");
    static inline const QString kRelabelTitle = QStringLiteral("Change Favorite Caption");
    static inline const QString kRelabelPrompt = QStringLiteral("New Favorite Caption");

    using tTextWidth = std::function<int(const QString&)>;

    // folder may be empty: the first favourite added then sets it.
    tFavMenu(const QString& historyFolder, tFavorites& favorites, const QString& extension,
             tTextWidth textWidth = {});

    QString Folder() const { return folder_; }
    // Called after every change of the list, and with "path;state" when a button is chosen.
    void SetOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }
    void SetOnChosen(std::function<void(const QString&)> onChosen) { onChosen_ = std::move(onChosen); }

    // Drops favourites whose file is gone, then lays out one button per favourite.
    void RebuildButtons();
    const std::vector<tFavButton>& Buttons() const { return buttons_; }
    // The button that is down, -1 for none.
    int DownButton() const { return down_; }

    // True when the list changed. Both show an information box (Prompts)
    // when they refuse: a missing file, a name already there, a name not there.
    bool Add(const QString& path, const QString& title, const QString& label, const QString& state);
    bool Remove(const QString& name);
    void RemoveAll();
    // Stores a non-empty answer to the relabel question as the button's label.
    bool Relabel(int button, const QString& answer);
    // Puts the button down and reports "full path;state"; empty for no such button.
    QString Choose(int button);

private:
    QString historyPath(const QString& name) const;
    bool fileExists(const QString& name) const;
    void changed();

    QString folder_;
    tFavorites& favorites_;
    QString extension_;
    tTextWidth textWidth_;
    std::vector<tFavButton> buttons_;
    int down_ = -1;
    std::function<void()> onChanged_;
    std::function<void(const QString&)> onChosen_;
};
