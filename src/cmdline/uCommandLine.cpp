/*
 * Runs a command-line program from a table of commands. RunCliProgram answers version and help
 * requests, finds the command that the first words name and hands the remaining words to
 * runCommand. There a tCliArgs parses them against the command's table, and the command reads its
 * values through the typed getters. An argument refused by the parsing or by a getter is thrown as
 * EBadArguments and caught in runCommand, which prints it with a pointer to the help. The help
 * texts are built from the same tables, so a new option shows up in both.
 */
#include "cmdline/uCommandLine.h"

#include <QCoreApplication>

#include <algorithm>
#include <set>

namespace {

const QString kHelpOption = QStringLiteral("help");
// FullHelp cuts this prefix off again by its length, so CommandHelp's text must begin with exactly
// this string.
const QString kUsagePrefix = QStringLiteral("Usage: ");

// One-letter names get one dash and longer ones two: "n" becomes "-n", "seed" becomes "--seed".
QString dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// "wnova best"; the program alone for its one nameless command.
QString qualified(const tCliProgram& program, const tCliCommand& command)
{
    return command.name.isEmpty() ? program.name : program.name + u' ' + command.name;
}

// Square brackets mark what may be left out: an optional "out" with the value name FILE reads
// "[--out FILE]", a required one "--out FILE".
QString optionUsage(const tCliOption& option)
{
    const QString text =
        option.valueName.isEmpty() ? dashed(option.name) : dashed(option.name) + u' ' + option.valueName;
    return option.required ? text : u'[' + text + u']';
}

QString optionLabel(const tCliOption& option)
{
    return option.valueName.isEmpty() ? dashed(option.name) : dashed(option.name) + u' ' + option.valueName;
}

// An empty name gives an empty list, so a nameless command has length 0 and findCommand can never
// match it.
QStringList nameWords(const QString& name)
{
    return name.split(u' ', Qt::SkipEmptyParts);
}

// Two columns: labels padded to the widest, then the descriptions.
QString twoColumns(const std::vector<std::pair<QString, QString>>& rows)
{
    // The first pass finds the widest label, the second pads to it. With the labels "-h, --help"
    // (10 characters) and "--in FILE" (9), both descriptions begin after 2 + 10 + 2 = 14
    // characters.
    qsizetype width = 0;
    for (const auto& [label, text] : rows)
        width = std::max(width, label.size());
    QString result;
    for (const auto& [label, text] : rows)
        result += QStringLiteral("  ") + label.leftJustified(width) + QStringLiteral("  ") + text + u'\n';
    return result;
}

QString expectedNumber(int low, int high)
{
    return QStringLiteral("a whole number from %1 to %2").arg(low).arg(high);
}

QString expectedNumberList(int low, int high)
{
    return QStringLiteral("distinct numbers from %1 to %2 separated by commas, such as 3,9,12")
        .arg(low)
        .arg(high);
}

QString expectedRange(int low, int high)
{
    // The example in the message must itself be valid, so its M is two below the top but not under
    // the lower bound: 1 to 49 suggests "47/49", and 5 to 6 suggests "5/6".
    const int m = std::max(low, high - 2);
    return QStringLiteral("M/N with %1 <= M <= N <= %2, such as %3/%2").arg(low).arg(high).arg(m);
}

// Finds the command with the longest name that the words begin with, or null. Given the commands
// "wheel" and "wheel list", the words "wheel list x" choose the second, and "wheel x" the first.
const tCliCommand* findCommand(const tCliProgram& program, const QStringList& words)
{
    const tCliCommand* found = nullptr;
    qsizetype length = 0;
    for (const tCliCommand& command : program.commands) {
        const QStringList name = nameWords(command.name);
        // The strict comparison lets the earlier entry win between equal names. If there are fewer
        // words than the name has, mid() returns a shorter list, which cannot be equal.
        if (name.size() > length && words.mid(0, name.size()) == name) {
            found = &command;
            length = name.size();
        }
    }
    return found;
}

// A group is not stored anywhere: it exists because some command has a name of several words that
// starts with it. An empty result therefore means that there is no such group.
std::vector<const tCliCommand*> groupCommands(const tCliProgram& program, const QString& group)
{
    std::vector<const tCliCommand*> commands;
    for (const tCliCommand& command : program.commands) {
        const QStringList name = nameWords(command.name);
        if (name.size() > 1 && name.first() == group)
            commands.push_back(&command);
    }
    return commands;
}

QString groupHelp(const tCliProgram& program, const QString& group)
{
    QString text = QStringLiteral("Usage: %1 %2 COMMAND [ARGUMENTS]\n\nCommands:\n").arg(program.name, group);
    std::vector<std::pair<QString, QString>> rows;
    for (const tCliCommand* command : groupCommands(program, group))
        rows.emplace_back(command->name, command->summary);
    text += twoColumns(rows);
    text += QStringLiteral("\n\"%1 help %2 COMMAND\" shows a command's options and an example.\n")
                .arg(program.name, group);
    return text;
}

// Returns the exit code as well as printing, so that a caller can report and leave in one
// statement.
int badArguments(const QString& who, const QString& message, const QString& helpTopic, QTextStream& err)
{
    err << who << ": " << message << Qt::endl;
    err << "Try \"" << helpTopic << "\" for the arguments and an example." << Qt::endl;
    return kExitBadArguments;
}

int runHelp(const tCliProgram& program, const QStringList& topic, QTextStream& out, QTextStream& err)
{
    if (topic.isEmpty()) {
        out << ProgramHelp(program);
        return kExitSuccess;
    }
    if (topic == QStringList{QStringLiteral("--all")}) {
        out << FullHelp(program);
        return kExitSuccess;
    }
    const tCliCommand* command = findCommand(program, topic);
    // findCommand is content with a matching beginning, so the lengths are compared too; otherwise
    // "help best extra" would show the help for "best" and hide the mistake.
    if (command != nullptr && nameWords(command->name).size() == topic.size()) {
        out << CommandHelp(program, *command);
        return kExitSuccess;
    }
    // A command of exactly this name has been answered above, so the group's list appears only for
    // a word that is no command by itself.
    if (topic.size() == 1 && !groupCommands(program, topic.first()).empty()) {
        out << groupHelp(program, topic.first());
        return kExitSuccess;
    }
    return badArguments(program.name + QStringLiteral(" help"),
                        QStringLiteral("no command \"%1\"").arg(topic.join(u' ')),
                        program.name + QStringLiteral(" --help"), err);
}

// The first words name no command: a group without its command, an option or an unknown word.
int runUnknown(const tCliProgram& program, const QStringList& args, QTextStream& out, QTextStream& err)
{
    // The list must not be empty; RunCliProgram has already refused a call without words.
    const QString first = args.first();
    const std::vector<const tCliCommand*> group = groupCommands(program, first);
    if (group.empty()) {
        const QString what = first.startsWith(u'-') ? QStringLiteral("unknown option %1").arg(first)
                                                    : QStringLiteral("unknown command \"%1\"").arg(first);
        return badArguments(program.name, what, program.name + QStringLiteral(" --help"), err);
    }
    // value() gives an empty string when there is no second word, which the message below reports
    // as a missing command.
    const QString second = args.value(1);
    if (second == QLatin1String("--help") || second == QLatin1String("-h")) {
        out << groupHelp(program, first);
        return kExitSuccess;
    }
    QStringList names;
    for (const tCliCommand* command : group)
        names << nameWords(command->name).last();
    const QString what = second.isEmpty() ? QStringLiteral("a command is missing")
                                          : QStringLiteral("unknown command \"%1\"").arg(second);
    return badArguments(program.name + u' ' + first,
                        what + QStringLiteral("; it is one of ") + names.join(QStringLiteral(", ")),
                        QStringLiteral("%1 help %2").arg(program.name, first), err);
}

// Looks at the raw words, for the case where the parser has failed and its own findings cannot be
// relied on.
bool asksForHelp(const QStringList& words)
{
    return words.contains(QStringLiteral("--help")) || words.contains(QStringLiteral("-h"));
}

} // namespace

