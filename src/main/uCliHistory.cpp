#include "main/uCliHistory.h"

#include "main/uCli.h"

#include "history/uPackedDate.h"
#include "history/uZvh.h"

#include <optional>

namespace {

QString isoDate(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

bool openHistory(tZvh& zvh, const QString& path, QTextStream& err)
{
    if (zvh.Open(path))
        return true;
    err << "wnova: " << path << " is not a history file" << Qt::endl;
    return false;
}

void writeInfo(const tZvh& zvh, QTextStream& out)
{
    const int n = zvh.DrawingCount();
    out << "name: " << zvh.LotteryName() << "\n"
        << "kind: " << (zvh.IsAqd() ? ".aqd" : ".zvh") << "\n"
        << "pick size: " << zvh.PickSize() << "\n"
        << "main numbers per drawing: " << zvh.MainPerDrawing() << "\n"
        << "bonus numbers per drawing: " << zvh.BonusPerDrawing() << "\n"
        << "separate pool: " << yesNo(zvh.SeparatePool()) << "\n"
        << "lowest number: " << zvh.LowestNumber() << "\n"
        << "drawings: " << n << "\n"
        << "first date: " << (n > 0 ? isoDate(zvh.Date(1)) : QStringLiteral("none")) << "\n"
        << "last date: " << (n > 0 ? isoDate(zvh.Date(n)) : QStringLiteral("none")) << "\n"
        << "range table:\n";
    for (const tZvh::tRangeEntry& entry : zvh.RangeTable()) {
        out << "  from " << isoDate(UnpackDate(entry.from)) << ": highest " << entry.highestMain;
        if (zvh.BonusPerDrawing() > 0)
            out << ", bonus " << entry.highestBonus;
        out << "\n";
    }
    out.flush();
}

QString numberText(const tZvh& zvh, int stored)
{
    return stored == 0 ? QStringLiteral("-") : QString::number(zvh.NumberOf(stored));
}

void writeDrawing(const tZvh& zvh, int i, QTextStream& out)
{
    const quint8* numbers = zvh.Drawing(i) + 3;
    out << i << " " << isoDate(zvh.Date(i));
    for (int p = 0; p < zvh.MainPerDrawing(); ++p)
        out << " " << numberText(zvh, numbers[p]);
    if (zvh.BonusPerDrawing() > 0) {
        out << " +";
        for (int p = zvh.MainPerDrawing(); p < zvh.MainPerDrawing() + zvh.BonusPerDrawing(); ++p)
            out << " " << numberText(zvh, numbers[p]);
    }
    out << "\n";
}

std::optional<int> option(const QStringList& args, const QString& name, int fallback, bool& bad)
{
    const int at = int(args.indexOf(name));
    if (at < 0)
        return fallback;
    bool ok = false;
    const int value = at + 1 < args.size() ? args[at + 1].toInt(&ok) : 0;
    bad = bad || !ok;
    return ok ? std::optional<int>(value) : std::nullopt;
}

int draws(const QStringList& args, QTextStream& out, QTextStream& err)
{
    for (int i = 2; i < args.size(); i += 2)
        if (args[i] != QLatin1String("--from") && args[i] != QLatin1String("--to"))
            return UsageError(err, kCliHistoryUsage);
    tZvh zvh;
    if (!openHistory(zvh, args[1], err))
        return kCliExitFailed;
    bool bad = false;
    const std::optional<int> from = option(args, QStringLiteral("--from"), 1, bad);
    const std::optional<int> to = option(args, QStringLiteral("--to"), zvh.DrawingCount(), bad);
    if (bad)
        return UsageError(err, kCliHistoryUsage);
    if (zvh.DrawingCount() > 0 && (*from < 1 || *to > zvh.DrawingCount() || *from > *to)) {
        err << "wnova: the drawings are numbered 1 to " << zvh.DrawingCount() << Qt::endl;
        return kCliExitBadArguments;
    }
    for (int i = *from; i <= *to && zvh.DrawingCount() > 0; ++i)
        writeDrawing(zvh, i, out);
    out.flush();
    return 0;
}

} // namespace

int CliHistory(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() == 2 && args[0] == QLatin1String("info")) {
        tZvh zvh;
        if (!openHistory(zvh, args[1], err))
            return kCliExitFailed;
        writeInfo(zvh, out);
        return 0;
    }
    if (args.size() >= 2 && args.size() % 2 == 0 && args[0] == QLatin1String("draws"))
        return draws(args, out, err);
    return UsageError(err, kCliHistoryUsage);
}
