#pragma once

#include "storage/uPlacement.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

// A write through the current section while none is open.
class EConfig : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

inline const QString kNoCurrentSection = QStringLiteral("Current Section is not opened.");

// A settings file of "[section]" lines and "key=value" lines, held wholly in
// memory. Section names and keys are compared without regard to case. Every
// write marks the file modified; it goes to disk only on Flush (and at the
// end, when still modified), unless another program holds the file: the
// store keeps a shared advisory lock on the file while it lives, and a flush
// writes only when an exclusive lock could be had.
class tConfig
{
public:
    // Creates the path's folder when missing (a relative path is taken from
    // the current folder), removes temporaries a killed flush left and loads the file.
    explicit tConfig(const QString& path);
    // A store of the given file text that has no file: Flush writes nothing.
    static std::unique_ptr<tConfig> FromText(const QByteArray& text);
    // Runs SweepEmpty when still modified.
    virtual ~tConfig();
    tConfig(const tConfig&) = delete;
    tConfig& operator=(const tConfig&) = delete;

    const QString& FileName() const { return path_; }
    bool Modified() const { return modified_; }
    // When on (the default), writing a value equal to its default deletes the key.
    bool DeleteDefaults() const { return deleteDefaults_; }
    void SetDeleteDefaults(bool on) { deleteDefaults_ = on; }

    // Makes the section current; whether it exists.
    bool OpenSection(const QString& name);
    const QString& CurrentSection() const { return current_; }

    bool SectionExists(const QString& section) const;
    QStringList Sections() const;
    QStringList Keys(const QString& section) const;
    bool KeyExists(const QString& section, const QString& key) const;
    bool KeyExists(const QString& key) const { return KeyExists(current_, key); }

    QString ReadString(const QString& section, const QString& key, const QString& fallback) const;
    // Decimal, or hexadecimal after "$" or "0x"; anything else gives the fallback.
    int ReadInteger(const QString& section, const QString& key, int fallback) const;
    qint64 ReadInt64(const QString& section, const QString& key, qint64 fallback) const;
    // A number (non-zero is true) or "true" / "false".
    bool ReadBool(const QString& section, const QString& key, bool fallback) const;
    // A point or a comma as decimal separator.
    double ReadFloat(const QString& section, const QString& key, double fallback) const;
    QString ReadString(const QString& key, const QString& fallback) const;
    int ReadInteger(const QString& key, int fallback) const;
    qint64 ReadInt64(const QString& key, qint64 fallback) const;
    bool ReadBool(const QString& key, bool fallback) const;

    // Writes the value, or deletes the key when it equals the default and
    // DeleteDefaults is on. An empty section means the current one; with none
    // open these raise EConfig(kNoCurrentSection).
    void WriteStrDef(const QString& section, const QString& key, const QString& fallback,
                     const QString& value);
    void WriteIntDef(const QString& section, const QString& key, int fallback, int value);
    void WriteInt64Def(const QString& section, const QString& key, qint64 fallback, qint64 value);
    // "1" or "0".
    void WriteBoolDef(const QString& section, const QString& key, bool fallback, bool value);
    void WriteStrDef(const QString& key, const QString& fallback, const QString& value);
    void WriteIntDef(const QString& key, int fallback, int value);
    void WriteInt64Def(const QString& key, qint64 fallback, qint64 value);
    void WriteBoolDef(const QString& key, bool fallback, bool value);
    // Rounded to 6 decimals with a point as separator; a value equal to the
    // default deletes the key. Needs no current section.
    void WriteFloatDef(const QString& section, const QString& key, double fallback, double value);

    // Plain writes, kept whatever the value.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);

    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);

    // Restores the window from the stored placement; false when the key is missing.
    bool ReadPlacement(const QString& section, const QString& key, tFormPlacement& form) const;
    void WritePlacement(const QString& section, const QString& key, const tFormPlacement& form);

    // Deletes every key with an empty value (last section first), erases the
    // sections left without keys, then flushes.
    void SweepEmpty();
    // Writes the file atomically unless another program holds it (or the
    // store has no file); clears Modified either way. Whether the file was written.
    bool Flush();

    // The file as it would be written (CR LF lines, UTF-8).
    QByteArray Text() const;

private:
    // Names are found by their case-folded form: a place list per hash of it.
    using tNameIndex = std::unordered_multimap<std::size_t, std::size_t>;
    struct tLine
    {
        QString key;
        QString value;
        bool isValue = true; // false: a line kept as it is (a comment, say)
        QString folded;      // the key case-folded
    };
    struct tSection
    {
        QString name;
        QString folded;
        std::vector<tLine> lines;
        // In a long section, the place in lines of the first value of each
        // folded key; a short one is searched.
        tNameIndex keyAt;
    };

    tConfig() = default;
    void load();
    void loadText(const QByteArray& bytes);
    void holdFile();
    void releaseFile();
    const tSection* findSection(const QString& name) const;
    tSection* findSection(const QString& name);
    std::size_t placeOfSection(QStringView folded) const;
    // The section of that name, added at the end when missing.
    tSection& sectionNamed(const QString& name);
    void indexSections();
    static void indexKeys(tSection& section);
    static void indexKey(tSection& section, std::size_t place);
    static void appendLine(tSection& section, const QString& key, const QString& value, bool isValue);
    // The place in lines of the key's first value; lines.size() when missing.
    static std::size_t placeOfKey(const tSection& section, QStringView folded);
    const tLine* findLine(const QString& section, const QString& key) const;
    const QString* valueOf(const QString& section, const QString& key) const;
    QString targetSection(const QString& section) const;
    void put(const QString& section, const QString& key, const QString& value);

    QString path_;
    std::vector<tSection> sections_;
    // Position in sections_ by folded name, so that finding a section does
    // not walk them all.
    tNameIndex sectionAt_;
    QString current_;
    bool modified_ = false;
    bool deleteDefaults_ = true;
    int heldFd_ = -1;
};
