#include "main/uCliHistory.h"

#include "main/uCli.h"

#include "history/uPackedDate.h"
#include "history/uZvh.h"

#include <climits>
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

int info(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    tZvh zvh;
    if (!openHistory(zvh, args.Positional(0), err))
        return kExitFailed;
    writeInfo(zvh, out);
    return kExitSuccess;
}

int draws(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    const int from = args.Int(QStringLiteral("from"), INT_MIN, INT_MAX, 1);
    const bool toGiven = args.IsSet(QStringLiteral("to"));
    const int to = toGiven ? args.Int(QStringLiteral("to"), INT_MIN, INT_MAX) : 0;
    tZvh zvh;
    if (!openHistory(zvh, args.Positional(0), err))
        return kExitFailed;
    const int count = zvh.DrawingCount();
    const int last = toGiven ? to : count;
    if (count > 0 && (from < 1 || last > count || from > last)) {
        err << "wnova: the drawings are numbered 1 to " << count << Qt::endl;
        return kExitBadArguments;
    }
    for (int i = from; i <= last && count > 0; ++i)
        writeDrawing(zvh, i, out);
    out.flush();
    return kExitSuccess;
}

} // namespace

std::vector<tCliCommand> CliHistoryCommands()
{
    const tCliArgument file{QStringLiteral("FILE"), QStringLiteral("a history file (.zvh or .aqd)")};
    return {{QStringLiteral("history info"),
             QStringLiteral("the facts of a history file: lottery, pick size, pools, dates, range table"),
             {file},
             {},
             QStringLiteral("wnova history info lotto.zvh"),
             info},
            {QStringLiteral("history draws"),
             QStringLiteral("the drawings of a history file, one per line"),
             {file},
             {{QStringLiteral("from"), QStringLiteral("I"),
               QStringLiteral("the first drawing shown, from 1 (default: 1)")},
              {QStringLiteral("to"), QStringLiteral("J"),
               QStringLiteral("the last drawing shown (default: the last one)")}},
             QStringLiteral("wnova history draws lotto.zvh --from 1 --to 10"),
             draws}};
}
