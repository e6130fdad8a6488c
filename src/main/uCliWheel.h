#pragma once

#include "cmdline/uCommandLine.h"

#include <QString>
#include <QTextStream>

#include <memory>

class tWheel;

// A library wheel named by its full wheel code as the catalogue shows it
// ("64112.014", with power numbers "75113-1.014"), for the commands that work
// on one wheel.

// The power count a full wheel code names ("-" and a digit before the ".").
int PowerOfWheelCode(const QString& code);

// The wheel of that code in the libraries of the folder, its power count set;
// EBadArguments when no library wheel has the code, ECdxFile when the
// catalogue cannot be read.
std::unique_ptr<tWheel> WheelOfCode(const QString& folder, const QString& code);

// The --numbers option expanded over the wheel: the player's numbers in the
// order given, as many as the wheel takes (EBadArguments otherwise).
void SetWheelNumbers(tWheel& wheel, const tCliArgs& args, const QString& option = QStringLiteral("numbers"));

// The wheel of --wheel in the libraries of the command's FOLDER, expanded
// over --numbers; null, with the reason on err, when the catalogue or the
// wheel cannot be read.
std::unique_ptr<tWheel> CommandWheel(const tCliArgs& args, QTextStream& err);

// The options every one-wheel command takes.
tCliOption WheelCodeOption();
tCliOption WheelNumbersOption();
