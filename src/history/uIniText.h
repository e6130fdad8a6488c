#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString DecodeSharedText(const QByteArray& bytes);

// An INI text edited in place: "[section]" lines and "key=value" lines, with
// sections and keys compared without regard to case. Lines it does not touch
// (comments, blank lines, text before the first section) stay as they are.
class tIniText
{
public:
    tIniText() = default;
    explicit tIniText(const QString& text);

    static tIniText FromBytes(const QByteArray& bytes);
    // The lines joined with CR LF, UTF-8.
    QByteArray ToBytes() const;

    // The trimmed value; none when the key is missing.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    // Replaces the value, or adds the key at the end of its section (and the section at the end).
    void Set(const QString& section, const QString& key, const QString& value);
    // Deletes the key; when eraseEmpty is set a section left without keys is erased too.
    // False when there was no such key.
    bool Remove(const QString& section, const QString& key, bool eraseEmpty);
    // Deletes every key with an empty value and erases sections left without keys,
    // except the ones named in keep; returns how many sections were erased.
    int SweepEmpty(const QStringList& keep);

private:
    struct tSpan
    {
        int header; // line of "[section]"
        int end;    // line after the section's last line
    };

    std::optional<tSpan> find(const QString& section) const;
    int keyLine(const tSpan& span, const QString& key) const;
    bool hasKeys(const tSpan& span) const;
    void erase(const tSpan& span);

    QStringList lines_;
};
