#pragma once

#include <QStringList>
#include <QTextStream>

#include <vector>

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
