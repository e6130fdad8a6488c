// Installs the crash handler for the file given and then crashes.
#include "platform/uCrashHandler.h"

#include <csignal>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    InstallCrashHandler(QString::fromLocal8Bit(argv[1]));
    std::raise(SIGSEGV);
    return 0;
}
