#pragma once

#include <QString>

// Saves pictures of the print dialog (both tabs), its preview of a Win Info
// printout, and the Win Info window of a pick-6 wheel and of a wheel with two
// power numbers into outDir, with the Win Info printout as PDF beside them.
// The wheels come from the libraries in libraryFolder (the folder gets its
// catalogue file). Gives the names of the files written.
QStringList SavePrintWindowShots(const QString& libraryFolder, const QString& outDir);
