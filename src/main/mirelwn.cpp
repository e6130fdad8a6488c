#include "main/uWorkbench.h"

int main(int argc, char** argv)
{
    return RunWorkbench(argc, argv);
}
