#pragma once

#include "uRunProgram.h"

#include <vector>

// The programs the generic tests of every command go through.
const std::vector<const tCliProgram*>& ProgramsUnderTest();
