/*
 * Decides which listed message to offer and converts the message files. Entries parsed from the
 * alert section go through ChooseAlert, which passes over those already handled, outside their
 * dates or meant for other installations. Product conditions and the local inventory are both bit
 * sets over Products(), so eligibility is plain bit arithmetic. UnpackMessageFile and
 * PackMessageFile are inverses that share the header offsets and the key.
 */
#include "online/uAlerts.h"

#include "history/uZvcommon.h"
#include "online/uInflate.h"
#include "online/uVersionsFile.h"
#include "qelutils/qelutils.h"
#include "storage/uLog.h"

#include <QFileInfo>
#include <QtEndian>

namespace {

constexpr quint32 kMessageKeySeed = 0x6B1D3E59;
constexpr int kMessageKeyLength = 25;
constexpr int kMessageLengthAt = 4;
constexpr int kMessageStreamAt = 47;
// The most a message may unpack to, 8 MB; a longer one is refused whole, not truncated.
constexpr qint64 kMessageLimit = 8 * 1024 * 1024;

const QString kDefaultTitle = QStringLiteral("Message from Zentavo");

QByteArray messageKey()
{
    return KeyText(kMessageKeySeed, kMessageKeyLength);
}

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

} // namespace

// Fields are found by position, so a comma inside the title would shift the conditions after it.
// Missing fields read as empty text, which for the three conditions means no restriction.
tAlertEntry tAlertEntry::FromEntry(const QString& name, const QString& values)
{
    const QStringList parts = values.split(u',');
    const auto part = [&](int i) { return i < parts.size() ? parts.at(i).trimmed() : QString(); };
    tAlertEntry entry;
    entry.name = name.trimmed();
    entry.start = DateFromMDY(part(0));
    entry.days = LenientInt(part(1));
    entry.title = part(2);
    entry.requireAll = part(3);
    entry.requireNone = part(4);
    entry.requireOne = part(5);
    return entry;
}

bool tAlertEntry::DueOn(const QDate& day) const
{
    // Both ends count: a start of 1 March with 5 days is due from 1 to 6 March, six days. An entry
    // without a valid start date is never due.
    return start.isValid() && day >= start && day <= start.addDays(days);
}

tImportance tAlertEntry::Importance() const
{
    // The two marks must be adjacent: "Sale!!" is urgent, but "Sale! Now!" is only important.
    if (title.contains(QStringLiteral("!!")))
        return tImportance::Urgent;
    return title.contains(u'!') ? tImportance::Important : tImportance::Routine;
}

QString tAlertEntry::ShownTitle() const
{
    if (title.isEmpty())
        return kDefaultTitle;
    QString shown = title;
    // Drops the first mark, so "Sale!!" is shown as "Sale!". The stored title keeps both, since
    // Importance reads it.
    if (Importance() == tImportance::Urgent)
        shown.remove(shown.indexOf(u'!'), 1);
    return shown;
}

QList<tAlertEntry> AlertEntries(const QString& section)
{
    QList<tAlertEntry> entries;
    for (const auto& [name, values] : SectionEntries(section))
        entries.append(tAlertEntry::FromEntry(name, values));
    return entries;
}

// The position in this list is the product's bit, which ProductBits, ProductNames and
// FindInventory must agree on. The shifts on a 32-bit value need the list to stay below 32
// products.
const QList<tProduct>& Products()
{
    static const QList<tProduct> products = {
        {QStringLiteral("wnova"), QStringLiteral("wnova")},
        {QStringLiteral("drawsync"), QStringLiteral("zvhhttp")},
        {QStringLiteral("mirelw"), QStringLiteral("mirelw")},
        {QStringLiteral("mirelkw"), QStringLiteral("mirelkw")},
        {QStringLiteral("orvanta"), QStringLiteral("orvanta")},
        {QStringLiteral("webrun"), QStringLiteral("zvWebRun")},
    };
    return products;
}

quint32 ProductBits(const QString& list)
{
    const QString lower = list.trimmed().toLower();
    if (lower == QStringLiteral("any"))
        return (1u << Products().size()) - 1;
    quint32 bits = 0;
    // "wnova mirelw" gives bits 0 and 2, so 5. A name that is not in the list adds no bit, which
    // is also how "none" comes to 0.
    for (const QString& name : lower.split(u' ', Qt::SkipEmptyParts))
        for (int i = 0; i < Products().size(); ++i)
            if (Products().at(i).name == name)
                bits |= 1u << i;
    return bits;
}

QString ProductNames(quint32 bits)
{
    QStringList names;
    for (int i = 0; i < Products().size(); ++i)
        if (bits & (1u << i))
            names.append(Products().at(i).name);
    return names.join(u' ');
}

quint32 FindInventory(const QStringList& folders)
{
    quint32 bits = 0;
    for (int i = 0; i < Products().size(); ++i)
        for (const QString& folder : folders)
            if (QFileInfo(IncludeSlash(folder) + Products().at(i).program).isFile())
                bits |= 1u << i;
    return bits;
}

