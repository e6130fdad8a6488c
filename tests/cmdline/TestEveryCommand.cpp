#include "uEveryCommand.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

QStringList words(const tCliCommand& command)
{
    return command.name.split(u' ');
}

std::string named(const tCliProgram& program, const tCliCommand& command)
{
    return (program.name + u' ' + command.name).toStdString();
}

TEST(EveryCommand, HelpNamesEveryArgumentAndOptionAndAnExampleThatParses)
{
    for (const tCliProgram* program : ProgramsUnderTest()) {
        ASSERT_FALSE(program->commands.empty());
        for (const tCliCommand& command : program->commands) {
            SCOPED_TRACE(named(*program, command));
            const tRun help = RunProgram(*program, words(command) + QStringList{"--help"});
            EXPECT_EQ(help.code, kExitSuccess);
            EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
            EXPECT_TRUE(help.out.startsWith("Usage: " + program->name + u' ' + command.name))
                << help.out.toStdString();
            for (const tCliArgument& argument : command.arguments)
                EXPECT_TRUE(help.out.contains("\n  " + argument.name + u' ')) << argument.name.toStdString();
            for (const tCliOption& option : command.options)
                EXPECT_TRUE(help.out.contains("\n  --" + option.name)) << option.name.toStdString();
            EXPECT_EQ(RunProgram(*program, QStringList{"help"} + words(command)).out, help.out);

            const QStringList example = QProcess::splitCommand(command.example);
            ASSERT_EQ(example.mid(0, words(command).size() + 1), QStringList{program->name} + words(command))
                << command.example.toStdString();
            EXPECT_TRUE(help.out.contains("\nExample:\n  " + command.example + u'\n'));
            EXPECT_NO_THROW(tCliArgs(command, program->name, example.mid(words(command).size() + 1)))
                << command.example.toStdString();
        }
    }
}

TEST(EveryCommand, UnknownOptionsAndMissingValuesAreNamed)
{
    for (const tCliProgram* program : ProgramsUnderTest()) {
        for (const tCliCommand& command : program->commands) {
            SCOPED_TRACE(named(*program, command));
            const QString who = program->name + u' ' + command.name + QStringLiteral(": ");
            const tRun unknown = RunProgram(*program, words(command) + QStringList{"--no-such-option"});
            EXPECT_EQ(unknown.code, kExitBadArguments);
            EXPECT_TRUE(unknown.firstErrLine().startsWith(who + "unknown option --no-such-option; it takes"))
                << unknown.err.toStdString();
            for (const tCliOption& option : command.options) {
                if (option.valueName.isEmpty())
                    continue;
                const tRun missing = RunProgram(*program, words(command) + QStringList{"--" + option.name});
                EXPECT_EQ(missing.code, kExitBadArguments);
                EXPECT_TRUE(missing.firstErrLine().startsWith(who + "--" + option.name +
                                                              " needs a value: " + option.valueName))
                    << missing.err.toStdString();
                EXPECT_TRUE(missing.out.isEmpty());
            }
        }
    }
}

} // namespace
