/*
 * Checks the tickets of one wheel, laid over the player's numbers, against one drawing and prints
 * the memo, the winning tickets and the totals. The drawing is either typed or taken from a
 * history file, and checkWheel insists on exactly one of these sources before it loads the wheel.
 * Both ways build a tWCdata with default prizes for the wheel's pick size and the bonus count,
 * then meet in writeResult.
 */
#include "main/uCliCheck.h"

#include "main/uCliWheel.h"

#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "history/uZvh.h"
#include "tools/uPrizeSettings.h"
#include "tools/uWCdata.h"

#include <QFileInfo>

namespace {

constexpr int kHighestNumber = 99;

// A drawing given with --drawn, split at the "+"; bonus stays empty when there is none.
struct tTypedDrawing
{
    std::vector<int> main;
    std::vector<int> bonus;
};

std::vector<int> numbersOf(const QString& text, const tCliArgs& args)
{
    // Used for either side of the "+", so the refusal describes the whole format and not just the
    // part that failed.
    const std::optional<std::vector<uint8_t>> numbers = CliNumberList(text, 1, kHighestNumber);
    if (!numbers)
        args.RefuseValue(QStringLiteral("drawn"),
                         QStringLiteral("main numbers, then \"+\" and the bonus numbers, "
                                        "such as 3,9,12,20,31,40+7"));
    // Widens the bytes of the list to the int vector a typed drawing holds.
    return {numbers->begin(), numbers->end()};
}

// "M1,M2,...[+B1,B2]".
tTypedDrawing typedDrawing(const tCliArgs& args)
{
    // split keeps empty parts and returns at least one, so parts[0] exists even without a "+".
    // "3,9,12+7" gives two parts; "3+9+12" gives three and is refused.
    const QStringList parts = args.Value(QStringLiteral("drawn")).split(QLatin1Char('+'));
    if (parts.size() > 2)
        args.RefuseValue(QStringLiteral("drawn"), QStringLiteral("one \"+\" before the bonus numbers"));
    tTypedDrawing drawing{numbersOf(parts[0], args), {}};
    if (parts.size() == 2)
        drawing.bonus = numbersOf(parts[1], args);
    // The limit holds for main and bonus numbers together, so it can be tested only after both
    // sides are read.
    if (drawing.main.size() + drawing.bonus.size() > std::size_t(tCheckDrawing::kMaxNumbers))
        args.RefuseValue(QStringLiteral("drawn"),
                         QStringLiteral("at most %1 numbers").arg(tCheckDrawing::kMaxNumbers));
    return drawing;
}

void writeResult(const tWCdata& data, QTextStream& out)
{
    for (const QString& line : WinCheckMemo(data, data.Prizes()))
        out << line << '\n';
    // Entries count from 0, while win.line is the ticket number that TicketText takes.
    for (int i = 0; i < data.Wins().Count(); ++i) {
        const tWinEntry& win = data.Wins().Entry(i);
        out << "win\t" << win.line << '\t' << win.main << '\t' << win.bonus << '\t'
            << data.Wheel().TicketText(win.line) << '\n';
    }
    // The totals go by bonus column from 0 up and, within a column, from the highest main row
    // down. Pairs with a count of 0 are left out.
    for (int b = 0; b < tWinList::kBonusColumns; ++b)
        for (int m = tWinList::kMainRows - 1; m >= 0; --m)
            if (const int count = data.Wins().CountOf(m, b); count > 0)
                out << "total\t" << m << '\t' << b << '\t' << count << '\n';
}

int checkWheel(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    const bool fromHistory = args.IsSet(QStringLiteral("history"));
    // The two flags are equal when both sources are given or neither is, and both cases are
    // refused.
    if (fromHistory == args.IsSet(QStringLiteral("drawn")))
        tCliArgs::Refuse(QStringLiteral("give --history FILE with --draw I, or --drawn NUMBERS"));
    // --draw is required with --history and refused without it, so --drawn together with --draw
    // ends here.
    if (fromHistory != args.IsSet(QStringLiteral("draw")))
        tCliArgs::Refuse(QStringLiteral("--draw I goes with --history FILE"));
    const std::unique_ptr<tWheel> wheel = CommandWheel(args, err);
    if (!wheel)
        return kExitFailed;
    if (!fromHistory) {
        const tTypedDrawing drawing = typedDrawing(args);
        // The number of bonus numbers typed decides which default prizes apply, as no history is
        // there to tell it.
        const tPrizeSettings prizes = PrizeDefaults(wheel->PickAll(), int(drawing.bonus.size()));
        // The null pointer stands in the place of the history. The lambda holds its own copy of
        // the prizes, so it does not depend on the local variable.
        tWCdata data(*wheel, nullptr, [prizes] { return prizes; });
        data.CheckTyped(drawing.main, drawing.bonus);
        writeResult(data, out);
        return kExitSuccess;
    }
    tZvh history;
    const QString file = args.Value(QStringLiteral("history"));
    if (!history.Open(file)) {
        err << "wnova: " << file << " is not a history file that can be read" << Qt::endl;
        return kExitFailed;
    }
    // The upper bound needs the opened file. std::max keeps the bounds in order for a history
    // without drawings: 1 to 1 instead of 1 to 0.
    const int draw = args.Int(QStringLiteral("draw"), 1, std::max(history.DrawingCount(), 1));
    // The range is set to the whole history and the bonus count to all that are drawn before the
    // data is built. PrizeDefaults reads BonusInUse, so it has to come after SetBonusInUse.
    history.SetRangeStart(1);
    history.SetRangeEnd(history.DrawingCount());
    history.SetBonusInUse(history.BonusPerDrawing());
    const tPrizeSettings prizes = PrizeDefaults(wheel->PickAll(), history.BonusInUse());
    tWCdata data(
        *wheel, &history, [prizes] { return prizes; }, draw);
    // Whether the history fits the wheel's numbers shows only once the data is built, so this
    // refusal comes last, but still before any output.
    if (!data.HistoryMode())
        tCliArgs::Refuse(
            QStringLiteral("--history: the lottery's highest number is below the player's highest"));
    writeResult(data, out);
    return kExitSuccess;
}

} // namespace

std::vector<tCliCommand> CliCheckCommands()
{
    // The closing text is a usage line of its own, which shows that --history with --draw and
    // --drawn exclude each other.
    return {{QStringLiteral("check"),
             QStringLiteral("win check: which tickets of a wheel over your numbers win in one drawing"),
             {{QStringLiteral("FOLDER"), QStringLiteral("the folder of the wheel libraries")}},
             {WheelCodeOption(),
              WheelNumbersOption(),
              {QStringLiteral("history"), QStringLiteral("FILE"),
               QStringLiteral("a history file (.zvh or .aqd)")},
              {QStringLiteral("draw"), QStringLiteral("I"),
               QStringLiteral("the drawing of the history, from 1 (oldest) to its drawing count")},
              {QStringLiteral("drawn"), QStringLiteral("NUMBERS"),
               QStringLiteral("a typed drawing instead: main numbers, then \"+\" and bonus numbers")}},
             QStringLiteral("wnova check ~/.local/share/zentavo/wnova --wheel 64112.014 --numbers "
                            "3,9,12,20,31,40,41 --drawn 3,9,20,31,40,44+12"),
             checkWheel,
             QStringLiteral("FOLDER --wheel CODE --numbers N1,N2,... [--history FILE --draw I | --drawn "
                            "M1,M2,...[+B1,B2]]")}};
}
