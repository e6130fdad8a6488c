#pragma once

#include <QString>
#include <QStringList>

// The incremental search of the history dialog over the file names in tree order.
class tHistorySearch
{
public:
    explicit tHistorySearch(QStringList names = {}) : names_(std::move(names)) {}

    void SetNames(QStringList names) { names_ = std::move(names); }
    QString Text() const { return text_; }

    // Extends the text with the key (lower case; a "0" goes before a digit 2-9
    // that follows a letter, as in the pick size of "ny0659"); when nothing matches the search restarts with
    // the key alone, and when that fails too the text is cleared. Returns the index of the first name
    // starting with the text, -1 for none.
    int Type(QChar key);
    // Removes the last typed character; returns the match of what is left.
    int Backspace();
    void Clear() { text_.clear(); }

private:
    static QString extended(const QString& text, QChar key);
    int match(const QString& text) const;

    QStringList names_;
    QString text_;
};
