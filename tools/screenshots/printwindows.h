#pragma once

#include <QString>

// Saves pictures of the print dialog (both tabs), its preview of a Win Info
// printout, and the Win Info window of a pick-6 wheel and of a wheel with two
// power numbers into outDir, with Win Info printouts as PDF beside them (the
// widest from a pick-10 wheel when the keno library is there).
// The wheels come from copies of the libraries (*.wln) in libraryFolder.
// Gives the names of the files written.
QStringList SavePrintWindowShots(const QString& libraryFolder, const QString& outDir);
