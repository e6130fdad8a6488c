/*
 * Turns the argument list into a tCommandLine in two steps. The plain switches are looked up in
 * the whole list; then one pass from left to right gives each argument to the first branch that
 * fits. Order matters: the range and bonus arguments count only after a history argument, and a
 * later argument overrides an earlier one of its kind.
 */
#include "storage/uCommandLine.h"

#include "qelutils/qelutils.h"

#include <QRegularExpression>

namespace {

// Paths start with "/" here, so a switch is a whole argument.
bool HasSwitch(const QStringList& arguments, const QString& name)
{
    return arguments.contains(name, Qt::CaseInsensitive);
}

// "/a", any letters, "=": the rest of the argument is the path.
qsizetype HistorySwitchLength(const QString& argument)
{
    // "[^=\s]*" cannot cross an "=", so the match ends at the first one: "/abc=/x=y" gives length
    // 5 and leaves "/x=y".
    static const QRegularExpression pattern(QStringLiteral("^/a[^=\\s]*="),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(argument);
    return match.hasMatch() ? match.capturedLength() : 0;
}

// An extension already there is replaced: "/d/x.txt" becomes "/d/x.zvh".
QString WithKindExtension(const QString& path)
{
    const QString extension = path.contains(QLatin1String("/aqd/"), Qt::CaseInsensitive)
                                  ? QStringLiteral(".aqd")
                                  : QStringLiteral(".zvh");
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder, so "/d.1/x" keeps its whole path and
    // becomes "/d.1/x.zvh".
    return (dot > slash ? path.left(dot) : path) + extension;
}

bool IsPickArgument(const QString& argument)
{
    return (argument.size() == 1 || argument.size() == 2) && IsAllDigits(argument);
}

int NumberAfter(const QString& argument, const QString& prefix)
{
    return argument.startsWith(prefix, Qt::CaseInsensitive) ? LenientInt(argument.mid(prefix.size())) : 0;
}

} // namespace

tCommandLine ParseCommandLine(const QStringList& arguments)
{
    tCommandLine line;
    line.noSplash = HasSwitch(arguments, QStringLiteral("/ns"));
    line.log = HasSwitch(arguments, QStringLiteral("/log"));
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (const qsizetype length = HistorySwitchLength(argument); length > 0) {
            line.hasHistory = true;
            line.historyPath = WithKindExtension(argument.mid(length).trimmed());
        } else if (line.hasHistory && argument.startsWith(QLatin1String("s="), Qt::CaseInsensitive)) {
            line.rangeStart = NumberAfter(argument, QStringLiteral("s="));
        } else if (line.hasHistory && argument.startsWith(QLatin1String("e="), Qt::CaseInsensitive)) {
            line.rangeEnd = NumberAfter(argument, QStringLiteral("e="));
        } else if (line.hasHistory && argument.compare(QLatin1String("b-"), Qt::CaseInsensitive) == 0) {
            line.useBonus = false;
        } else if (IsPickArgument(argument)) {
            // At most two digits get here, so the conversion cannot overflow. A number outside
            // 3..10, such as "12", leaves pickSize as it was.
            const int pick = argument.toInt();
            if (pick >= 3 && pick <= 10)
                line.pickSize = pick;
        } else if (argument.startsWith(QLatin1String("/f"), Qt::CaseInsensitive)) {
            line.hasPicksFile = true;
            line.picksFile = argument.mid(2);
            // "/f" alone takes the next argument as the path; moving i on keeps that path from
            // being read as a switch. As the last argument it leaves the path empty with
            // hasPicksFile set.
            if (line.picksFile.isEmpty() && i + 1 < arguments.size())
                line.picksFile = arguments[++i];
        }
    }
    return line;
}
