#pragma once

#include "cmdline/uCommandLine.h"

#include <vector>

// The `catalogue` and `best` commands of wnova: the wheel catalogue of a
// library folder in one of its three orders, and the cheapest wheel of a guarantee.

class tCdxFile;

// The guarantee matrix of a pick size: a "##" line with the guarantee labels,
// then per numbers used (two digits) the combinations of the best wheel or "---".
void WriteGuaranteeMatrix(const tCdxFile& cdx, int pickAll, int power, QTextStream& out);

std::vector<tCliCommand> CliCatalogueCommands();
