#include "uImportCommand.h"

#include "history/uPackedDate.h"
#include "uCsvImport.h"

#include <QDate>

#include <map>
#include <optional>

const char* const kImportUsage =
    "zvhhttp import --out FILE --name NAME --pick K --main M [--bonus B] [--separate-pool] [--from-zero] "
    "[--digits] [--range DATE:HIGH[:BONUSHIGH],...] [--start V] CSV";

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitBadArguments = 2;

struct tArguments
{
    std::map<QString, QString> values;
    QStringList flags;
    QStringList files;
};

const QStringList kValueOptions = {"--out", "--name", "--pick", "--main", "--bonus", "--range", "--start"};
const QStringList kFlagOptions = {"--separate-pool", "--from-zero", "--digits"};

std::optional<tArguments> splitArguments(const QStringList& args)
{
    tArguments result;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (kValueOptions.contains(arg) && i + 1 < args.size())
            result.values[arg] = args[++i];
        else if (kFlagOptions.contains(arg))
            result.flags << arg;
        else if (!arg.startsWith(QLatin1String("--")))
            result.files << arg;
        else
            return std::nullopt;
    }
    return result;
}

std::optional<int> number(const tArguments& a, const QString& name,
                          std::optional<int> fallback = std::nullopt)
{
    const auto found = a.values.find(name);
    if (found == a.values.end())
        return fallback;
    bool ok = false;
    const int value = found->second.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

int usage(QTextStream& err)
{
    err << "usage: " << kImportUsage << Qt::endl;
    return kExitBadArguments;
}

} // namespace

int RunImportCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const std::optional<tArguments> a = splitArguments(args);
    if (!a || a->files.size() != 1 || !a->values.count("--out") || !a->values.count("--name"))
        return usage(err);
    const std::optional<int> pick = number(*a, "--pick");
    const std::optional<int> main = number(*a, "--main");
    const std::optional<int> bonus = number(*a, "--bonus", 0);
    const bool hasStart = a->values.count("--start") > 0;
    const std::optional<int> start = number(*a, "--start");
    if (!pick || !main || !bonus || (hasStart && !start))
        return usage(err);

    tImportOptions options;
    options.lotteryName = a->values.at("--name");
    options.pickSize = *pick;
    options.mainCount = *main;
    options.bonusCount = *bonus;
    options.separatePool = a->flags.contains("--separate-pool");
    options.fromZero = a->flags.contains("--from-zero");
    options.digits = a->flags.contains("--digits");
    if (hasStart)
        options.defaultStart = start;
    const QString outPath = a->values.at("--out");
    try {
        if (a->values.count("--range"))
            options.ranges = ParseRangeTable(a->values.at("--range"));
        tImportNotes notes;
        const tZvhDescription d = ImportCsvToHistory(a->files.first(), outPath, options, {}, &notes);
        out << "wrote " << outPath << ": " << d.drawings.size() << " drawings from "
            << UnpackDate(d.drawings.front().date).toString(Qt::ISODate) << " to "
            << UnpackDate(d.drawings.back().date).toString(Qt::ISODate) << "; ranges "
            << RangeTableText(d.ranges) << Qt::endl;
        for (const QString& note : notes)
            out << "note: " << note << Qt::endl;
        return 0;
    } catch (const EImport& error) {
        err << "zvhhttp: " << a->files.first() << ": " << error.what() << "; nothing was written" << Qt::endl;
        return kExitFailed;
    }
}
