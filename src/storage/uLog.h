#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// The diagnostic log: one plain-text line per step, opened and closed per line
// so the file stays complete when the program is killed.

// Starts the log at path with its extension changed to ".log". Logging is on
// when enable is set or the command line holds "/log".
void StartLogging(const QString& path, bool enable);

// Formats like printf (%s takes UTF-8) and writes the line; formats nothing
// while neither logging nor echo is on.
void Log(const char* format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(1, 2);
// Writes text as it is.
void LogText(const QString& text);

bool LogEnabled();
void SetLogEnabled(bool on);
bool LogRestartDaily();
void SetLogRestartDaily(bool on);
bool LogShowMemory();
void SetLogShowMemory(bool on);
bool LogShowTime();
void SetLogShowTime(bool on);
// Each line is also shown in a warning box (Prompts): with echo on, every
// Log and LogText call shows one.
bool LogEcho();
void SetLogEcho(bool on);
QString LogPath();
void SetLogPath(const QString& path);
// A null start time gives every line the full stamp.
QDateTime LogStartTime();
void SetLogStartTime(const QDateTime& start);
QString LogBuild();
void SetLogBuild(const QString& build);

// The clock the log reads; an empty function restores the system clock.
using tLogClock = std::function<QDateTime()>;
void SetLogClock(tLogClock clock);

// Back to the state before any start (for tests).
void ResetLogging();
