#pragma once

#include <QStringList>
#include <QTextStream>

// The `catalogue` and `best` commands of wnova: the wheel catalogue of a
// library folder in one of its three orders, and the cheapest wheel of a guarantee.

inline constexpr char kCliCatalogueUsage[] =
    "catalogue FOLDER --pick P [--power W] --by guarantee|numbers|cost";
inline constexpr char kCliBestUsage[] = "best FOLDER --pick P [--power W] --numbers N --win M/N";

class tCdxFile;

// The guarantee matrix of a pick size: a "##" line with the guarantee labels,
// then per numbers used (two digits) the combinations of the best wheel or "---".
void WriteGuaranteeMatrix(const tCdxFile& cdx, int pickAll, int power, QTextStream& out);

int CliCatalogue(const QStringList& args, QTextStream& out, QTextStream& err);
int CliBest(const QStringList& args, QTextStream& out, QTextStream& err);
