#include "main/uCliCatalogue.h"

#include "main/uCli.h"

#include "engine/BaseWheel.h"
#include "engine/uCIndex.h"
#include "engine/uCombi.h"

#include <QHash>

#include <memory>
#include <optional>

namespace {

constexpr int kMaxPowerCount = 4;

using tOptions = QHash<QString, QString>;

// FOLDER, then "--name value" pairs; each name at most once and one of names.
std::optional<tOptions> parseOptions(const QStringList& args, const QStringList& names)
{
    if (args.isEmpty() || args.size() % 2 == 0)
        return std::nullopt;
    tOptions options;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString name = args[i];
        if (!name.startsWith(QStringLiteral("--")) || !names.contains(name.mid(2)) ||
            options.contains(name.mid(2)))
            return std::nullopt;
        options.insert(name.mid(2), args[i + 1]);
    }
    return options;
}

struct tPickChoice
{
    int pickAll = 0;
    int power = 0;
};

// --pick (power numbers counted in) and --power, leaving a pick size the catalogue knows.
std::optional<tPickChoice> pickChoice(const tOptions& options)
{
    const std::optional<int> power =
        CliInt(options.value(QStringLiteral("power"), QStringLiteral("0")), 0, kMaxPowerCount);
    if (!power || !options.contains(QStringLiteral("pick")))
        return std::nullopt;
    const std::optional<int> pick =
        CliInt(options.value(QStringLiteral("pick")), kCdxLowestPick + *power, kCdxHighestPick + *power);
    if (!pick)
        return std::nullopt;
    return tPickChoice{*pick, *power};
}

std::unique_ptr<tCdxFile> openCatalogue(const QString& folder, QTextStream& err)
{
    try {
        return std::make_unique<tCdxFile>(folder);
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
    const tKeyParts parts = UnpackKey(key, power);
    out << twoDigits(parts.numbers) << '\t' << parts.combinations << '\t' << power << '\t' << parts.m << '/'
        << parts.n << '\t' << FullCodeOfKey(key, power) << '\n';
}

void writeByNumbers(const tCdxFile& cdx, const tPickChoice& choice, QTextStream& out)
{
    for (int row = 1; row <= cdx.CountByNumbers(choice.pickAll, choice.power); ++row)
        writeWheelLine(cdx.WheelByNumbers(choice.pickAll, choice.power, row), choice.power, out);
}

void writeByCost(const tCdxFile& cdx, const tPickChoice& choice, QTextStream& out)
{
    for (int place = 0; place < cdx.CountByCost(choice.pickAll, choice.power); ++place)
        writeWheelLine(cdx.WheelByCost(choice.pickAll, choice.power, place), choice.power, out);
}

// "m'/n'" of the pick as the guarantee index of the catalogue, or none when it is no guarantee.
std::optional<int> guaranteeOfWin(const QString& text, const tPickChoice& choice)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<int> m = CliInt(parts[0], choice.power + 1, choice.pickAll);
    const std::optional<int> n = CliInt(parts[1], choice.power + 1, choice.pickAll);
    if (!m || !n || *m > *n)
        return std::nullopt;
    return GuaranteeIndex(choice.pickAll - choice.power, *m - choice.power, *n - choice.power);
}

} // namespace

void WriteGuaranteeMatrix(const tCdxFile& cdx, int pickAll, int power, QTextStream& out)
{
    const std::vector<int> columns = cdx.GuaranteeColumns(pickAll, power);
    out << "##";
    for (int guarantee : columns)
        out << '\t' << cdx.GuaranteeLabel(pickAll, guarantee);
    out << '\n';
    for (int numbers = pickAll + 1; numbers <= cdx.MaxNumbers(pickAll, power); ++numbers) {
        out << twoDigits(numbers);
        for (int guarantee : columns) {
            const uint32_t key = cdx.BestWheel(pickAll, power, guarantee, numbers);
            out << '\t' << (key != 0 ? QString::number(KeyCombinations(key)) : QStringLiteral("---"));
        }
        out << '\n';
    }
}

int CliCatalogue(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const std::optional<tOptions> options =
        parseOptions(args, {QStringLiteral("pick"), QStringLiteral("power"), QStringLiteral("by")});
    const std::optional<tPickChoice> choice = options ? pickChoice(*options) : std::nullopt;
    const QString order = options ? options->value(QStringLiteral("by")) : QString();
    if (!choice || (order != QLatin1String("guarantee") && order != QLatin1String("numbers") &&
                    order != QLatin1String("cost")))
        return UsageError(err, kCliCatalogueUsage);
    const std::unique_ptr<tCdxFile> cdx = openCatalogue(args.first(), err);
    if (!cdx)
        return kCliExitFailed;
    if (order == QLatin1String("guarantee"))
        WriteGuaranteeMatrix(*cdx, choice->pickAll, choice->power, out);
    else if (order == QLatin1String("numbers"))
        writeByNumbers(*cdx, *choice, out);
    else
        writeByCost(*cdx, *choice, out);
    return 0;
}

int CliBest(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const std::optional<tOptions> options =
        parseOptions(args, {QStringLiteral("pick"), QStringLiteral("power"), QStringLiteral("numbers"),
                            QStringLiteral("win")});
    const std::optional<tPickChoice> choice = options ? pickChoice(*options) : std::nullopt;
    const std::optional<int> numbers =
        options ? CliInt(options->value(QStringLiteral("numbers")), 1, kCdxHighestNumbers) : std::nullopt;
    const std::optional<int> guarantee =
        choice ? guaranteeOfWin(options->value(QStringLiteral("win")), *choice) : std::nullopt;
    if (!choice || !numbers || !guarantee)
        return UsageError(err, kCliBestUsage);
    const std::unique_ptr<tCdxFile> cdx = openCatalogue(args.first(), err);
    if (!cdx)
        return kCliExitFailed;
    const uint32_t key = cdx->BestWheel(choice->pickAll, choice->power, *guarantee, *numbers);
    out << (key != 0 ? FullCodeOfKey(key, choice->power) : QStringLiteral("none")) << '\n';
    return 0;
}
