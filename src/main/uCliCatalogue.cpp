/*
 * Answers two questions about a folder of wheel libraries: which wheels its catalogue holds, in
 * one of three orders, and which wheel is best for a guarantee. Both commands settle their options
 * first and only then open the catalogue, so a mistyped option is refused before the folder is
 * read. Results go to out and messages to err, which keeps the tab-separated lines usable by other
 * programs. A catalogue key of 0 stands for "no wheel" throughout.
 */
#include "main/uCliCatalogue.h"

#include "main/uCli.h"

#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "engine/uCombi.h"

#include <memory>
#include <optional>

namespace {

constexpr int kMaxPowerCount = 4;

struct tPickChoice
{
    // Counts the power numbers in; the main pick is pickAll - power.
    int pickAll = 0;
    int power = 0;
};

// --pick (power numbers counted in) and --power: the catalogue holds main picks
// from 2 and picks up to 10 with the power numbers counted in.
tPickChoice pickChoice(const tCliArgs& args)
{
    // The power count is read first because it raises the lowest pick allowed: with main picks
    // from 2, --power 3 accepts --pick 5 to 10.
    const int power = args.Int(QStringLiteral("power"), 0, kMaxPowerCount, 0);
    const int low = kCdxLowestPick + power;
    const std::optional<int> pick = CliInt(args.Value(QStringLiteral("pick")), low, kCdxHighestPick);
    // RefuseValue must not return, since the value is dereferenced right below. The power numbers
    // are mentioned in the message only when there are some.
    if (!pick)
        args.RefuseValue(QStringLiteral("pick"),
                         QStringLiteral("a whole number from %1 to %2%3")
                             .arg(low)
                             .arg(kCdxHighestPick)
                             .arg(power == 0
                                      ? QString()
                                      : QStringLiteral(", the %1 power numbers counted in").arg(power)));
    return tPickChoice{*pick, power};
}

std::unique_ptr<tCdxFile> openCatalogue(const QString& folder, QTextStream& err)
{
    // A failure to open arrives as ECdxFile and becomes a message and a null pointer, which the
    // commands turn into kExitFailed. Other exceptions pass through.
    try {
        auto cdx = std::make_unique<tCdxFile>(folder);
        // Opening can change the folder: the libraries named here have been moved to the trash.
        // The notice goes to err so that out holds nothing but the result.
        for (const QString& name : cdx->TrashedLibraries())
            err << "wnova: moved " << name << " to the trash: it holds no wheel the catalogue lacks"
                << Qt::endl;
        return cdx;
    } catch (const ECdxFile& error) {
        err << "wnova: " << error.what() << Qt::endl;
        return nullptr;
    }
}

QString twoDigits(int value)
{
    return QString::asprintf("%02d", value);
}

void writeWheelLine(uint32_t key, int power, QTextStream& out)
{
    // The same power count must go to UnpackKey and FullCodeOfKey, or the fields of the line would
    // not agree with its code.
    const tKeyParts parts = UnpackKey(key, power);
    out << twoDigits(parts.numbers) << '\t' << parts.combinations << '\t' << power << '\t' << parts.m << '/'
        << parts.n << '\t' << FullCodeOfKey(key, power) << '\n';
}

void writeByNumbers(const tCdxFile& cdx, const tPickChoice& choice, QTextStream& out)
{
    // Rows by numbers count from 1 up to and including the count; places by cost, below, count
    // from 0.
    for (int row = 1; row <= cdx.CountByNumbers(choice.pickAll, choice.power); ++row)
        writeWheelLine(cdx.WheelByNumbers(choice.pickAll, choice.power, row), choice.power, out);
}

void writeByCost(const tCdxFile& cdx, const tPickChoice& choice, QTextStream& out)
{
    // Places run from 0 to the count less one, so the bounds of writeByNumbers do not fit here.
    for (int place = 0; place < cdx.CountByCost(choice.pickAll, choice.power); ++place)
        writeWheelLine(cdx.WheelByCost(choice.pickAll, choice.power, place), choice.power, out);
}

int catalogue(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    const tPickChoice choice = pickChoice(args);
    const QString order =
        args.Choice(QStringLiteral("by"),
                    {QStringLiteral("guarantee"), QStringLiteral("numbers"), QStringLiteral("cost")});
    const std::unique_ptr<tCdxFile> cdx = openCatalogue(args.Positional(0), err);
    if (!cdx)
        return kExitFailed;
    // Choice was given just three words, so the last branch stands for "cost".
    if (order == QLatin1String("guarantee"))
        WriteGuaranteeMatrix(*cdx, choice.pickAll, choice.power, out);
    else if (order == QLatin1String("numbers"))
        writeByNumbers(*cdx, choice, out);
    else
        writeByCost(*cdx, choice, out);
    return kExitSuccess;
}

int best(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    const tPickChoice choice = pickChoice(args);
    const int numbers = args.Int(QStringLiteral("numbers"), 1, kCdxHighestNumbers);
    // M and N are typed with the power numbers counted in, so the least value is one above the
    // power count, which leaves at least one main number.
    const tCliRange win = args.Range(QStringLiteral("win"), choice.power + 1, choice.pickAll);
    // The index is asked for in main numbers alone, so the power count comes off all three values:
    // --pick 6 --power 1 --win 4/6 becomes pick 5, win 3 if 5.
    const int guarantee =
        GuaranteeIndex(choice.pickAll - choice.power, win.m - choice.power, win.n - choice.power);
    const std::unique_ptr<tCdxFile> cdx = openCatalogue(args.Positional(0), err);
    if (!cdx)
        return kExitFailed;
    const uint32_t key = cdx->BestWheel(choice.pickAll, choice.power, guarantee, numbers);
    // Finding no wheel is an answer, not a failure: "none" is written and the exit code is still
    // success.
    out << (key != 0 ? FullCodeOfKey(key, choice.power) : QStringLiteral("none")) << '\n';
    return kExitSuccess;
}

} // namespace