// A condition that comes to 0 bits is skipped. With inventory 5, requiring all of "wnova drawsync"
// (3) fails because 5 & 3 is 1, while requiring one of them succeeds.
bool AlertEligible(const tAlertEntry& entry, quint32 inventory)
{
    Log("AlertEligible: Inventory=%s", utf8(ProductNames(inventory)).constData());
    const quint32 all = ProductBits(entry.requireAll);
    const quint32 none = ProductBits(entry.requireNone);
    const quint32 one = ProductBits(entry.requireOne);
    if (all != 0 && (inventory & all) != all) {
        Log("Missing one of RequireAll=%s", utf8(entry.requireAll).constData());
        return false;
    }
    if (none != 0 && (inventory & none) != 0) {
        Log("Has ReqireNone: %s", utf8(entry.requireNone).constData());
        return false;
    }
    if (one == 0 || (inventory & one) != 0) {
        Log("Result = %s", utf8(entry.name).constData());
        return true;
    }
    Log("Does not have ReqireOne: %s", utf8(entry.requireOne).constData());
    return false;
}

QString HandledValue(int dayNumber, const QString& title)
{
    // Day 45000 and title "News" give "45000,1,News". The title goes in last, so a "%1" in it is
    // not replaced.
    return QStringLiteral("%1,1,%2").arg(dayNumber).arg(title);
}

bool IsHandled(const tAlertEntry& entry, bool keyExists, const QString& stored)
{
    if (!keyExists)
        return false;
    const QString second = stored.section(u',', 1, 1).trimmed();
    if (second.startsWith(u'0') || second.startsWith(u'1'))
        return true;
    // Reached when the second field is missing or begins otherwise. The stored day then counts
    // only up to itself, so an entry listed again under the same name with a later start is
    // offered anew.
    return entry.start.isValid() && LenientInt(stored.section(u',', 0, 0)) >= DayNumber(entry.start);
}

// List order is the priority, and the result is an index into this very list.
int ChooseAlert(const QList<tAlertEntry>& entries, quint32 inventory, const QDate& today,
                const std::function<std::optional<QString>(const QString& name)>& stored)
{
    for (int i = 0; i < entries.size(); ++i) {
        const tAlertEntry& entry = entries.at(i);
        const std::optional<QString> value = stored(entry.name);
        const bool handled = IsHandled(entry, value.has_value(), value.value_or(QString()));
        Log("AlertHandled: <%s> %s", utf8(entry.name).constData(), handled ? "T" : "F");
        if (!handled && entry.DueOn(today) && AlertEligible(entry, inventory))
            return i;
    }
    return -1;
}

QByteArray UnpackMessageFile(const QByteArray& data)
{
    // Covers the header reads below as well: anything that gets past has all 47 header bytes and
    // at least one byte of stream.
    if (data.size() <= kMessageStreamAt)
        return {};
    QByteArray bytes = data;
    // The key is taken off the whole file, header included, so the length can be read only after
    // this.
    SubtractKeyBytes(bytes, messageKey());
    const quint32 length = qFromLittleEndian<quint32>(bytes.constData() + kMessageLengthAt);
    const std::optional<QByteArray> text = InflateBounded(bytes.mid(kMessageStreamAt), kMessageLimit);
    // The header's length must match the unpacked size exactly, or the message is dropped.
    if (!text || quint32(text->size()) != length)
        return {};
    return *text;
}

QByteArray PackMessageFile(const QByteArray& text)
{
    QByteArray bytes(kMessageStreamAt, '\0');
    bytes.replace(0, 4, "ZVMS");
    qToLittleEndian<quint32>(quint32(text.size()), bytes.data() + kMessageLengthAt);
    bytes.append(Deflate(text));
    // Must come last, since unpacking removes the key from header and stream together.
    AddKeyBytes(bytes, messageKey());
    return bytes;
}

tPriorityLine PriorityLine(tImportance importance)
{
    switch (importance) {
    case tImportance::Urgent:
        return {QStringLiteral("This is an urgent message!"), 12, QStringLiteral("#000080"), true, false};
    case tImportance::Important:
        return {QStringLiteral("This is an important message!"), 12, QStringLiteral("#000000"), false, false};
    case tImportance::Routine:
        break;
    }
    // Routine leaves the switch to end here, so a value outside the enumeration also gets a line.
    return {QStringLiteral("This is a routine message."), 8, QStringLiteral("#808080"), false, true};
}

QString NoMessagesHtml()
{
    return QStringLiteral(
        "<p>&nbsp;</p><p>&nbsp;</p><p>&nbsp;</p><p>&nbsp;</p><p>&nbsp;</p>"
        "<p align=\"center\"><span style=\"font-size:20pt; font-weight:bold; color:#ff0000;\">"
        "No Saved Messages Found.</span></p>");
}
