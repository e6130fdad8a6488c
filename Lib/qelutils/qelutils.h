#pragma once

#include <QString>

// Small routines shared by the programs: texts, numbers, files, versions,
// colours and processes.

// *** Versions

// "major.minor.release.build" of the running program.
QString ProgramVersionText();

// *** Processes

// Bytes in use by the program (its resident set).
qint64 MemoryInUse();