// Blanks around the number are allowed, and both bounds belong to the range. Text that is empty,
// not a whole number or too large for an int gives no value.
std::optional<int> CliInt(const QString& text, int low, int high)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<std::vector<uint8_t>> CliNumberList(const QString& text, int low, int high)
{
    std::vector<uint8_t> numbers;
    std::set<int> seen;
    // Splitting empty text still gives one empty field, which CliInt refuses, so neither an empty
    // list nor a gap as in "3,,9" gets through.
    for (const QString& field : text.split(u',')) {
        // The bounds are narrowed to 0 to 255 whatever the caller asks for, so that the cast to
        // uint8_t below cannot change a number.
        const std::optional<int> number = CliInt(field, std::max(low, 0), std::min(high, 255));
        // insert() reports whether the number was new; a repeat such as "3,9,3" makes the whole
        // list invalid. The accepted numbers keep the order in which they were typed.
        if (!number || !seen.insert(*number).second)
            return std::nullopt;
        numbers.push_back(static_cast<uint8_t>(*number));
    }
    return numbers;
}

// Needs exactly two parts in ascending or equal order: "3/6" and "6/6" are accepted, while "6/3",
// "3" and "3/6/9" are not.
std::optional<tCliRange> CliRange(const QString& text, int low, int high)
{
    const QStringList parts = text.split(u'/');
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<int> m = CliInt(parts[0], low, high);
    const std::optional<int> n = CliInt(parts[1], low, high);
    if (!m || !n || *m > *n)
        return std::nullopt;
    return tCliRange{*m, *n};
}

