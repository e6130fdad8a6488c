/*
 * Prints the facts of a lottery history, its drawings, or the histories found in a folder. The
 * first two commands open one file through openHistory and number its drawings from 1, the oldest
 * first. The folder listing goes another way: TZvhList2 collects the files, tHistoryTree groups
 * them, and the command prints the groups, states and entries as nested lines.
 */
#include "main/uCliHistory.h"

#include "main/uCli.h"

#include "history/uHistoryTree.h"
#include "history/uPackedDate.h"
#include "history/uStateAbbrev.h"
#include "history/uZvh.h"
#include "history/uZvhList2.h"

#include <QFileInfo>

#include <climits>
#include <optional>

namespace {

// ISO form, such as 2024-03-09, does not vary with the user's locale.
QString isoDate(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

// Fills the caller's object. On false the message is already written, so the caller has only to
// return its exit code.
bool openHistory(tZvh& zvh, const QString& path, QTextStream& err)
{
    if (zvh.Open(path))
        return true;
    err << "wnova: " << path << " is not a history file" << Qt::endl;
    return false;
}

void writeInfo(const tZvh& zvh, QTextStream& out)
{
    // An empty history has no drawing 1 to ask for a date, so both date lines test this count and
    // say "none".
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
    // An entry's start date is stored packed and has to go through UnpackDate. The highest bonus
    // number is shown only for lotteries that draw bonus numbers.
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
    // A stored 0 marks a place without a number and is shown as "-". Other values go through
    // NumberOf, because the stored value need not be the number itself.
    return stored == 0 ? QStringLiteral("-") : QString::number(zvh.NumberOf(stored));
}

void writeDrawing(const tZvh& zvh, int i, QTextStream& out)
{
    // The numbers begin at the fourth byte of the record, main numbers first and the bonus numbers
    // right after them.
    const quint8* numbers = zvh.Drawing(i) + 3;
    out << i << " " << isoDate(zvh.Date(i));
    for (int p = 0; p < zvh.MainPerDrawing(); ++p)
        out << " " << numberText(zvh, numbers[p]);
    if (zvh.BonusPerDrawing() > 0) {
        out << " +";
        // Goes on where the main numbers ended: with 6 main numbers and 1 bonus number it reads
        // index 6 alone.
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
    // Any int is accepted here, since the drawing count that limits it is known only after the
    // file is opened; the real test follows below.
    const int from = args.Int(QStringLiteral("from"), INT_MIN, INT_MAX, 1);
    // Remembered apart from the value, because a typed --to 0 must be refused and not taken for an
    // absent option.
    const bool toGiven = args.IsSet(QStringLiteral("to"));
    const int to = toGiven ? args.Int(QStringLiteral("to"), INT_MIN, INT_MAX) : 0;
    tZvh zvh;
    if (!openHistory(zvh, args.Positional(0), err))
        return kExitFailed;
    const int count = zvh.DrawingCount();
    const int last = toGiven ? to : count;
    // With 100 drawings, --from 90 alone shows 90 to 100, while --from 5 --to 3 or --to 101 is
    // refused. An empty history skips the test and succeeds without output.
    if (count > 0 && (from < 1 || last > count || from > last)) {
        err << "wnova: the drawings are numbered 1 to " << count << Qt::endl;
        return kExitBadArguments;
    }
    // The test of count matters for an empty history: --to 5 would otherwise ask for drawings that
    // do not exist.
    for (int i = from; i <= last && count > 0; ++i)
        writeDrawing(zvh, i, out);
    out.flush();
    return kExitSuccess;
}

// The histories of the folder as the history dialog groups them: USA or
// INTERNATIONAL, the state or country the abbreviation list names, then one
// line per lottery with its file, drawings and last date.
int list(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    const QString folder = args.Positional(0);
    // isDir is false for a missing path as well as for a plain file, so both get this message
    // instead of a listing.
    if (!QFileInfo(folder).isDir()) {
        err << "wnova: " << folder << " is not a folder" << Qt::endl;
        return kExitFailed;
    }
    // The three objects are built one from another, and locals are destroyed in reverse order, so
    // each outlives the one made from it. Keep this order.
    const tStateAbbrev abbrev;
    const TZvhList2 catalogue(
        folder, abbrev, args.IsSet(QStringLiteral("aqd")) ? QStringLiteral(".aqd") : QStringLiteral(".zvh"));
    const tHistoryTree tree(catalogue);
    for (const tHistoryTree::tGroup& group : tree.Groups()) {
        out << group.caption << "\n";
        for (const tHistoryTree::tState& state : group.states) {
            out << "  " << state.caption << "\n";
            // An entry is only an index; the tree turns it into the columns of text, with the date
            // format given here.
            for (const int entry : state.entries)
                out << "    " << tree.Columns(entry, QStringLiteral("yyyy-MM-dd")).join(QStringLiteral("  "))
                    << "\n";
        }
    }
    out.flush();
    return kExitSuccess;
}

} // namespace

std::vector<tCliCommand> CliHistoryCommands()
{
    const tCliArgument file{QStringLiteral("FILE"), QStringLiteral("a history file (.zvh or .aqd)")};
    // The command names are two words long, so "history" alone names none of them. The aqd option
    // has no value name, as it is a switch tested with IsSet.
    return {
        {QStringLiteral("history info"),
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
         draws},
        {QStringLiteral("history list"),
         QStringLiteral("the histories of a folder by country and state, as the history dialog lists them"),
         {{QStringLiteral("FOLDER"), QStringLiteral("a folder of history files")}},
         {{QStringLiteral("aqd"), QString(),
           QStringLiteral("list the .aqd histories instead of the .zvh ones")}},
         QStringLiteral("wnova history list ~/qd"),
         list}};
}
