#pragma once

#include "platform/uFileLock.h"
#include "platform/uFolders.h"
#include "platform/uPrompts.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

// Small routines shared by the programs: texts, numbers, dates, files, folders,
// versions, colours and processes. Positions in texts are 1-based, 0 meaning
// "not found". Paths use "/" and end in one "/" where a folder is meant.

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
QDateTime FileDateOf(const QString& path);

// *** Files and folders

// The file name in lower case, cut before its first ".".
QString FileTitle(const QString& path);
QString IncludeBackslash(const QString& path);
QString ExcludeBackslashes(const QString& path);
QString FolderOf(const QString& path);
QString SpecialFolder(tSpecialFolder folder);
// The shared data folder (the platform's shared documents), with one trailing "/".
QString CommonDocumentsFolder();
// The folder programs are installed under, with one trailing "/".
QString ProgramFilesFolder();
// The path in lower case with "{Docs}/", "{Progs}/" or "{Exe}/" for the known folders.
QString ShortenPath(const QString& path);
// Creates the folder with its parents; a relative path is taken from the current folder.
bool ForceFolder(QString& path);
// mask is a path whose file name may hold "*" and "?", matched without regard to case.
bool AtLeastTwoFiles(const QString& mask);
bool AnyFileIn(const QString& folder, const QString& mask);
qint64 FileSizeOf(const QString& path);
bool CopyFileTo(const QString& from, const QString& to, bool failIfExists);
bool RecycleFile(const QString& path);
bool DeleteSilently(const QString& path, bool toRecycleBin);
// Replaces the file with bytes (deletes it for none); a failed write is reported in a box.
void Savestring(const QString& path, const QByteArray& bytes);
QByteArray LoadString(const QString& path);
bool IsFileLocked(const QString& path);

enum class tStreamMode
{
    Create,
    Read,
    Write,
    ReadWrite,
};
std::unique_ptr<QFile> OpenStreamWhenFree(const QString& path, tStreamMode mode, tSharing sharing);

bool IsPortableLayout(const QString& path);

struct tShortcut
{
    QString target;
    QString arguments;
    QString workingFolder;
    QString description;
    QString iconLocation;
    int iconIndex = 0;
    int showCommand = 1;
    int hotKey = 0;
};
// The program a ".desktop" file starts, or the one a ".pif" file names.
QString ShortcutTarget(const QString& path);
bool ReadShortcut(const QString& path, tShortcut& shortcut);

QString UrlFileName(const QString& address);
QString UrlHost(const QString& address);
QString IncludeSlash(const QString& text);

// *** Versions

QString FileVersionText(const QString& path);
// "major.minor.release.build" of the running program.
QString ProgramVersionText();
int ProgramVersionNumber();
int BuildNumber(const QString& text);

// *** Colours (0x00BBGGRR)

quint32 ColourFromName(const QString& name);
QString ColourName(quint32 colour);

// *** Prompts and processes

void InfoBox(const QString& text);
// The button pressed, negated when the check box was ticked.
int AskWithCheckBox(const QString& title, const QString& instruction, const QString& content,
                    tPromptIcon icon, tPromptButton defaultButton, int buttons,
                    const QString& checkText = kDontShowAgain);
int RunAndWait(const QString& program, const QStringList& arguments);
bool IsProcessRunning(const QString& fileName);
bool AnyProcessRunning(const QStringList& fileNames);
// Bytes in use by the program (its resident set).
qint64 MemoryInUse();

// *** Keyed scrambling

// length letters A-Z and a-z drawn from a generator seeded with seed.
QByteArray KeyText(quint32 seed, int length);
// Adds (subtracts) the key's bytes to bytes, cycling through the key.
void AddKeyBytes(QByteArray& bytes, const QByteArray& key);
void SubtractKeyBytes(QByteArray& bytes, const QByteArray& key);