// Parses the words at once, so a finished object either holds valid options and a fitting number
// of arguments or has helpAsked_ set. Anything else leaves the constructor as an exception from
// Refuse.
tCliArgs::tCliArgs(const tCliCommand& command, const QString& program, const QStringList& words)
    : command_(command)
{
    // With this mode "-seed" means the option "seed" and not a bundle of one-letter options.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const tCliOption& option : command.options)
        parser_.addOption(QCommandLineOption(option.name, option.description, option.valueName));
    parser_.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), kHelpOption}));
    // The parser takes the program's name first.
    if (!parser_.parse(QStringList{program} + words)) {
        // A request for help outranks a parse error, so "--bad --help" shows the help and not a
        // complaint about "--bad".
        helpAsked_ = asksForHelp(words);
        if (!helpAsked_)
            refuseParseError(words);
        return;
    }
    positional_ = parser_.positionalArguments();
    helpAsked_ = parser_.isSet(kHelpOption);
    // Leaving here skips the checks below, since someone asking for help need not supply the
    // required arguments.
    if (helpAsked_)
        return;
    // Only options with a value are checked, because two values would leave it open which one
    // counts; a repeated flag says the same thing twice.
    for (const tCliOption& option : command.options)
        if (!option.valueName.isEmpty() && parser_.values(option.name).size() > 1)
            Refuse(QStringLiteral("%1 is given more than once").arg(dashed(option.name)));
    checkPositionalCount();
}

// Works out which parse error occurred so that the message can name the option and what it takes.
// Each Refuse throws, so the first cause that fits is the one reported, and the parser's own text
// is used only when none does.
void tCliArgs::refuseParseError(const QStringList& words) const
{
    const QStringList unknown = parser_.unknownOptionNames();
    if (!unknown.isEmpty()) {
        QStringList known;
        for (const tCliOption& option : command_.options)
            known << dashed(option.name);
        Refuse(QStringLiteral("unknown option %1; %2")
                   .arg(dashed(unknown.first()),
                        known.isEmpty() ? QStringLiteral("it takes no options")
                                        : QStringLiteral("it takes ") + known.join(QStringLiteral(", "))));
    }
    for (const tCliOption& option : command_.options) {
        // Both spellings with an equals sign are looked for, as in "--all=1" and "-all=1"; the
        // error lies in the value only if the option is a flag.
        const bool named = std::any_of(words.begin(), words.end(), [&](const QString& word) {
            return word.startsWith(dashed(option.name) + u'=') || word.startsWith(u'-' + option.name + u'=');
        });
        if (option.valueName.isEmpty() && named)
            Refuse(QStringLiteral("%1 takes no value").arg(dashed(option.name)));
    }
    // The parser stops at an option without its value, which can only be the last word.
    const QString last = words.value(words.size() - 1);
    for (const tCliOption& option : command_.options)
        if (!option.valueName.isEmpty() && (last == dashed(option.name) || last == u'-' + option.name))
            Refuse(QStringLiteral("%1 needs a value: %2, %3")
                       .arg(dashed(option.name), option.valueName, option.description));
    Refuse(parser_.errorText());
}

