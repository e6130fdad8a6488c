#pragma once

#include "history/uNumberSet.h"
#include "history/uPicksBlock.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <utility>
#include <vector>

class QIODevice;

// One lottery history file (".zvh" or ".aqd") read into memory: the drawings
// by index 1..N (oldest first), a drawing range, a bonus mode, date and
// highest-number questions, frequencies and the ranking of the numbers.
//
// Numbers are kept as stored: in a history whose numbers start at 0 the
// stored value is the number + 1, so that 0 still marks an empty position;
// NumberOf turns a stored value into the number shown. Frequencies, the
// number sets and the ranking all work on stored values.
// The system's short date format in Qt's format letters.
QString SystemShortDateFormat();

class tZvh
{
public:
    struct tRangeEntry
    {
        quint16 from; // packed date from which the entry holds
        int highestMain;
        int highestBonus;
    };

    enum tBonusMode
    {
        bmNone = 0,
        bmSamePool = 1,
        bmSeparatePool = 2,
        bmBonusOnly = 3,
    };

    using tFrequencies = std::array<int, 101>; // [0] is the total
    using tSinceSeen = std::array<int, 100>;

    tZvh() = default;

    // Reads the file; false when it is missing or not a history file. Shows
    // an error box (Prompts) when the file exists but cannot be opened.
    bool Open(const QString& path);
    // The same over bytes in memory; name decides the kind of file.
    bool OpenData(const QByteArray& bytes, const QString& name);
    void Close();
    bool IsOpen() const { return open_; }

    QString FileName() const { return fileName_; }
    // Tells the object the path under which its file lives now.
    void SetFileName(const QString& path) { fileName_ = path; }
    QDateTime FileDate() const { return fileDate_; }
    bool IsReadOnly() const { return readOnly_; }
    bool IsAqd() const { return aqd_; }
    QString BaseName() const;

    const QByteArray& Header() const { return header_; }
    QString LotteryName() const;
    QString BonusName() const;
    int PickSize() const;
    int MainPerDrawing() const;
    int BonusPerDrawing() const;
    bool SeparatePool() const;
    bool NumbersFromZero() const;
    int LowestNumber() const { return NumbersFromZero() ? 0 : 1; }
    int NumberOf(int stored) const { return NumbersFromZero() ? stored - 1 : stored; }
    quint16 BaseDate() const;
    quint16 ReferenceDate() const;
    int DefaultRangeStart() const;
    int SecondFlags() const;
    quint32 SecondSize() const;
    // Weight of picks category c (1..7).
    int Weight(int c) const;
    std::vector<tRangeEntry> RangeTable() const;

    int DrawingCount() const { return count_; }
    int RecordSize() const { return recordSize_; }
    // The record of drawing i (clamped into 1..N); nullptr without drawings.
    const quint8* Drawing(int i) const;
    // Date of drawing i (clamped); the base date for a date of 0 or without drawings.
    QDate Date(int i) const;
    // The stored date of drawing i; 0 without a file or beyond N.
    quint16 PackedDate(int i) const;
    QString DateText(int i) const;
    // The format of DateText (Qt's format letters); the system's short format
    // until the owner sets the program's.
    const QString& DateFormat() const { return dateFormat_; }
    void SetDateFormat(const QString& format) { dateFormat_ = format; }

    // First drawing dated on or after packed (the last of several on that date);
    // N + 1 when all are earlier. Remembered as the found drawing.
    int FindDrawing(quint16 packed);
    int FoundDrawing() const { return found_; }

    // Highest main number in use on a packed date (0 = the reference date).
    int HighestMainNumber(quint16 packed) const;
    int CurrentHighest() const;
    int HighestNumberAtDrawing(int i) const;
    int HighestBonusNumber(int i) const;
    int HighestMainInRange() const { return highestMainInRange_; }
    // With a separate pool the largest bonus number of the range, with the same pool
    // the highest main number, without bonus numbers 0.
    int HighestBonusInRange() const { return highestBonusInRange_; }

    std::pair<int, int> FullRange() const;
    void SetRangeStart(int start);
    void SetRangeEnd(int end);
    int RangeStart() const { return rangeStart_; }
    // -1 while no file is open.
    int RangeEnd() const { return rangeEnd_; }
    int LastN() const { return lastN_; }
    int DrawingsInRange() const { return rangeEnd_ - rangeStart_ + 1; }

    int BonusMode() const { return bonusMode_; }
    void SetBonusMode(int mode);
    int BonusInUse() const { return bonusInUse_; }
    void SetBonusInUse(int k);
    int FirstPosition() const { return firstPosition_; }
    int LastPosition() const { return lastPosition_; }

    void Frequencies(tFrequencies& counts, int from, int to) const;
    void FrequenciesOfLast(tFrequencies& counts, int n) const;
    void DrawingsSinceLastSeen(int end, tSinceSeen& counts) const;

    // Stores the block and ranks the numbers with it.
    void SetPicksBlock(const tPicksBlock& block);
    bool HasPicksBlock() const { return picks_.Marker() != 0; }
    const tPicksBlock& PicksBlock() const { return picks_; }
    tNumberSet Always() const { return picks_.Always(); }
    tNumberSet Never() const { return picks_.Never(); }
    int RankedCount() const { return rankedCount_; }
    // Best first.
    const std::vector<int>& RankedNumbers() const { return ranked_; }

    quint32 Checksum() const { return checksum_; }
    void MarkSaved();
    void MarkChanged();
    bool IsChanged() const;

private:
    bool openDevice(QIODevice& device, const QString& name);
    bool readHeader(QIODevice& device);
    void loadDrawings(QIODevice& device, int count);
    quint32 dataSize() const;
    qint64 drawingsThatFit(qint64 bytes) const;
    int storedCount() const;
    void decodeRaw(const QByteArray& data, int count);
    void decodePacked(const QByteArray& data, int count);
    void decodeBitmap(const QByteArray& data, int count);
    void dropIncompleteDrawings();
    void applyDefaultRange();
    void recomputeRangeHighest();
    void rankNumbers();
    int entryFor(quint16 packed) const;
    int rangeCount() const;
    int topStored(int highest, int cap) const;
    quint8* record(int i) { return drawings_.data() + std::size_t(i - 1) * recordSize_; }
    const quint8* record(int i) const { return drawings_.data() + std::size_t(i - 1) * recordSize_; }
    int headerByte(int offset) const { return quint8(header_[offset]); }
    int headerWord(int offset) const;
    quint32 computeChecksum() const;

    QByteArray header_ = QByteArray(256, '\0');
    QByteArray savedHeader_;
    QString fileName_;
    QString dateFormat_ = SystemShortDateFormat();
    QDateTime fileDate_;
    bool open_ = false;
    bool readOnly_ = false;
    bool aqd_ = false;
    std::vector<quint8> drawings_;
    int count_ = 0;
    int recordSize_ = 3;
    int rangeStart_ = 1;
    int rangeEnd_ = -1;
    int lastN_ = 0;
    int bonusMode_ = bmNone;
    int bonusInUse_ = 0;
    int firstPosition_ = 1;
    int lastPosition_ = 0;
    int highestMainInRange_ = 0;
    int highestBonusInRange_ = 0;
    int found_ = 0;
    tPicksBlock picks_;
    std::vector<int> ranked_;
    int rankedCount_ = 0;
    quint32 checksum_ = 0;
    quint32 savedChecksum_ = 0;
};
