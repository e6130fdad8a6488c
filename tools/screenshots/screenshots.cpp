// Renders the workbench's windows offscreen: screenshots OUTDIR.
#include "uShots.h"

#include "platform/uPrompts.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Describes one screen with fixed size, 96 dpi and pixel ratio 1, so that pictures do not depend
// on the machine's display.
const char kScreen[] = R"({"screens": [{"name": "shots", "x": 0, "y": 0, "width": 1600, "height": 1000,
 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

// The window name is also what the command line matches to pick single rows.
struct tShotEntry
{
    const char* window;
    tShotFunction shots;
};

// One row per window; each function lives in its own file of this folder.
const tShotEntry kShots[] = {
    {"main", MainWindowShots},   {"print", PrintWindowShots},
    {"wincheck", WinCheckShots}, {"history", HistoryDialogShots},
    {"coverage", CoverageShots}, {"online", OnlineShots},
    {"tools", ToolWindowShots},  {"numtools", NumToolShots},
    {"picks", PickNumbersShots}, {"outputforms", OutputFormShots},
    {"view", WheelViewShots},    {"make", MakeWheelShots},
    {"help", HelpShots},
};

} // namespace

int main(int argc, char** argv)
{
    // Offscreen on a screen wide enough for the widest window.
    QTemporaryDir screenDir;
    // This must run before QApplication is constructed, because the platform plugin is chosen
    // there. A value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const QString screen = screenDir.filePath(QStringLiteral("screen.json"));
        // The file is closed at the end of this block, so its content is on disk before the plugin
        // reads it.
        QFile file(screen);
        if (file.open(QIODevice::WriteOnly))
            file.write(kScreen);
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.toUtf8());
    }
    QApplication app(argc, argv);
    // The C locale keeps number and date formats the same on every machine.
    QLocale::setDefault(QLocale::c());
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: screenshots OUTDIR [WINDOW...]\n");
        return 2;
    }
    // An empty list means all windows.
    const QStringList only = arguments.mid(2);
    tRecordingPrompts prompts;
    tPromptsGuard guard(prompts);
    tShooter shooter(arguments[1]);
    for (const tShotEntry& entry : kShots) {
        if (!only.isEmpty() && !only.contains(QLatin1String(entry.window)))
            continue;
        // Each window starts on a new machine, so histories and settings of one row do not reach
        // the next.
        shooter.NewMachine();
        entry.shots(shooter);
    }
    std::printf("%d pictures in %s\n", shooter.Saved(), qPrintable(arguments[1]));
    // A run that saved nothing also fails, for example when the names given match no row.
    return shooter.Failed() == 0 && shooter.Saved() > 0 ? 0 : 1;
}
