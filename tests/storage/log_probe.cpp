// Starts the log without enabling it, so only "/log" on the command line turns it on.
#include "storage/uLog.h"

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    StartLogging(QString::fromLocal8Bit(argv[1]), false);
    Log("probe line");
    return 0;
}
