#include "uDesignFamilies.h"

std::vector<tBaseDesign> AllDesignFamilies()
{
    std::vector<tBaseDesign> designs;
    return designs;
}
