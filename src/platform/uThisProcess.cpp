/*
 * Reads facts about the running process from Linux's /proc and sets how it treats one signal. The
 * functions are independent of each other and keep no state.
 */
#include "platform/uThisProcess.h"

#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

QString ProgramFile()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

QStringList CommandLineArguments()
{
    QFile file(QStringLiteral("/proc/self/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Each argument ends in a NUL; dropping the last one avoids an extra empty argument, while
    // empty arguments in between survive.
    QByteArray bytes = file.readAll();
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    QStringList arguments;
    for (const QByteArray& argument : bytes.split('\0'))
        arguments.append(QString::fromLocal8Bit(argument));
    return arguments;
}

qint64 MemoryInUse()
{
    // Read with plain system calls: the log asks for this on every line.
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char buffer[128];
    const ssize_t length = ::read(fd, buffer, sizeof(buffer) - 1);
    ::close(fd);
    if (length <= 0)
        return 0;
    // sscanf needs the terminator, for which read() left one byte free.
    buffer[length] = '\0';
    unsigned long long sizePages = 0;
    unsigned long long residentPages = 0;
    if (std::sscanf(buffer, "%llu %llu", &sizePages, &residentPages) != 2)
        return 0;
    // The second field counts resident pages: 2500 pages of 4096 bytes give 10,240,000.
    return qint64(residentPages) * ::sysconf(_SC_PAGESIZE);
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
