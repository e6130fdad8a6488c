#pragma once

#include <QStringList>
#include <QTextStream>

struct tConfigPlaces;

// The `settings` command of wnova: where the workbench keeps its settings,
// and the values stored there.

inline constexpr char kCliSettingsUsage[] =
    "settings path [--program PATH] | settings get KEY [--section NAME] [--program PATH] | "
    "settings list [SECTION] [--program PATH]";

// The folders of the workbench program beside this tool, or of the program named.
tConfigPlaces WorkbenchPlaces(const QString& program);

int CliSettings(const QStringList& args, QTextStream& out, QTextStream& err);
