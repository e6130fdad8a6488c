#pragma once

#include "storage/uConfigPlaces.h"

#include <QString>

// Where the history updater program lies: beside the legacy menu program,
// under the install prefix, in the history folder, in the program's "/qd/"
// tree, or named by a ".desktop" file on the desktop. Empty when nowhere.
// Every step is logged.
QString FindHistoryUpdater(const tConfigPlaces& places, const QString& historyFolder);
