#pragma once

#include <QString>

#include <vector>

class tBaseWheel;

// One usage entry: a position key and how many tickets hold it.
struct tDataEntry
{
    quint32 key = 0;
    quint16 count = 0;

    friend bool operator==(const tDataEntry&, const tDataEntry&) = default;
};

// A usage table. Pairs and triples stay sorted by key while counting.
class tDataRay
{
public:
    static constexpr int kGrowStep = 100;

    // Counts key in the singles table, indexed by position (key 1..).
    void CountAt(quint32 key);
    // Counts key in a key-sorted table, inserting it in its place when new.
    void CountSorted(quint32 key);
    // Highest use count first, ties by the smaller key.
    void SortByUse();

    int Count() const { return int(entries_.size()); }
    const std::vector<tDataEntry>& Entries() const { return entries_; }

private:
    void grow();

    std::vector<tDataEntry> entries_;
};

// Keys of a pair a, b and a triple a, b, c of positions.
constexpr quint32 PairKey(int a, int b)
{
    return quint32(a) * 256 + quint32(b);
}
constexpr quint32 TripleKey(int a, int b, int c)
{
    return quint32(a) * 65536 + quint32(b) * 256 + quint32(c);
}

enum class tUsage
{
    Singles,
    Pairs,
    Triples,
};

// Which positions, pairs and triples of positions the wheel's tickets use
// most, each table sorted by use.
class tHandicap
{
public:
    static inline const QString kCaption = QStringLiteral("Handicap Guide");

    explicit tHandicap(const tBaseWheel& wheel);

    const tDataRay& Table(tUsage usage) const;

    // The grid's column titles.
    static QString Title(tUsage usage);
    static QString UsedTitle() { return QStringLiteral("Used"); }
    // The hint of the grid's header row.
    static QString HeaderHint(tUsage usage);

    // The first and second cell of a row and its hint.
    static QString PositionsText(quint32 key, tUsage usage);
    static QString UsedText(const tDataEntry& entry);
    static QString RowHint(const tDataEntry& entry, tUsage usage);

private:
    tDataRay singles_;
    tDataRay pairs_;
    tDataRay triples_;
};

// The positions of a key, first position first.
std::vector<int> KeyPositions(quint32 key, tUsage usage);
