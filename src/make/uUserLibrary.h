#pragma once

#include "make/uMakeWheel.h"

#include <QString>

// The library of the wheels the user made, "user.wln" in the data folder
// beside the shipped ones. It is written whole and atomically, padded to
// the size the catalogue takes in.

QString UserLibraryPath(const QString& dataFolder);

enum class tUserSave
{
    Saved,
    AlreadyHeld, // user.wln holds the key already
    Failed,
};

struct tUserSaveResult
{
    tUserSave outcome = tUserSave::Failed;
    QString text; // what happened, for the user
};

// Adds the made wheel to user.wln (created when missing). An existing
// user.wln that cannot be read whole is left as it is and nothing is saved.
tUserSaveResult SaveToUserLibrary(const QString& dataFolder, const tMakeResult& result);