void tCliArgs::checkPositionalCount() const
{
    const auto& arguments = command_.arguments;
    // The optional arguments must come after the required ones in the table, since words are
    // matched to arguments by position alone.
    const auto required = std::count_if(arguments.begin(), arguments.end(),
                                        [](const tCliArgument& argument) { return !argument.optional; });
    if (positional_.size() < required) {
        // The number of words given is also the index of the first argument left unfilled: with
        // two required and one given, arguments[1] is reported.
        const tCliArgument& missing = arguments[positional_.size()];
        Refuse(QStringLiteral("%1 is missing: %2").arg(missing.name, missing.description));
    }
    // In the same way the table's size is the index of the first surplus word: with two arguments
    // in the table and three words, positional_[2] is named.
    if (positional_.size() > static_cast<qsizetype>(arguments.size())) {
        QStringList names;
        for (const tCliArgument& argument : arguments)
            names << argument.name;
        Refuse(QStringLiteral("unexpected argument \"%1\"; %2")
                   .arg(positional_[arguments.size()], names.isEmpty()
                                                           ? QStringLiteral("it takes none")
                                                           : QStringLiteral("it takes ") + names.join(u' ')));
    }
}

int tCliArgs::PositionalInt(qsizetype index, int low, int high) const
{
    const std::optional<int> value = CliInt(Positional(index), low, high);
    // Refuse throws, so the value is certain to be present when it is read below. The getters for
    // options rely on RefuseValue in the same way.
    if (!value)
        Refuse(QStringLiteral("%1 takes %2, not \"%3\"")
                   .arg(command_.arguments.at(index).name, expectedNumber(low, high), Positional(index)));
    return *value;
}

const tCliOption& tCliArgs::option(const QString& name) const
{
    const auto found = std::find_if(command_.options.begin(), command_.options.end(),
                                    [&](const tCliOption& option) { return option.name == name; });
    // A name outside the table is an error in the program and not in the user's input, so it is a
    // logic_error, which runCommand's handler for EBadArguments does not catch.
    if (found == command_.options.end())
        throw std::logic_error("option --" + name.toStdString() + " is not in the command's table");
    return *found;
}

bool tCliArgs::IsSet(const QString& name) const
{
    // Called only for its check, so that a misspelt option name fails loudly and does not look
    // like an option that was not given.
    option(name);
    return parser_.isSet(name);
}

QString tCliArgs::valueOf(const QString& name) const
{
    option(name);
    return parser_.value(name);
}

QString tCliArgs::Value(const QString& name, const QString& fallback) const
{
    // The fallback stands in for an absent option only; one given with an empty value returns that
    // empty value.
    return IsSet(name) ? valueOf(name) : fallback;
}

QString tCliArgs::Required(const QString& name) const
{
    if (!IsSet(name)) {
        const tCliOption& o = option(name);
        Refuse(QStringLiteral("%1 is required: %2, %3").arg(dashed(name), o.valueName, o.description));
    }
    return valueOf(name);
}

// Tells an option that was left out from one with a bad value, so the getters can send both cases
// here. It does not return.
void tCliArgs::RefuseValue(const QString& name, const QString& expected) const
{
    if (!IsSet(name))
        Refuse(QStringLiteral("%1 is required; it takes %2").arg(dashed(name), expected));
    Refuse(QStringLiteral("%1 takes %2, not \"%3\"").arg(dashed(name), expected, valueOf(name)));
}

void tCliArgs::Refuse(const QString& text)
{
    // The text travels as UTF-8 inside the exception, and runCommand turns it back with
    // fromStdString.
    throw EBadArguments(text.toStdString());
}

int tCliArgs::Int(const QString& name, int low, int high, std::optional<int> fallback) const
{
    // The fallback is used only when the option is absent and is not checked against the bounds; a
    // bad value that was typed is refused and never replaced by it.
    if (!IsSet(name) && fallback)
        return *fallback;
    const std::optional<int> value = CliInt(valueOf(name), low, high);
    // Without a fallback an absent option arrives here with empty text and ends in RefuseValue,
    // which then says that it is required.
    if (!value || !IsSet(name))
        RefuseValue(name, expectedNumber(low, high));
    return *value;
}

