/*
 * Arranges the entries of a list by group and state and answers lookups in that order. It holds
 * only indexes into the borrowed list, so the list has to outlive the tree and a changed list
 * needs a new one.
 */
#include "history/uHistoryTree.h"

#include "history/uZvhList2.h"

#include <QDate>
#include <QFileInfo>

#include <algorithm>

tHistoryTree::tHistoryTree(const TZvhList2& list) : list_(list)
{
    for (int i = 0; i < list.Count(); ++i) {
        // Only the last group and state are compared, so entries that belong together must be
        // neighbours in the list, or a caption appears twice.
        if (groups_.empty() || groups_.back().caption != list.Group(i))
            groups_.push_back({list.Group(i), {}});
        auto& states = groups_.back().states;
        if (states.empty() || states.back().caption != list.StateCaption(i))
            states.push_back({list.StateCaption(i), {}});
        states.back().entries.push_back(i);
    }
    for (const tGroup& group : groups_)
        for (const tState& state : group.states)
            order_.insert(order_.end(), state.entries.begin(), state.entries.end());
}

QStringList tHistoryTree::Columns(int entry, const QString& dateFormat) const
{
    const tZvhListEntry& e = list_.Entry(entry);
    const QString title =
        e.kind == tZvhListEntry::ekPartnerCopy ? e.code.toUpper() + u' ' + e.title : e.title;
    // Day 1 is 31 December 1899; zero or less leaves the column empty.
    const QString last =
        e.lastDate > 0 ? QDate(1899, 12, 30).addDays(e.lastDate).toString(dateFormat) : QString();
    return {title, e.name, QString::number(e.drawings), last};
}

QStringList tHistoryTree::Names() const
{
    QStringList names;
    for (int entry : order_)
        names << list_.Entry(entry).name;
    return names;
}

int tHistoryTree::Find(const QString& name, const QString& state) const
{
    const QString base = QFileInfo(name).completeBaseName().toLower();
    int first = -1;
    for (int entry : order_) {
        const tZvhListEntry& e = list_.Entry(entry);
        if (e.name != base)
            continue;
        if (e.state.compare(state, Qt::CaseInsensitive) == 0)
            return entry;
        // Remembered as the fallback when no entry of that name has the wanted state.
        if (first < 0)
            first = entry;
    }
    return first;
}

int tHistoryTree::NextAfter(int entry) const
{
    const auto at = std::find(order_.begin(), order_.end(), entry);
    if (at == order_.end())
        return -1;
    // In the order 4, 7, 2 the neighbour of 7 is 2, and that of the last entry, 2, is 7.
    if (at + 1 != order_.end())
        return *(at + 1);
    return at == order_.begin() ? -1 : *(at - 1);
}
