/*
 * Turns messages into stamped text lines and appends them to a file, all through one state object
 * shared by the whole process. StartLogging fixes the start time, path and on/off state; Log and
 * LogText then both end in writeLine, which adds a stamp and the memory figure and hands the bytes
 * to appendToFile. The first stamped line after a start carries the full date, later ones the time
 * elapsed since it. Nothing here takes a lock around the state.
 */
#include "storage/uLog.h"

#include "platform/uPrompts.h"
#include "platform/uThisProcess.h"
#include "qelutils/qelsystem.h"
#include "qelutils/qelutils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstdarg>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct tLogState
{
    bool enabled = false;
    bool restartDaily = true;
    bool showMemory = true;
    bool showTime = true;
    bool echo = false;
    // Set by StartLogging and cleared by the first timeStamp call, so one line per start carries
    // the full date.
    bool fullStampPending = false;
    QString path;
    QDateTime start;
    QString build;
    tLogClock clock;
};

// The local static is built on first use, so logging works however early it is called.
tLogState& state()
{
    static tLogState s;
    return s;
}

QDateTime now()
{
    const tLogState& s = state();
    return s.clock ? s.clock() : QDateTime::currentDateTime();
}

// A dot counts as the start of an extension only after the last slash: "/a.b/prog" becomes
// "/a.b/prog.log", and "/tmp/prog.exe" becomes "/tmp/prog.log".
QString withLogExtension(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? path.left(dot) : path;
    return stem + QStringLiteral(".log");
}

// Hours do not wrap at a day. 3723004 ms gives "01:02:03.004 "; a clock set back behind the start
// gives zero.
QString elapsedStamp(qint64 ms)
{
    ms = qMax<qint64>(ms, 0);
    const qint64 hours = ms / 3'600'000;
    const int minutes = int(ms / 60'000 % 60);
    const int seconds = int(ms / 1000 % 60);
    return QString::asprintf("%02lld:%02d:%02d.%03d ", hours, minutes, seconds, int(ms % 1000));
}

QString timeStamp()
{
    tLogState& s = state();
    const QDateTime current = now();
    if (s.fullStampPending || !s.start.isValid()) {
        s.fullStampPending = false;
        return current.toString(QStringLiteral("yyMMdd hh:mm:ss.zzz "));
    }
    return elapsedStamp(s.start.msecsTo(current));
}

QString memorySuffix()
{
    static const QLocale grouped = [] {
        QLocale locale;
        locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
        return locale;
    }();
    return QStringLiteral("[Mem: ") + grouped.toString(MemoryInUse()) + QLatin1Char(']');
}

// Plain system calls: the file is opened and closed for every line.
void appendToFile(const QString& path, const QByteArray& line)
{
    if (path.isEmpty())
        return;
    // O_APPEND places each write at the current end of the file, and O_CLOEXEC keeps the
    // descriptor out of programs started meanwhile.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const ssize_t written = ::write(fd, line.constData(), std::size_t(line.size()));
    Q_UNUSED(written); // a line that cannot be written is lost
    ::close(fd);
}

bool writesLines()
{
    const tLogState& s = state();
    return s.enabled || s.echo;
}

void writeLine(const QString& message)
{
    const tLogState& s = state();
    if (!writesLines())
        return;
    // An empty message is a bare separator: it gets no stamp and no echo box, and it leaves
    // fullStampPending set for the next real line.
    if (message.isEmpty()) {
        appendToFile(s.path, QByteArrayLiteral("\r\n"));
        return;
    }
    const QString stamp = s.showTime ? timeStamp() : QString();
    const QString memory = s.showMemory ? memorySuffix() : QString();
    appendToFile(s.path, (stamp + message + memory + QStringLiteral("\r\n")).toUtf8());
    if (s.echo)
        Prompts().WarningBox(stamp + message + QStringLiteral("\r\n") + memory,
                             QCoreApplication::applicationName());
}

// The program's own path is left out: with "/" as separator any folder named log* would match.
bool commandLineAsksForLog()
{
    // The match is a plain substring of the joined arguments, so "/LOG" and "/logfile" both turn
    // logging on.
    const QStringList parameters = CommandLineArguments().mid(1);
    return parameters.join(QLatin1Char(' ')).toLower().contains(QStringLiteral("/log"));
}

} // namespace

void StartLogging(const QString& path, bool enable)
{
    tLogState& s = state();
    s.start = now();
    s.build = ProgramVersionText();
    s.enabled = enable || commandLineAsksForLog();
    // The path given wins, then one set earlier with SetLogPath, then the program's own file.
    const QString base = !path.isEmpty() ? path : !s.path.isEmpty() ? s.path : ProgramFile();
    s.path = withLogExtension(base);
    QDir().mkpath(QFileInfo(s.path).absolutePath());
    const QFileInfo existing(s.path);
    if (s.enabled && s.restartDaily && existing.exists()) {
        // A log last written today is continued after a blank line; an older one is deleted, so
        // the file holds a single day's starts.
        if (existing.lastModified().date() == s.start.date())
            writeLine(QString());
        else
            QFile::remove(s.path);
    }
    // Set right before the banner, so that the banner is the line that shows the date.
    s.fullStampPending = true;
    writeLine(QStringLiteral("== Logging Initialized. Build %1").arg(s.build));
}

void Log(const char* format, ...)
{
    if (!writesLines())
        return;
    va_list arguments;
    va_start(arguments, format);
    const QString message = QString::vasprintf(format, arguments);
    va_end(arguments);
    writeLine(message);
}

void LogText(const QString& text)
{
    writeLine(text);
}

bool LogEnabled()
{
    return state().enabled;
}
void SetLogEnabled(bool on)
{
    state().enabled = on;
}
bool LogRestartDaily()
{
    return state().restartDaily;
}
void SetLogRestartDaily(bool on)
{
    state().restartDaily = on;
}
bool LogShowMemory()
{
    return state().showMemory;
}
void SetLogShowMemory(bool on)
{
    state().showMemory = on;
}
bool LogShowTime()
{
    return state().showTime;
}
void SetLogShowTime(bool on)
{
    state().showTime = on;
}
bool LogEcho()
{
    return state().echo;
}
void SetLogEcho(bool on)
{
    state().echo = on;
}
QString LogPath()
{
    return state().path;
}
void SetLogPath(const QString& path)
{
    state().path = path;
}
QDateTime LogStartTime()
{
    return state().start;
}
void SetLogStartTime(const QDateTime& start)
{
    state().start = start;
}
QString LogBuild()
{
    return state().build;
}
void SetLogBuild(const QString& build)
{
    state().build = build;
}
void SetLogClock(tLogClock clock)
{
    state().clock = std::move(clock);
}

void ResetLogging()
{
    state() = tLogState();
}
