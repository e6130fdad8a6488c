#pragma once

#include "uDirectDesigns.h"

// Every base design of the direct families with at most 99 numbers.
std::vector<tBaseDesign> AllDesignFamilies();
