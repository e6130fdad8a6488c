#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The versions file "#ZVV" + 8 hex digits + body, and its scrambled local copy.

inline const QByteArray kVersionsMagic = QByteArrayLiteral("#ZVV");
constexpr quint32 kVersionsLengthMask = 0x5A3C96E1;
constexpr int kVersionsHeaderSize = 12;
// A body unpacks to at most this many bytes.
constexpr qint64 kVersionsBodyLimit = 4 * 1024 * 1024;

struct tVersionsBody
{
    QByteArray body;
    QString error; // empty on success
    bool compressed = false;
};

// Checks the magic and unpacks the body; name is used in the error texts.
tVersionsBody UnpackVersions(const QByteArray& data, const QString& name);
// The file for a body, plain ("00000000") or packed.
QByteArray PackVersions(const QByteArray& body, bool compress);

// The 25-letter key of the local copy.
QByteArray VersionsKey();
QByteArray ScrambleLocalCopy(const QByteArray& data);
QByteArray DescrambleLocalCopy(const QByteArray& data);

// The four sections, each joined into one text.
struct tVersionsSections
{
    QStringList sections; // four entries, possibly empty

    static tVersionsSections Parse(const QByteArray& body);
    // Sections 1, 3 and 4 begin with "[".
    bool Valid() const;
    const QString& Section(int n) const { return sections.at(n - 1); }
};

// The folder of a section's header "[label=folder]".
QString SectionFolder(const QString& section);
// Position of key + "=" right after ";" or "]" (key matched without regard to case), −1 when missing.
int EntryPosition(const QString& section, const QString& key);
// The n-th (from 1) comma-separated value after the "=" of the entry at position, up to ";".
QString EntryValue(const QString& section, int position, int n);
// The entries after the header: name and the text after "=".
QList<std::pair<QString, QString>> SectionEntries(const QString& section);