qint64 tCliArgs::Long(const QString& name, qint64 low, qint64 high, std::optional<qint64> fallback) const
{
    if (!IsSet(name) && fallback)
        return *fallback;
    bool ok = false;
    const qint64 value = valueOf(name).trimmed().toLongLong(&ok);
    if (!ok || value < low || value > high || !IsSet(name))
        RefuseValue(name, QStringLiteral("a whole number from %1 to %2").arg(low).arg(high));
    return value;
}

double tCliArgs::Real(const QString& name, double low, double high, std::optional<double> fallback) const
{
    if (!IsSet(name) && fallback)
        return *fallback;
    bool ok = false;
    const double value = valueOf(name).trimmed().toDouble(&ok);
    // Written as a negated "inside the range" test so that NaN is refused too: every comparison
    // with NaN is false, and "value < low || value > high" would let it pass.
    if (!ok || !(value >= low && value <= high) || !IsSet(name))
        RefuseValue(name, QStringLiteral("a number from %1 to %2").arg(low).arg(high));
    return value;
}

std::vector<uint8_t> tCliArgs::NumberList(const QString& name, int low, int high) const
{
    const std::optional<std::vector<uint8_t>> numbers = CliNumberList(valueOf(name), low, high);
    if (!numbers || !IsSet(name))
        RefuseValue(name, expectedNumberList(low, high));
    return *numbers;
}

tCliRange tCliArgs::Range(const QString& name, int low, int high) const
{
    const std::optional<tCliRange> range = CliRange(valueOf(name), low, high);
    if (!range || !IsSet(name))
        RefuseValue(name, expectedRange(low, high));
    return *range;
}

QString tCliArgs::Choice(const QString& name, const QStringList& choices) const
{
    const QString value = valueOf(name);
    // The match is exact, including case. Testing IsSet as well keeps an absent option from
    // passing as an empty text that is among the choices.
    if (!IsSet(name) || !choices.contains(value))
        RefuseValue(name, QStringLiteral("one of ") + choices.join(QStringLiteral(", ")));
    return value;
}

QString CommandUsage(const tCliProgram& program, const tCliCommand& command)
{
    QString usage = qualified(program, command);
    // A usage text in the table replaces the generated arguments and options as a whole; otherwise
    // an optional FILE and a flag "all" give "wnova best [FILE] [--all]".
    if (!command.usage.isEmpty())
        return usage + u' ' + command.usage;
    for (const tCliArgument& argument : command.arguments)
        usage += u' ' + (argument.optional ? u'[' + argument.name + u']' : argument.name);
    for (const tCliOption& option : command.options)
        usage += u' ' + optionUsage(option);
    return usage;
}

QString CommandHelp(const tCliProgram& program, const tCliCommand& command)
{
    QString text = kUsagePrefix + CommandUsage(program, command) + QStringLiteral("\n\n");
    // Summaries are stored as fragments that also fit the command list, and become sentences only
    // here: "show the odds" is printed as "Show the odds."
    text += command.summary.left(1).toUpper() + command.summary.mid(1) + QStringLiteral(".\n");
    if (!command.arguments.empty()) {
        std::vector<std::pair<QString, QString>> rows;
        for (const tCliArgument& argument : command.arguments)
            rows.emplace_back(argument.name, argument.description);
        text += QStringLiteral("\nArguments:\n") + twoColumns(rows);
    }
    std::vector<std::pair<QString, QString>> rows;
    for (const tCliOption& option : command.options)
        rows.emplace_back(optionLabel(option), option.description);
    // Added by hand because the help option is registered by tCliArgs and is not part of a
    // command's table; the Options section is therefore never empty.
    rows.emplace_back(QStringLiteral("-h, --help"), QStringLiteral("show this help and exit"));
    text += QStringLiteral("\nOptions:\n") + twoColumns(rows);
    if (!command.example.isEmpty())
        text += QStringLiteral("\nExample:\n  ") + command.example + u'\n';
    return text;
}

