/*
 * Appends a crash report to a file when one of five fatal signals arrives. InstallCrashHandler
 * prepares everything beforehand: it stores the encoded path in a static buffer and loads the
 * unwinder, and only then registers the handler. The handler works with that buffer, an array on
 * its stack and plain system calls.
 */
#include "platform/uCrashHandler.h"

#include <QFile>

#include <array>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kMaxFrames = 64;
constexpr std::size_t kMaxPath = 4096;

struct tFatalSignal
{
    int number;
    const char* line;
};

const std::array<tFatalSignal, 5> kFatalSignals = {{
    {SIGSEGV, "\r\n== Crash: fatal signal SIGSEGV (segmentation fault)\r\n"},
    {SIGABRT, "\r\n== Crash: fatal signal SIGABRT (abort)\r\n"},
    {SIGBUS, "\r\n== Crash: fatal signal SIGBUS (bus error)\r\n"},
    {SIGFPE, "\r\n== Crash: fatal signal SIGFPE (arithmetic error)\r\n"},
    {SIGILL, "\r\n== Crash: fatal signal SIGILL (illegal instruction)\r\n"},
}};

// Filled before any handler can run: the handler may only use what needs no allocation.
char crashPath[kMaxPath];

void writeText(int fd, const char* text)
{
    const ssize_t ignored = ::write(fd, text, std::strlen(text));
    (void)ignored;
}

void onFatalSignal(int number)
{
    const int fd = ::open(crashPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
        for (const tFatalSignal& fatal : kFatalSignals)
            if (fatal.number == number)
                writeText(fd, fatal.line);
        void* frames[kMaxFrames];
        // Writes straight to the descriptor, whereas backtrace_symbols would allocate its result.
        backtrace_symbols_fd(frames, backtrace(frames, kMaxFrames), fd);
        ::close(fd);
    }
    // With the default action back, the raised signal ends the process instead of entering this
    // handler again.
    std::signal(number, SIG_DFL);
    std::raise(number);
}

} // namespace

void InstallCrashHandler(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    // The closing zero needs room too, so the longest path is 4095 bytes; an empty or longer one
    // installs no handler.
    if (encoded.isEmpty() || std::size_t(encoded.size()) >= kMaxPath)
        return;
    std::memcpy(crashPath, encoded.constData(), std::size_t(encoded.size()) + 1);
    // The first backtrace() loads its unwinder; do that now, not inside the handler.
    void* frames[1];
    backtrace(frames, 1);
    for (const tFatalSignal& fatal : kFatalSignals)
        std::signal(fatal.number, onFatalSignal);
}
