/*
 * Calls IgnoreFileSizeSignal before the workbench starts and returns RunWorkbench's result as exit
 * code.
 */
#include "main/uWorkbench.h"
#include "platform/uThisProcess.h"

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    return RunWorkbench(argc, argv);
}
