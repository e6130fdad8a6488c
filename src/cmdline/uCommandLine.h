#pragma once

#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

// One grammar for the command lines of our programs, over QCommandLineParser:
// `PROGRAM COMMAND [ARGUMENTS] [--option VALUE ...]`, `--help`/`-h` and
// `--version` on stdout with exit 0, `PROGRAM help COMMAND`, and every bad
// argument answered by a message that names it and says what it expects.

// Exit codes of every command.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailed = 1; // a file that cannot be read or written
inline constexpr int kExitBadArguments = 2;

// A bad argument; the text names the option or argument and what it expects.
class EBadArguments : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An option of a command: `--name VALUE` or, without a value name, a switch.
struct tCliOption
{
    QString name;      // without dashes: "pick"
    QString valueName; // "P"; empty for a switch
    QString description;
    bool required = false; // shown without brackets in the usage line
};

// A word the command takes by its place: FOLDER, NUMBER.
struct tCliArgument
{
    QString name;
    QString description;
    bool optional = false; // only the last arguments may be optional
};

class tCliArgs;
using tCliRun = std::function<int(const tCliArgs& args, QTextStream& out, QTextStream& err)>;

// One command of a program. Its name may have two words ("lib list"): the
// first names a group that `PROGRAM help lib` lists. A program of one
// command without a name takes its options directly (`PROGRAM --opt V`).
struct tCliCommand
{
    QString name;
    QString summary; // one line
    std::vector<tCliArgument> arguments;
    std::vector<tCliOption> options;
    QString example; // a whole command line, program name first
    tCliRun run;
    QString usage = {}; // usage after the command name; empty: made from the tables
};

struct tCliProgram
{
    QString name;    // "wnova"
    QString summary; // one line
    QString version;
    std::vector<tCliCommand> commands;
    QString notes = {}; // paragraphs --help shows after the options
};

// A range such as "4/6": m of n.
struct tCliRange
{
    int m = 0;
    int n = 0;
};

// The command line of one command as parsed against its table. The typed
// readers raise EBadArguments naming the option and what it takes.
class tCliArgs
{
public:
    tCliArgs(const tCliCommand& command, const QString& program, const QStringList& words);

    // --help or -h was given: the command is not run.
    bool HelpAsked() const { return helpAsked_; }

    qsizetype PositionalCount() const { return positional_.size(); }
    // The argument at index, empty when it was not given.
    QString Positional(qsizetype index) const { return positional_.value(index); }
    // The argument at index as a whole number in low..high.
    int PositionalInt(qsizetype index, int low, int high) const;

    bool IsSet(const QString& option) const;
    // The option's value, or fallback when it was not given.
    QString Value(const QString& option, const QString& fallback = {}) const;
    // A value that must be given.
    QString Required(const QString& option) const;
    // A whole number in low..high; fallback when the option is absent, required without one.
    int Int(const QString& option, int low, int high, std::optional<int> fallback = std::nullopt) const;
    // The same for counts too large for an int.
    qint64 Long(const QString& option, qint64 low, qint64 high,
                std::optional<qint64> fallback = std::nullopt) const;
    // A decimal number in low..high ("0.5").
    double Real(const QString& option, double low, double high,
                std::optional<double> fallback = std::nullopt) const;
    // Distinct numbers in low..high separated by commas ("3,9,12").
    std::vector<uint8_t> NumberList(const QString& option, int low, int high) const;
    // "M/N" with low <= M <= N <= high.
    tCliRange Range(const QString& option, int low, int high) const;
    // One of the choices, required.
    QString Choice(const QString& option, const QStringList& choices) const;

    // Raises EBadArguments: "--name takes EXPECTED, not "VALUE"".
    [[noreturn]] void RefuseValue(const QString& option, const QString& expected) const;
    // Raises EBadArguments with the text as it stands.
    [[noreturn]] static void Refuse(const QString& text);

private:
    [[noreturn]] void refuseParseError(const QStringList& words) const;
    const tCliOption& option(const QString& name) const;
    QString valueOf(const QString& name) const;
    void checkPositionalCount() const;

    const tCliCommand& command_;
    QCommandLineParser parser_;
    QStringList positional_;
    bool helpAsked_ = false;
};

// Runs the program's command named by the first words of args (without the
// program's own name); handles --help, -h, --version and `help COMMAND`.
int RunCliProgram(const tCliProgram& program, const QStringList& args, QTextStream& out, QTextStream& err);

// main() of a command-line program: the Qt application, the standard streams, the run.
int CliMain(const tCliProgram& program, int argc, char** argv);

// The help of the whole program, as --help prints it.
QString ProgramHelp(const tCliProgram& program);
// The program's help followed by every command's, as `PROGRAM help --all` prints it
// (the manual pages are made from it).
QString FullHelp(const tCliProgram& program);
// The help of one command: usage, arguments, options, example.
QString CommandHelp(const tCliProgram& program, const tCliCommand& command);
// "wnova best FOLDER --pick P [--power W] ...".
QString CommandUsage(const tCliProgram& program, const tCliCommand& command);

// Text readers shared by the typed readers of tCliArgs.
std::optional<int> CliInt(const QString& text, int low, int high);
std::optional<std::vector<uint8_t>> CliNumberList(const QString& text, int low, int high);
std::optional<tCliRange> CliRange(const QString& text, int low, int high);
