/*
 * Checks a wheel over the player's numbers against a range of past drawings and prints the winning
 * drawings, then the totals for each match level. The wheel is loaded first, and the history is
 * then opened and narrowed by the options. Those options can be read only once the history is
 * open, because its number of drawings bounds them.
 */
#include "main/uCliTestDrive.h"

#include "main/uCliWheel.h"

#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "history/uZvh.h"
#include "tools/uPrizeSettings.h"
#include "tools/uTestDrive.h"

#include <QDate>

namespace {

void writeRun(const tTestDriveResult& result, const tZvh& history, QTextStream& out)
{
    // winners holds indexes into results, not drawing numbers; DrawingOf turns an index into the
    // drawing's number in the history.
    for (int i : result.winners) {
        const int drawing = result.DrawingOf(i);
        out << drawing << '\t' << history.Date(drawing).toString(Qt::ISODate) << '\t' << result.results[i]
            << '\n';
    }
    // The bonus bound is inclusive, so a run without bonus numbers still prints its totals for b =
    // 0. Within a bonus level the rows go from the most matches down, and levels that never
    // occurred are left out.
    for (int b = 0; b <= result.bonusLevels; ++b)
        for (int m = tMatchCounts::kMainRows - 1; m >= 0; --m)
            if (const int times = result.totals.At(m, b); times > 0)
                out << "total\t" << m << '\t' << b << '\t' << times << '\n';
}

int testDrive(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    // Choice is asked only when the option is present; without it the bonus numbers count.
    const bool bonus = !args.IsSet(QStringLiteral("bonus")) ||
                       args.Choice(QStringLiteral("bonus"), {QStringLiteral("on"), QStringLiteral("off")}) ==
                           QStringLiteral("on");
    const QString file = args.Required(QStringLiteral("history"));
    const std::unique_ptr<tWheel> wheel = CommandWheel(args, err);
    if (!wheel)
        return kExitFailed;
    tZvh history;
    // A history without drawings is turned away too, since the range below needs at least drawing
    // 1.
    if (!history.Open(file) || history.DrawingCount() == 0) {
        err << "wnova: " << file << " is not a history file that can be read" << Qt::endl;
        return kExitFailed;
    }
    const int count = history.DrawingCount();
    const int from = args.Int(QStringLiteral("from"), 1, count, 1);
    // The lower bound is from, which keeps the range from running backwards: with 500 drawings and
    // --from 100, --to may be 100 to 500 and defaults to 500.
    const int to = args.Int(QStringLiteral("to"), from, count, count);
    history.SetRangeStart(from);
    history.SetRangeEnd(to);
    // Must come before PrizeDefaults, which is given the bonus count read back from the history.
    history.SetBonusInUse(bonus ? history.BonusPerDrawing() : 0);
    const tPrizeSettings prizes = PrizeDefaults(wheel->PickAll(), history.BonusInUse());
    writeRun(RunTestDrive(*wheel, history, prizes), history, out);
    return kExitSuccess;
}

} // namespace

std::vector<tCliCommand> CliTestDriveCommands()
{
    return {{QStringLiteral("testdrive"),
             QStringLiteral("test drive: a wheel over your numbers checked against every drawing of a range"),
             {{QStringLiteral("FOLDER"), QStringLiteral("the folder of the wheel libraries")}},
             {WheelCodeOption(),
              WheelNumbersOption(),
              {QStringLiteral("history"), QStringLiteral("FILE"),
               QStringLiteral("a history file (.zvh or .aqd)"), true},
              {QStringLiteral("from"), QStringLiteral("I"),
               QStringLiteral("the range's first drawing (default 1, the oldest)")},
              {QStringLiteral("to"), QStringLiteral("J"),
               QStringLiteral("the range's last drawing (default the newest)")},
              {QStringLiteral("bonus"), QStringLiteral("on|off"),
               QStringLiteral("check the lottery's bonus numbers too (default on)")}},
             QStringLiteral("wnova testdrive ~/.local/share/zentavo/wnova --wheel 64112.014 --numbers "
                            "3,9,12,20,31,40,41 --history uk-lotto.zvh --from 100 --bonus off"),
             testDrive}};
}
