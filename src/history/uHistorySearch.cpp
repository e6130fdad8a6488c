/*
 * Finds a history name while the user types, keeping the typed text between calls.
 */
#include "history/uHistorySearch.h"

QString tHistorySearch::extended(const QString& text, QChar key)
{
    // Typing n, y, 6 searches for "ny06"; 0 and 1 go in as typed, so "ny10" can be entered too.
    const bool padDigit = key >= u'2' && key <= u'9' && !text.isEmpty() && text.back().isLetter();
    return text + (padDigit ? QStringLiteral("0") : QString()) + key;
}

int tHistorySearch::match(const QString& text) const
{
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

int tHistorySearch::Type(QChar key)
{
    key = key.toLower();
    if (!key.isLetterOrNumber())
        return -1;
    for (const QString& candidate : {extended(text_, key), QString(key)}) {
        const int found = match(candidate);
        if (found >= 0) {
            text_ = candidate;
            return found;
        }
    }
    text_.clear();
    return -1;
}

int tHistorySearch::Backspace()
{
    // Chopping an empty text is harmless and gives -1.
    text_.chop(1);
    return match(text_);
}
