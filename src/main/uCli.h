#pragma once

#include <QStringList>
#include <QTextStream>

#include <cstdint>
#include <optional>
#include <vector>

// Exit codes of every command.
constexpr int kCliExitFailed = 1;
constexpr int kCliExitBadArguments = 2;

// The subcommands of the command-line tool `wnova`.
struct tCliCommand
{
    const char* name;  // first argument that selects the command
    const char* usage; // one-line usage text, without the program name
    int (*run)(const QStringList& args, QTextStream& out, QTextStream& err);
};

// Every command the tool knows, in the order the usage text lists them.
const std::vector<tCliCommand>& CliCommands();

// Runs the command named by args[0] with the remaining arguments.
int RunCli(const QStringList& args, QTextStream& out, QTextStream& err);

// Writes "usage: wnova <usage>" as one line and returns the bad-arguments exit code 2.
int UsageError(QTextStream& err, const char* usage);

// A decimal integer in low..high, or nothing.
std::optional<int> CliInt(const QString& text, int low, int high);

// Distinct numbers 1..99 separated by commas, or nothing.
std::optional<std::vector<uint8_t>> CliNumberList(const QString& text);
