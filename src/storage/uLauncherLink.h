#pragma once

#include <QString>

#include <cstdint>

// The link file through which the launcher finds the workbench: one line of
// the program's path, ";", and the pick sizes its libraries serve.

inline const QString kLauncherLinkName = QStringLiteral("wnova.ini");

// "path;45610" for a full installation: the digits of 4, 5 and 6 and "10"
// when pickMask (bit p = pick size p) has them.
QString LauncherLinkLine(const QString& programFile, uint16_t pickMask);

// Replaces folder + kLauncherLinkName with the line; false when it cannot.
bool WriteLauncherLink(const QString& folder, const QString& line);
