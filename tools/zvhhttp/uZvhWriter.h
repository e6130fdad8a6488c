#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <stdexcept>
#include <vector>

// Writes history files (".zvh" and ".aqd") from a plain description.

class EZvhWriter : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One drawing. Numbers are the lottery's own (from 0 in a game whose numbers
// start at 0); fewer numbers than the lottery draws leave the rest empty,
// which marks the drawing incomplete.
struct tZvhDrawing
{
    quint16 date = 0; // packed
    std::vector<int> main;
    std::vector<int> bonus;
    int extra = 0;
};

// From this packed date on, these are the highest numbers in use.
struct tZvhRange
{
    quint16 from = 0;
    int highestMain = 0;
    int highestBonus = 0;
};

struct tZvhDescription
{
    QString lotteryName;
    QString bonusName; // empty: the reader's default name
    int pickSize = 6;
    int mainCount = 6;
    int bonusCount = 0;
    bool separatePool = false;
    bool fromZero = false;
    bool discontinued = false;
    std::vector<tZvhRange> ranges;
    int defaultStart = 0; // negative: the last -v drawings
    std::array<quint8, 7> weights{};
    quint16 baseDate = 0;      // 0: the first drawing's date
    quint16 referenceDate = 0; // 0: the last drawing's date
    std::vector<tZvhDrawing> drawings;
};

enum class tZvhScheme
{
    Smallest, // the smallest of the schemes that can hold the drawings
    Raw,
    Packed,
    Bitmap,
};

// True for a name the reader takes as the ".aqd" kind.
bool IsAqdName(const QString& path);

// The complete file; bits forces the field width of the packed and bitmap
// schemes (0 = the smallest that fits). Throws EZvhWriter when the
// description cannot be written that way.
QByteArray EncodeZvh(const tZvhDescription& description, bool aqd, tZvhScheme scheme = tZvhScheme::Smallest,
                     int bits = 0);

// Encodes for the kind of the path's name and replaces the file atomically.
void WriteZvh(const tZvhDescription& description, const QString& path,
              tZvhScheme scheme = tZvhScheme::Smallest, int bits = 0);
