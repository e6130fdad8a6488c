#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Messages from the maker: the alert list of the versions file, who they are
// meant for, which were handled, and the packed message files.

enum class tImportance
{
    Routine,
    Important,
    Urgent,
};

struct tAlertEntry
{
    QString name;
    QDate start;
    int days = 0;
    QString title; // as listed
    QString requireAll;
    QString requireNone;
    QString requireOne;

    // From "name=start,days,title,all,none,one".
    static tAlertEntry FromEntry(const QString& name, const QString& values);
    // From the start date through start + days.
    bool DueOn(const QDate& day) const;
    tImportance Importance() const;
    // The title shown: one "!" fewer for an urgent one, a default for none.
    QString ShownTitle() const;
};

QList<tAlertEntry> AlertEntries(const QString& section);

// The maker's products this program knows, and the bit each has.
struct tProduct
{
    QString name;    // as listed in the alerts, lower case
    QString program; // its program file
};
const QList<tProduct>& Products();
// "any" = every product, "none" or empty = no product, else the listed names.
quint32 ProductBits(const QString& list);
QString ProductNames(quint32 bits);
// The products whose program file lies in one of the folders.
quint32 FindInventory(const QStringList& folders);

// Whether entry is meant for a machine with this inventory (logs the reason).
bool AlertEligible(const tAlertEntry& entry, quint32 inventory);

// The value kept in section messagelog: "%d,1,%s" (day number, 1, title).
QString HandledValue(int dayNumber, const QString& title);
// Handled when the key exists and its second field starts with "0" or "1",
// or its day is not before the entry's start.
bool IsHandled(const tAlertEntry& entry, bool keyExists, const QString& stored);

// The first entry that is not handled, due today and eligible; −1 for none.
// stored gives the messagelog value of a name, or nothing when the key is missing.
int ChooseAlert(const QList<tAlertEntry>& entries, quint32 inventory, const QDate& today,
                const std::function<std::optional<QString>(const QString& name)>& stored);

// A message file of the site: descrambled, length in bytes 4..7, zlib from byte 47.
// Empty when it does not unpack to that length.
QByteArray UnpackMessageFile(const QByteArray& data);
QByteArray PackMessageFile(const QByteArray& text);

// The announcement's priority line and how it is drawn.
struct tPriorityLine
{
    QString text;
    int pointSize = 9;
    QString colour; // "#rrggbb"
    bool bold = false;
    bool italic = false;
};
tPriorityLine PriorityLine(tImportance importance);

// What the viewer shows over an empty alerts folder.
QString NoMessagesHtml();
