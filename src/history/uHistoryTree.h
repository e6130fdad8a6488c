#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class TZvhList2;

// The rows of the history dialog's tree: group ("USA" / "INTERNATIONAL"),
// state or country, and one row per catalogue entry, in catalogue order.
class tHistoryTree
{
public:
    struct tState
    {
        QString caption;
        std::vector<int> entries; // catalogue indexes
    };
    struct tGroup
    {
        QString caption;
        std::vector<tState> states;
    };

    static inline const QStringList kColumns = {QStringLiteral("Lottery"), QStringLiteral("Filename"),
                                                QStringLiteral("Drawings"), QStringLiteral("Last Draw")};

    explicit tHistoryTree(const TZvhList2& list);

    const std::vector<tGroup>& Groups() const { return groups_; }
    // The entry's four column texts; dateFormat in Qt's format letters.
    QStringList Columns(int entry, const QString& dateFormat) const;
    // The file names of the entries in tree order, for the search.
    QStringList Names() const;
    // The entry in tree order at the position of the search's names.
    int EntryAt(int position) const { return order_.at(position); }
    // The entry of the history name whose state matches, else the first of that name; -1 for none.
    int Find(const QString& name, const QString& state) const;
    // The entry shown after this one once it is gone: the next in tree order, else the one before; -1 for
    // none.
    int NextAfter(int entry) const;

private:
    const TZvhList2& list_;
    std::vector<tGroup> groups_;
    std::vector<int> order_;
};
