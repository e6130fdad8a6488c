/*
 * Turns the favourites line of the shared settings into entries and back, and derives the row of
 * buttons from them. An entry stays one string: its fields are cut out by searching for the
 * separators, and a changed field means writing the whole entry anew. tFavMenu edits a borrowed
 * tFavorites, has it saved and reloaded, lays the buttons out again and then calls back. Right
 * after that layout button i stands for entry i; later edits made directly on tFavorites leave the
 * buttons as they were until the next RebuildButtons.
 */
#include "history/uFavorites.h"

#include "history/uZvcommon.h"
#include "platform/uBroadcast.h"
#include "platform/uFileLookup.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"
#include "storage/uLog.h"

#include <QFileInfo>

namespace {

constexpr int kAverageCharWidth = 7;

// The text between the first open and the close after it.
QString between(const QString& text, const QString& open, const QString& close)
{
    const qsizetype start = text.indexOf(open);
    if (start < 0)
        return {};
    const qsizetype from = start + open.size();
    const qsizetype end = text.indexOf(close, from);
    return end < 0 ? QString() : text.mid(from, end - from);
}

// The vertical bar stands for the double quote in the stored list.
QString withoutBars(const QString& field)
{
    // A bar left in a field would come back from storage as a double quote, so "a|b" is kept as
    // "a/b".
    return QString(field).replace(u'|', u'/').trimmed();
}

bool needsQuotes(const QString& entry)
{
    // Unquoted, an empty entry at the end of the list would vanish on reading, because
    // splitCommaText stops after the last comma.
    if (entry.isEmpty())
        return true;
    for (const QChar c : entry)
        if (c <= u' ' || c == u',' || c == u'"')
            return true;
    return false;
}

QString quotedEntry(const QString& entry)
{
    // Inner quotes are doubled so that readQuoted can tell them from the closing one: a"b becomes
    // "a""b".
    return u'"' + QString(entry).replace(QLatin1String("\""), QLatin1String("\"\"")) + u'"';
}

bool isBlank(const QString& text, qsizetype i)
{
    // The bounds test comes first, so the skipping loops may run up to the end of the text and
    // stop there.
    return i < text.size() && text.at(i) <= u' ';
}

// A quoted entry starting at i; i moves past its closing quote.
QString readQuoted(const QString& text, qsizetype& i)
{
    QString entry;
    for (++i; i < text.size(); ++i) {
        if (text.at(i) != u'"') {
            entry += text.at(i);
            continue;
        }
        // Two quotes in a row stand for one quote of the entry; a single one closes it. Without a
        // closing quote the entry runs to the end of the text.
        if (i + 1 < text.size() && text.at(i + 1) == u'"') {
            entry += u'"';
            ++i;
            continue;
        }
        ++i;
        break;
    }
    return entry;
}

// Entries end at a comma or a blank outside quotes.
QStringList splitCommaText(const QString& text)
{
    QStringList entries;
    qsizetype i = 0;
    while (isBlank(text, i))
        ++i;
    // The comma is optional after a blank: "a b" gives two entries just as "a,b" does, while
    // "a,,b" gives a, an empty entry and b.
    while (i < text.size()) {
        if (text.at(i) == u'"') {
            entries << readQuoted(text, i);
        } else {
            const qsizetype start = i;
            while (i < text.size() && text.at(i) > u' ' && text.at(i) != u',')
                ++i;
            entries << text.mid(start, i - start);
        }
        while (isBlank(text, i))
            ++i;
        if (i < text.size() && text.at(i) == u',')
            ++i;
        while (isBlank(text, i))
            ++i;
    }
    return entries;
}

// Shared by all tFavorites objects of the process; it only numbers the log lines.
int broadcastsSent = 0;

} // namespace

tFavorites::tFavorites(tZvcommon& shared) : shared_(shared)
{
    Load();
}

// shared_ is bound to the object that owned_ holds, so owned_ has to stay declared before shared_
// in the class.
tFavorites::tFavorites(const tSharedPlaces& places)
    : owned_(std::make_unique<tZvcommon>(false, places)), shared_(*owned_)
{
    Load();
}

// Defined here because the header only forward-declares tZvcommon, and the unique_ptr needs the
// complete type to delete it.
tFavorites::~tFavorites() = default;

// Replaces the entries in memory, so edits that were not saved are lost. Blank entries are
// skipped.
void tFavorites::Load()
{
    entries_.clear();
    for (const QString& entry : FromStoredText(shared_.Favorites()))
        if (!entry.trimmed().isEmpty())
            entries_ << entry.trimmed();
}

