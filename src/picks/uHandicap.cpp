/*
 * Counts how many of a wheel's tickets use each position, pair and triple of positions, and words
 * the results for a grid. The tHandicap constructor fills three tables in one pass over the
 * tickets and then sorts them by use. Counting has to end before that sort, since both counting
 * methods find their entry through key order. The text functions unpack an entry's key with
 * KeyPositions.
 */
#include "picks/uHandicap.h"

#include "engine/BaseWheel.h"
#include "picks/uPickNumbers.h"

#include <QStringList>

#include <algorithm>
#include <array>

// Adds room for 100 entries once the table is full. The reserve can move the entries, so iterators
// taken before a call may no longer be valid.
void tDataRay::grow()
{
    if (entries_.size() == entries_.capacity())
        entries_.reserve(entries_.size() + kGrowStep);
}

void tDataRay::CountAt(quint32 key)
{
    // Key 0 has no slot: key - 1 would wrap to a huge index.
    if (key == 0)
        return;
    // Fills the gap up to key with zero counts, so that entry i holds key i + 1. If the first key
    // is 5, keys 1 to 4 are added with count 0 and stay in the table as unused positions.
    while (entries_.size() < key) {
        grow();
        entries_.push_back({quint32(entries_.size() + 1), 0});
    }
    ++entries_[key - 1].count;
}

void tDataRay::CountSorted(quint32 key)
{
    auto at = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const tDataEntry& entry, quint32 k) { return entry.key < k; });
    if (at == entries_.end() || at->key != key) {
        // The index outlives the reallocation that grow may cause; the iterator would not.
        const auto index = at - entries_.begin();
        grow();
        at = entries_.insert(entries_.begin() + index, {key, 0});
    }
    ++at->count;
}

void tDataRay::SortByUse()
{
    std::sort(entries_.begin(), entries_.end(), [](const tDataEntry& a, const tDataEntry& b) {
        // Breaking ties by key gives a fixed order, which std::sort alone does not promise for
        // equal counts.
        return a.count != b.count ? a.count > b.count : a.key < b.key;
    });
    entries_.shrink_to_fit();
}

tHandicap::tHandicap(const tBaseWheel& wheel)
{
    // Keeps the loops below inside the 25-byte ticket buffer.
    const int pick = std::min(wheel.PickAll(), 25);
    std::array<uint8_t, 25> ticket{};
    for (int j = 1; j <= wheel.Combinations(); ++j) {
        wheel.Combination(j, ticket.data());
        // Index order a < b < c visits each combination once: a ticket of 6 adds 6 singles, 15
        // pairs and 20 triples. Keys depend on order, so a pair collects in one entry only while
        // tickets list their positions in the same order.
        for (int a = 0; a < pick; ++a) {
            singles_.CountAt(ticket[a]);
            for (int b = a + 1; b < pick; ++b) {
                pairs_.CountSorted(PairKey(ticket[a], ticket[b]));
                for (int c = b + 1; c < pick; ++c)
                    triples_.CountSorted(TripleKey(ticket[a], ticket[b], ticket[c]));
            }
        }
    }
    for (tDataRay* table : {&singles_, &pairs_, &triples_})
        table->SortByUse();
}

const tDataRay& tHandicap::Table(tUsage usage) const
{
    switch (usage) {
    case tUsage::Singles:
        return singles_;
    case tUsage::Pairs:
        return pairs_;
    case tUsage::Triples:
        break;
    }
    return triples_;
}

// Undoes PairKey and TripleKey, one byte per position. Pair 3, 7 has key 775: 775 >> 8 is 3 and
// the low byte is 7. Triple 1, 2, 3 has key 66051.
std::vector<int> KeyPositions(quint32 key, tUsage usage)
{
    switch (usage) {
    case tUsage::Singles:
        return {int(key)};
    case tUsage::Pairs:
        return {int(key >> 8), int(key & 0xFF)};
    case tUsage::Triples:
        break;
    }
    return {int(key >> 16), int((key >> 8) & 0xFF), int(key & 0xFF)};
}

QString tHandicap::Title(tUsage usage)
{
    switch (usage) {
    case tUsage::Singles:
        return QStringLiteral("Best Position");
    case tUsage::Pairs:
        return QStringLiteral("Best Pairs");
    case tUsage::Triples:
        break;
    }
    return QStringLiteral("Best Triples");
}

QString tHandicap::HeaderHint(tUsage usage)
{
    static const QString drag = QStringLiteral(
        "In the lettered boxes in the Enter Your Numbers form, Left click and hold any number "
        "you want to move to a specific position, then drag it to where you want it to be. The "
        "number that was in that box will switch positions with the number when you drop it.");
    QString text;
    switch (usage) {
    case tUsage::Singles:
        text = QStringLiteral(
            "This column shows how many times each Number position is used in the wheel so you "
            "can put your best numbers in positons that are used the most.");
        break;
    case tUsage::Pairs:
        text = QStringLiteral(
            "This column shows how many times each number position pairs with each other number "
            "position in the wheel. This allows you to put your best pairs of numbers in "
            "positions that appear together most often.");
        break;
    case tUsage::Triples:
        text =
            QStringLiteral("This column shows how many times each set of three number posiitons are used "
                           "together so you can put your best triples (i.e. birthday numbers) in positions "
                           "that appear together most often.");
        break;
    }
    return text + QStringLiteral("\n\n") + drag;
}

QString tHandicap::PositionsText(quint32 key, tUsage usage)
{
    QStringList letters;
    for (int pos : KeyPositions(key, usage))
        letters << PositionLetter(pos);
    return letters.join(u'-');
}

QString tHandicap::UsedText(const tDataEntry& entry)
{
    return QString::number(entry.count) + u' ';
}

QString tHandicap::RowHint(const tDataEntry& entry, tUsage usage)
{
    QStringList letters;
    for (int pos : KeyPositions(entry.key, usage))
        letters << PositionLetter(pos);
    QString boxes = letters.join(QStringLiteral(", "));
    // Turns the last comma into "and", so three letters read "x, y and z". A single has no comma
    // and stays as it is.
    const qsizetype lastComma = boxes.lastIndexOf(QStringLiteral(", "));
    if (lastComma >= 0)
        boxes.replace(lastComma, 2, QStringLiteral(" and "));
    const QString plural = entry.count == 1 ? QString() : QStringLiteral("s");
    if (usage == tUsage::Singles)
        return QStringLiteral("Box %1 is used %2 time%3.").arg(boxes).arg(entry.count).arg(plural);
    return QStringLiteral("Boxes %1 are used together %2 time%3.").arg(boxes).arg(entry.count).arg(plural);
}