void WriteGuaranteeMatrix(const tCdxFile& cdx, int pickAll, int power, QTextStream& out)
{
    // Fetched once and used for the header and for each row, so the cells stay under their labels.
    const std::vector<int> columns = cdx.GuaranteeColumns(pickAll, power);
    out << "##";
    for (int guarantee : columns)
        out << '\t' << cdx.GuaranteeLabel(pickAll, guarantee);
    out << '\n';
    // The rows start one above the pick size, at 07 for pick 6. When MaxNumbers is not above the
    // pick size, only the header line is written.
    for (int numbers = pickAll + 1; numbers <= cdx.MaxNumbers(pickAll, power); ++numbers) {
        out << twoDigits(numbers);
        for (int guarantee : columns) {
            // The best wheel is looked up per cell, and its combination count is taken from the
            // key alone, without opening the wheel.
            const uint32_t key = cdx.BestWheel(pickAll, power, guarantee, numbers);
            out << '\t' << (key != 0 ? QString::number(KeyCombinations(key)) : QStringLiteral("---"));
        }
        out << '\n';
    }
}

std::vector<tCliCommand> CliCatalogueCommands()
{
    const tCliArgument folder{
        QStringLiteral("FOLDER"),
        QStringLiteral("the folder of the wheel libraries (the data folder \"wnova settings path\" names)")};
    const tCliOption pick{QStringLiteral("pick"), QStringLiteral("P"),
                          QStringLiteral("the pick size with the power numbers counted in, up to 10"), true};
    const tCliOption power{
        QStringLiteral("power"), QStringLiteral("W"),
        QStringLiteral("how many of the picked numbers are power numbers, 0 to 4 (default: 0)")};
    // The handlers read pick, by, numbers and win without a default, and those options carry the
    // trailing true; power falls back to 0.
    return {{QStringLiteral("catalogue"),
             QStringLiteral("the wheel catalogue of a library folder in one of its three orders"),
             {folder},
             {pick,
              power,
              {QStringLiteral("by"), QStringLiteral("ORDER"),
               QStringLiteral("guarantee (a matrix of the best wheels), numbers or cost"), true}},
             QStringLiteral("wnova catalogue ~/wheels --pick 6 --by guarantee"),
             catalogue},
            {QStringLiteral("best"),
             QStringLiteral("the cheapest wheel of a guarantee over a count of numbers, or \"none\""),
             {folder},
             {pick,
              power,
              {QStringLiteral("numbers"), QStringLiteral("N"),
               QStringLiteral("how many numbers the wheel uses"), true},
              {QStringLiteral("win"), QStringLiteral("M/N"),
               QStringLiteral("the guarantee: win M if N are right"), true}},
             QStringLiteral("wnova best ~/wheels --pick 6 --numbers 12 --win 4/6"),
             best}};
}