bool tFavorites::Save()
{
    // Written before the broadcast, since the receivers answer it by reading the list again. The
    // return value speaks for the write alone; a failed broadcast shows only as #0 in the log.
    const bool written = shared_.SetFavorites(StoredText(entries_));
    Load();
    const int number = Broadcast(kChangedMessage) ? ++broadcastsSent : 0;
    Log("Favorites.Save - FavoritesChanged message broadcast (#%d)", number);
    return written;
}

QString tFavorites::EntryText(const QString& name, const QString& label, const QString& title,
                              const QString& state)
{
    // The four texts go in with one arg call, so a "%1" inside a title is not taken for a
    // placeholder. NY6, ny lotto, New York Lotto, NY become "ny6 [NY LOTTO]<New York Lotto>{ny}".
    return QStringLiteral("%1 [%2]<%3>{%4}")
        .arg(withoutBars(name).toLower(), withoutBars(label).toUpper(), withoutBars(title),
             withoutBars(state).toLower());
}

QString tFavorites::StoredText(const QStringList& entries)
{
    QStringList parts;
    for (const QString& entry : entries)
        parts << (needsQuotes(entry) ? quotedEntry(entry) : entry);
    // The quotes turn into bars last, after quoting has added its own: an entry with a blank is
    // stored as |ny6 [NY6]<New York>{ny}|.
    return parts.join(u',').replace(u'"', u'|');
}

QStringList tFavorites::FromStoredText(const QString& text)
{
    return splitCommaText(QString(text).replace(u'|', u'"'));
}

QString tFavorites::Name(int i) const
{
    // The getters need a valid index, unlike the setters and Remove, which ignore a bad one.
    const QString& entry = entries_.at(i);
    const qsizetype bracket = entry.indexOf(QLatin1String(" ["));
    return bracket < 0 ? entry : entry.left(bracket);
}

QString tFavorites::Label(int i) const
{
    return between(entries_.at(i), QStringLiteral(" ["), QStringLiteral("]<"));
}

QString tFavorites::Title(int i) const
{
    return between(entries_.at(i), QStringLiteral("]<"), QStringLiteral(">{"));
}

QString tFavorites::State(int i) const
{
    const QString& entry = entries_.at(i);
    const qsizetype open = entry.indexOf(QLatin1String(">{"));
    // A missing brace gives -1, which the test below catches as close < open. In "ny6
    // [NY6]<NY>{ny}" open is 12 and close 16, so two characters from 14 on are taken: "ny".
    const qsizetype close = entry.lastIndexOf(u'}');
    return open < 0 || close < open ? QString() : entry.mid(open + 2, close - open - 2);
}

int tFavorites::Find(const QString& name) const
{
    // The added " [" keeps "ny6" from matching "ny60 [...". The comparison minds case and relies
    // on the lower-case names that EntryText writes.
    const QString start = name.trimmed().toLower() + QLatin1String(" [");
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_[i].startsWith(start))
            return i;
    return -1;
}

// Changes the list in memory only, until Save. For a name already there the given label, title and
// state are dropped.
int tFavorites::Add(const QString& name, const QString& label, const QString& title, const QString& state)
{
    const int found = Find(name);
    if (found >= 0)
        return found;
    entries_ << EntryText(name, label, title, state);
    return int(entries_.size()) - 1;
}

bool tFavorites::Remove(const QString& name)
{
    const int found = Find(name);
    if (found < 0)
        return false;
    Remove(found);
    return true;
}

void tFavorites::Remove(int i)
{
    if (isIndex(i))
        entries_.removeAt(i);
}

bool tFavorites::isIndex(int i) const
{
    return i >= 0 && i < entries_.size();
}

void tFavorites::SetLabel(int i, const QString& label)
{
    if (isIndex(i))
        entries_[i] = EntryText(Name(i), label, Title(i), State(i));
}

void tFavorites::SetTitle(int i, const QString& title)
{
    if (isIndex(i))
        entries_[i] = EntryText(Name(i), Label(i), title, State(i));
}

void tFavorites::SetState(int i, const QString& state)
{
    if (isIndex(i))
        entries_[i] = EntryText(Name(i), Label(i), Title(i), state);
}

// Keeps a reference to favorites, which has to outlive the menu. Without textWidth each character
// counts 7, so "NY6" measures 21.
tFavMenu::tFavMenu(const QString& historyFolder, tFavorites& favorites, const QString& extension,
                   tTextWidth textWidth)
    : folder_(IncludeBackslash(historyFolder)), favorites_(favorites), extension_(extension),
      textWidth_(textWidth ? std::move(textWidth)
                           : [](const QString& text) { return int(text.size()) * kAverageCharWidth; })
{
    RebuildButtons();
}

QString tFavMenu::historyPath(const QString& name) const
{
    const QString file = name + extension_;
    // Favourite names are in lower case while the file on disk may be spelled otherwise. With no
    // match the plain path still serves the file test and the message in Add.
    const QString found = FindFileNoCase(folder_, file);
    return found.isEmpty() ? folder_ + file : found;
}