QString ProgramHelp(const tCliProgram& program)
{
    QString text = QStringLiteral("Usage: %1 COMMAND [ARGUMENTS] [OPTIONS]\n\n%2\n\nCommands:\n")
                       .arg(program.name, program.summary);
    std::vector<std::pair<QString, QString>> rows;
    for (const tCliCommand& command : program.commands)
        rows.emplace_back(command.name, command.summary);
    text += twoColumns(rows);
    text += QStringLiteral("\nOptions:\n") +
            twoColumns({{QStringLiteral("-h, --help"), QStringLiteral("show this help and exit")},
                        {QStringLiteral("--version"), QStringLiteral("show the version and exit")}});
    if (!program.notes.isEmpty())
        text += u'\n' + program.notes + u'\n';
    text += QStringLiteral("\n\"%1 help COMMAND\" or \"%1 COMMAND --help\" shows a command's options and an "
                           "example; \"%1 help --all\" shows every command's.\n\nExit status: 0 when the "
                           "command succeeded, 1 when a file could not be "
                           "read or written, 2 for bad arguments.\n")
                .arg(program.name);
    return text;
}

QString FullHelp(const tCliProgram& program)
{
    QString text = ProgramHelp(program);
    // Each command's name becomes a heading with its usage on the next line, which is why the
    // leading "Usage: " is cut off.
    for (const tCliCommand& command : program.commands)
        text += QStringLiteral("\n%1 %2:\n  ").arg(program.name, command.name) +
                CommandHelp(program, command).mid(kUsagePrefix.size());
    return text;
}

namespace {

// Parses the words against the command and runs it, or answers its --help.
int runCommand(const tCliProgram& program, const tCliCommand& command, const QStringList& words,
               QTextStream& out, QTextStream& err)
{
    const QString who = qualified(program, command);
    // The parsing stands inside the try block together with the run, so a refusal from the
    // constructor and one from a getter called by the command end in the same message and exit
    // code.
    try {
        const tCliArgs parsed(command, program.name, words);
        if (parsed.HelpAsked()) {
            out << CommandHelp(program, command);
            return kExitSuccess;
        }
        return command.run(parsed, out, err);
    } catch (const EBadArguments& error) {
        // A nameless command has no "help NAME" form, so the hint for it points to the program's
        // own "--help".
        return badArguments(who, QString::fromStdString(error.what()),
                            command.name.isEmpty() ? program.name + QStringLiteral(" --help")
                                                   : program.name + QStringLiteral(" help ") + command.name,
                            err);
    }
}

bool isSingleCommand(const tCliProgram& program)
{
    return program.commands.size() == 1 && program.commands.front().name.isEmpty();
}

} // namespace

int RunCliProgram(const tCliProgram& program, const QStringList& args, QTextStream& out, QTextStream& err)
{
    // Checked before anything else, so a program with a single nameless command answers it as
    // well. value(0) allows for an empty list.
    if (args.value(0) == QLatin1String("--version")) {
        out << program.name << ' ' << program.version << Qt::endl;
        return kExitSuccess;
    }
    // Comes before the test for missing words because a single command may be valid without any.
    // All words go to it, so "help" is an ordinary argument there.
    if (isSingleCommand(program))
        return runCommand(program, program.commands.front(), args, out, err);
    if (args.isEmpty())
        return badArguments(program.name, QStringLiteral("a command is missing"),
                            program.name + QStringLiteral(" --help"), err);
    const QString first = args.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h"))
        return runHelp(program, {}, out, err);
    // Handled before the table is searched, so a command whose name begins with "help" could not
    // be reached.
    if (first == QLatin1String("help"))
        return runHelp(program, args.mid(1), out, err);
    const tCliCommand* command = findCommand(program, args);
    if (command == nullptr)
        return runUnknown(program, args, out, err);
    // The words of the command's name are dropped first: for "wheel list x" only "x" is left to be
    // parsed.
    return runCommand(program, *command, args.mid(nameWords(command->name).size()), out, err);
}

int CliMain(const tCliProgram& program, int argc, char** argv)
{
    // The application object has to exist before its arguments() can be read; mid(1) then leaves
    // out the program's name, which RunCliProgram does not expect.
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = RunCliProgram(program, app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}
