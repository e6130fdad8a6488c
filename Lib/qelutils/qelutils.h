#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <stdexcept>

// Small routines shared by the programs that need nothing but QtCore: texts,
// numbers, dates, path and address texts, version numbers, colours and keys.
// Positions in texts are 1-based, 0 meaning "not found". Paths use "/" and end
// in one "/" where a folder is meant. What reaches the system (files, folders,
// the program's version, prompts) is in qelutils/qelsystem.h.

class EQelUtils : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// *** Texts and numbers

// The part of text before the first delimiter; text keeps what follows it.
// Without the delimiter the whole text is the token and text becomes empty.
QString SplitToken(QString& text, const QString& delimiter);
// LenientInt of the part of text before the first of the delimiter characters;
// text keeps what follows that character (empty when there is none).
int NextInt(QString& text, const QString& delimiters);
// The first run of digits (and thousands separators), with a "-" before it.
qint32 LenientInt(const QString& text);
double LenientFloat(const QString& text);

int LastPos(const QString& part, const QString& text);
int CountOf(const QString& part, const QString& text);
// Replaces old by new again and again until old no longer occurs.
QString ReplaceAll(const QString& text, const QString& oldText, const QString& newText);
QString Quoted(const QString& text);
QString Unquoted(const QString& text);
// marks holds an opening and a closing character; one character serves as both.
QString TextBetween(const QString& text, const QString& marks);
QString TextInside(const QString& text, const QString& marks);
QString AfterLast(const QString& text, QChar character);
QString BeforeFirst(const QString& text, QChar character);
// Field n (from 1); separators inside double quotes do not split.
QString CsvField(const QString& text, QChar separator, int n);
QString StripTags(const QString& text);
QString TitleCase(const QString& text);

QString TwoDigits(int n);
QString NumbersText(const quint8* numbers, int count, QChar separator);
QString BitNumbersText(quint32 mask);
QString Spaces(int n);
QString IntText(qint64 n);

// Flags of FormatInt: the low 9 bits are a field width.
constexpr int kFormatWidthMask = 0x1FF;
constexpr int kFormatGroupDigits = 0x4000;
constexpr int kFormatZeroFill = 0x8000;
QString FormatInt(qint64 n, int flags);
QString PluralS(qint64 n);
QString NumberWord(int n);

bool IsAllDigits(const QString& text);
bool IsLetter(QChar c);
bool IsDigit(QChar c);
bool IsUpperHex(const QString& text);
qint32 HexToInt(const QString& text);
// Reads at most count (≤ 8) hexadecimal digits.
quint32 HexToCard(const QString& text, int count);

int MatchCount(const quint8* values, int valueCount, const quint8* list, int listCount);
bool ByteInList(quint8 value, const quint8* list, int count);
// Inserts value into the ascending first n − 1 bytes of list; returns the last of the n.
quint8 InsertAscending(quint8 value, quint8* list, int n);
int LowerBound(const quint32* sorted, int count, quint32 value);
void SortCardinals(quint32* list, int first, int last, bool ascending);

bool InRange(qint64 value, qint64 low, qint64 high);
bool PointInRect(int x, int y, int left, int top, int right, int bottom);
qint64 ClampTo(qint64 value, qint64 low, qint64 high);
quint16 LowWord(quint32 value);
quint32 MakeLongWord(quint16 high, quint16 low);

// *** Dates

// "month/day/year"; years 1..99 mean 2001..2099. Null for shorter or impossible texts.
QDate DateFromMDY(const QString& text);

// *** Path and address texts

// The file name in lower case, cut before its first ".".
QString FileTitle(const QString& path);
QString IncludeBackslash(const QString& path);
QString ExcludeBackslashes(const QString& path);
QString FolderOf(const QString& path);
QString UrlFileName(const QString& address);
QString UrlHost(const QString& address);
QString IncludeSlash(const QString& text);

// *** Versions

// major × 100 + minor × 10 of a dotted version text.
int VersionNumber(const QString& text);
// A dotted version text as one comparable integer.
int BuildNumber(const QString& text);

// *** Colours (0x00BBGGRR)

quint32 ColourFromName(const QString& name);
QString ColourName(quint32 colour);

// *** Keyed scrambling

// length letters A-Z and a-z drawn from a generator seeded with seed.
QByteArray KeyText(quint32 seed, int length);
// Adds (subtracts) the key's bytes to bytes, cycling through the key.
void AddKeyBytes(QByteArray& bytes, const QByteArray& key);
void SubtractKeyBytes(QByteArray& bytes, const QByteArray& key);