bool tFavMenu::fileExists(const QString& name) const
{
    return QFileInfo(historyPath(name)).isFile();
}

void tFavMenu::RebuildButtons()
{
    // Without a folder no file can be tested, so nothing is dropped. The loop runs downwards
    // because a removal shifts the entries behind it. The removals reach the shared settings only
    // with the next Save.
    if (!folder_.isEmpty())
        for (int i = favorites_.Count() - 1; i >= 0; --i)
            if (!fileExists(favorites_.Name(i)))
                favorites_.Remove(i);
    buttons_.clear();
    int left = kFirstLeft;
    for (int i = 0; i < favorites_.Count(); ++i) {
        tFavButton button;
        button.name = favorites_.Name(i);
        button.label = favorites_.Label(i);
        button.title = favorites_.Title(i);
        button.state = favorites_.State(i);
        // Follows the digit row of the keyboard: button 0 gets 1, button 8 gets 9, button 9 gets
        // 0, and later ones get none.
        button.shortcut = i < kShortcutButtons ? (i + 1) % 10 : -1;
        const QString shortcut =
            button.shortcut < 0 ? QString() : QStringLiteral(" (Ctrl+%1)").arg(button.shortcut);
        button.hint = QStringLiteral("Click to select ") + button.title + shortcut +
                      QStringLiteral(". Right click to remove this favorite or change the label.");
        // With the fallback width "NY6" at 10 is 21 + 18 = 39 wide, so the next button starts at
        // 49.
        button.left = left;
        button.width = textWidth_(button.label) + kLabelPadding;
        left += button.width;
        buttons_.push_back(button);
    }
    if (down_ >= int(buttons_.size()))
        down_ = -1;
}

void tFavMenu::changed()
{
    // Save reloads the entries, so the buttons are built after it, and the callback comes last to
    // find the new row.
    favorites_.Save();
    RebuildButtons();
    if (onChanged_)
        onChanged_();
}

bool tFavMenu::Add(const QString& path, const QString& title, const QString& label, const QString& state)
{
    // Has to happen before fileExists, which looks in folder_. Once a folder is set, only the base
    // name of path counts.
    if (folder_.isEmpty())
        folder_ = FolderOf(path);
    const QString name = QFileInfo(path).completeBaseName().toLower();
    if (!fileExists(name)) {
        InfoBox(
            QStringLiteral("File %1 does not exist and therefore cannot be added.").arg(historyPath(name)));
        return false;
    }
    const QString shownLabel = label.trimmed().isEmpty() ? name.toUpper() : label;
    const int found = favorites_.Find(name);
    if (found < 0) {
        favorites_.Add(name, shownLabel, title, state);
        Log("tFavMenu.favorites.add(%s,%s,%s,%s)", qUtf8Printable(name), qUtf8Printable(shownLabel),
            qUtf8Printable(title), qUtf8Printable(state));
    } else if (favorites_.State(found) != state.trimmed().toLower()) {
        // The same name under another state takes over the new state and title but keeps its old
        // label. The old state is read first, for the log.
        const QString was = favorites_.State(found);
        favorites_.SetState(found, state);
        favorites_.SetTitle(found, title);
        Log("tFavMenu.favorites(%s,%s,%s,%s) changed state from %s.", qUtf8Printable(name),
            qUtf8Printable(shownLabel), qUtf8Printable(title), qUtf8Printable(state), qUtf8Printable(was));
    } else {
        InfoBox(QStringLiteral("File %1 is already a Favorite.").arg(name));
        return false;
    }
    changed();
    return true;
}

bool tFavMenu::Remove(const QString& name)
{
    if (!favorites_.Remove(name)) {
        InfoBox(QStringLiteral("File %1 is not a favorite so can't be removed.").arg(name));
        return false;
    }
    changed();
    return true;
}

void tFavMenu::RemoveAll()
{
    favorites_.Clear();
    changed();
}

bool tFavMenu::Relabel(int button, const QString& answer)
{
    if (button < 0 || button >= int(buttons_.size()) || answer.trimmed().isEmpty())
        return false;
    // Looked up by name because the list may have changed since the buttons were built; SetLabel
    // ignores the -1 of a name that is gone.
    favorites_.SetLabel(favorites_.Find(buttons_[button].name), answer.trimmed());
    changed();
    return true;
}

QString tFavMenu::Choose(int button)
{
    if (button < 0 || button >= int(buttons_.size()))
        return {};
    down_ = button;
    // Built before the callback, which may rebuild the buttons.
    const QString chosen = historyPath(buttons_[button].name) + u';' + buttons_[button].state;
    if (onChosen_)
        onChosen_(chosen);
    return chosen;
}
