/*
 * Shows where a workbench program keeps its files and reads values out of its settings. Each
 * command first turns the optional --program value into a set of places, from which both the
 * settings path and the default section follow. The path command merely marks a missing settings
 * file and succeeds, while the other two need the file and fail without it. No command here sets a
 * value.
 */
#include "main/uCliSettings.h"

#include "main/uCli.h"

#include "storage/uConfig.h"
#include "storage/uConfigPlaces.h"

#include <QFileInfo>

#include <memory>

namespace {

const QString kWorkbench = QStringLiteral("mirelwn");

int printPath(const tConfigPlaces& places, QTextStream& out)
{
    const QString settings = SettingsPathFor(places, QStringLiteral("wnova"));
    out << "program: " << places.programFile << Qt::endl;
    out << "data folder: " << DataFolderFor(places, QStringLiteral("wnova")) << Qt::endl;
    out << "settings: " << settings << (QFileInfo::exists(settings) ? "" : " (missing)") << Qt::endl;
    // The log path is derived from the settings path by swapping the last suffix:
    // /home/u/mirelwn.ini would give /home/u/mirelwn.log. completeBaseName drops only that last
    // suffix, so a.b.ini would give a.b.log.
    out << "log: " << QFileInfo(settings).path() + u'/' + QFileInfo(settings).completeBaseName() + ".log"
        << Qt::endl;
    return 0;
}

int printValue(const tConfig& config, const QString& section, const QString& key, QTextStream& out,
               QTextStream& err)
{
    // Asked first because ReadString would answer a missing key with the empty default, which
    // looks the same as a key stored without a value. A key that exists with an empty value prints
    // an empty line and succeeds.
    if (!config.KeyExists(section, key)) {
        err << "no " << key << " in [" << section << "] of " << config.FileName() << Qt::endl;
        return kExitFailed;
    }
    out << config.ReadString(section, key, {}) << Qt::endl;
    return 0;
}

int printSection(const tConfig& config, const QString& section, QTextStream& out)
{
    // A section without keys prints nothing and still counts as success.
    for (const QString& key : config.Keys(section))
        out << key << '=' << config.ReadString(section, key, {}) << Qt::endl;
    return 0;
}

// The workbench's settings file, or nothing with the message when it is missing.
std::unique_ptr<tConfig> openSettings(const tConfigPlaces& places, QTextStream& err)
{
    const QString path = SettingsPathFor(places, QStringLiteral("wnova"));
    // The file is checked before tConfig is built, so a missing one is reported with its path and
    // the caller gets null.
    if (QFileInfo::exists(path))
        return std::make_unique<tConfig>(path);
    err << "no settings file " << path << Qt::endl;
    return nullptr;
}

int settingsPath(const tCliArgs& args, QTextStream& out, QTextStream&)
{
    return printPath(WorkbenchPlaces(args.Value(QStringLiteral("program"))), out);
}

int settingsGet(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    const tConfigPlaces places = WorkbenchPlaces(args.Value(QStringLiteral("program")));
    const std::unique_ptr<tConfig> config = openSettings(places, err);
    if (!config)
        return kExitFailed;
    // The default section is named after the program in places, so --program changes both the file
    // read and the section looked in.
    const QString section = args.Value(QStringLiteral("section"), places.ProgramName());
    return printValue(*config, section, args.Positional(0), out, err);
}

int settingsList(const tCliArgs& args, QTextStream& out, QTextStream& err)
{
    const tConfigPlaces places = WorkbenchPlaces(args.Value(QStringLiteral("program")));
    const std::unique_ptr<tConfig> config = openSettings(places, err);
    if (!config)
        return kExitFailed;
    // SECTION may be left out, so the count is tested before the positional is read.
    return printSection(*config, args.PositionalCount() > 0 ? args.Positional(0) : places.ProgramName(), out);
}

} // namespace

tConfigPlaces WorkbenchPlaces(const QString& program)
{
    tConfigPlaces places = tConfigPlaces::FromPlatform();
    // Only the program file is replaced; the other places stay as the platform gave them. The
    // default has to be worked out from the folder of the running tool before that field is
    // overwritten, and ProgramFolder must end with a separator because none is added here. A
    // relative path is taken from the current directory: bin/mirelwn given in /opt becomes
    // /opt/bin/mirelwn.
    places.programFile =
        program.isEmpty() ? places.ProgramFolder() + kWorkbench : QFileInfo(program).absoluteFilePath();
    return places;
}

tCliOption ProgramOption()
{
    return {QStringLiteral("program"), QStringLiteral("PATH"),
            QStringLiteral("the workbench program whose settings are meant (default: mirelwn beside wnova)")};
}

std::vector<tCliCommand> CliSettingsCommands()
{
    const tCliArgument section{QStringLiteral("SECTION"),
                               QStringLiteral("the section (default: the program's own)"), true};
    return {{QStringLiteral("settings path"),
             QStringLiteral("where the workbench keeps its data, settings and log"),
             {},
             {ProgramOption()},
             QStringLiteral("wnova settings path"),
             settingsPath},
            {QStringLiteral("settings get"),
             QStringLiteral("one stored setting"),
             {{QStringLiteral("KEY"), QStringLiteral("the key of the setting")}},
             {{QStringLiteral("section"), QStringLiteral("NAME"),
               QStringLiteral("the section (default: the program's own)")},
              ProgramOption()},
             QStringLiteral("wnova settings get LastPick"),
             settingsGet},
            {QStringLiteral("settings list"),
             QStringLiteral("every key and value of a section"),
             {section},
             {ProgramOption()},
             QStringLiteral("wnova settings list mirelwn"),
             settingsList}};
}
