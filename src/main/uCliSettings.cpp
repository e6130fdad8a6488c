#include "main/uCliSettings.h"

#include "main/uCli.h"

#include "storage/uConfig.h"
#include "storage/uConfigPlaces.h"

#include <QFileInfo>

#include <optional>

namespace {

const QString kWorkbench = QStringLiteral("mirelwn");

struct tSettingsArgs
{
    QStringList words;
    QString program;
    QString section;
};

std::optional<tSettingsArgs> parseArgs(const QStringList& args)
{
    tSettingsArgs parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--program") && hasValue)
            parsed.program = args[++i];
        else if (arg == QLatin1String("--section") && hasValue)
            parsed.section = args[++i];
        else if (arg.startsWith(QLatin1String("--")))
            return std::nullopt;
        else
            parsed.words << arg;
    }
    return parsed;
}

int printPath(const tConfigPlaces& places, QTextStream& out)
{
    const QString settings = SettingsPathFor(places, QStringLiteral("wnova"));
    out << "program: " << places.programFile << Qt::endl;
    out << "data folder: " << DataFolderFor(places, QStringLiteral("wnova")) << Qt::endl;
    out << "settings: " << settings << (QFileInfo::exists(settings) ? "" : " (missing)") << Qt::endl;
    out << "log: " << QFileInfo(settings).path() + u'/' + QFileInfo(settings).completeBaseName() + ".log"
        << Qt::endl;
    return 0;
}

int printValue(const tConfig& config, const QString& section, const QString& key, QTextStream& out,
               QTextStream& err)
{
    if (!config.KeyExists(section, key)) {
        err << "no " << key << " in [" << section << "] of " << config.FileName() << Qt::endl;
        return kCliExitFailed;
    }
    out << config.ReadString(section, key, {}) << Qt::endl;
    return 0;
}

int printSection(const tConfig& config, const QString& section, QTextStream& out)
{
    for (const QString& key : config.Keys(section))
        out << key << '=' << config.ReadString(section, key, {}) << Qt::endl;
    return 0;
}

} // namespace

tConfigPlaces WorkbenchPlaces(const QString& program)
{
    tConfigPlaces places = tConfigPlaces::FromPlatform();
    places.programFile =
        program.isEmpty() ? places.ProgramFolder() + kWorkbench : QFileInfo(program).absoluteFilePath();
    return places;
}

int CliSettings(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const std::optional<tSettingsArgs> parsed = parseArgs(args);
    if (!parsed || parsed->words.isEmpty())
        return UsageError(err, kCliSettingsUsage);
    const tConfigPlaces places = WorkbenchPlaces(parsed->program);
    const QString command = parsed->words.first();
    const QStringList rest = parsed->words.mid(1);
    if (command == QLatin1String("path") && rest.isEmpty())
        return printPath(places, out);
    const bool get = command == QLatin1String("get") && rest.size() == 1;
    const bool list = command == QLatin1String("list") && rest.size() <= 1;
    if (!get && !list)
        return UsageError(err, kCliSettingsUsage);
    const QString path = SettingsPathFor(places, QStringLiteral("wnova"));
    if (!QFileInfo::exists(path)) {
        err << "no settings file " << path << Qt::endl;
        return kCliExitFailed;
    }
    const tConfig config(path);
    const QString main = places.ProgramName();
    if (get)
        return printValue(config, parsed->section.isEmpty() ? main : parsed->section, rest.first(), out, err);
    return printSection(config, rest.isEmpty() ? main : rest.first(), out);
}
