#include "cmdline/uCommandLine.h"
#include "main/uCli.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct tRun
{
    int code = -1;
    QString out;
    QString err;
    QString firstErrLine() const { return err.section(u'\n', 0, 0); }
};

tRun run(const tCliProgram& program, const QStringList& args)
{
    tRun result;
    QTextStream out(&result.out), err(&result.err);
    result.code = RunCliProgram(program, args, out, err);
    out.flush();
    err.flush();
    return result;
}

const std::vector<const tCliProgram*>& programs()
{
    static const std::vector<const tCliProgram*> all = {&WnovaProgram()};
    return all;
}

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
    for (const tCliProgram* program : programs()) {
        ASSERT_FALSE(program->commands.empty());
        for (const tCliCommand& command : program->commands) {
            SCOPED_TRACE(named(*program, command));
            const tRun help = run(*program, words(command) + QStringList{"--help"});
            EXPECT_EQ(help.code, kExitSuccess);
            EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
            EXPECT_TRUE(help.out.startsWith("Usage: " + program->name + u' ' + command.name))
                << help.out.toStdString();
            for (const tCliArgument& argument : command.arguments)
                EXPECT_TRUE(help.out.contains("\n  " + argument.name + u' ')) << argument.name.toStdString();
            for (const tCliOption& option : command.options)
                EXPECT_TRUE(help.out.contains("\n  --" + option.name)) << option.name.toStdString();
            EXPECT_EQ(run(*program, QStringList{"help"} + words(command)).out, help.out);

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
    for (const tCliProgram* program : programs()) {
        for (const tCliCommand& command : program->commands) {
            SCOPED_TRACE(named(*program, command));
            const QString who = program->name + u' ' + command.name + QStringLiteral(": ");
            const tRun unknown = run(*program, words(command) + QStringList{"--no-such-option"});
            EXPECT_EQ(unknown.code, kExitBadArguments);
            EXPECT_TRUE(unknown.firstErrLine().startsWith(who + "unknown option --no-such-option; it takes"))
                << unknown.err.toStdString();
            for (const tCliOption& option : command.options) {
                if (option.valueName.isEmpty())
                    continue;
                const tRun missing = run(*program, words(command) + QStringList{"--" + option.name});
                EXPECT_EQ(missing.code, kExitBadArguments);
                EXPECT_TRUE(missing.firstErrLine().startsWith(who + "--" + option.name +
                                                              " needs a value: " + option.valueName))
                    << missing.err.toStdString();
                EXPECT_TRUE(missing.out.isEmpty());
            }
        }
    }
}

TEST(EveryCommand, BadValuesOfWnovaAreNamedWithWhatTheyTake)
{
    const QString numbersTake =
        QStringLiteral("takes distinct numbers from 1 to 99 separated by commas, such as 3,9,12, not ");
    const struct
    {
        QStringList args;
        QString message;
    } cases[] = {
        {{"start", "--pick", "11"}, "start: --pick takes a whole number from 3 to 10, not \"11\""},
        {{"lib", "list"}, "lib list: FILE is missing: a wheel library (.wln, .wl6, ...)"},
        {{"lib", "show", "F", "x"}, "lib show: NUMBER takes a whole number from 1 to 65535, not \"x\""},
        {{"lib", "show", "F", "1", "--numbers", "1,2,2"}, "lib show: --numbers " + numbersTake + "\"1,2,2\""},
        {{"lib", "show", "F", "1", "--power", "5"},
         "lib show: --power takes a whole number from 0 to 4, not \"5\""},
        {{"full", "x", "13"}, "full: PICK takes a whole number from 1 to 10, not \"x\""},
        {{"full", "6"}, "full: NUMBERS is missing: how many numbers the wheel covers, up to 99"},
        {{"full", "6", "13", "1"}, "full: unexpected argument \"1\"; it takes PICK NUMBERS"},
        {{"history", "draws", "F", "--from", "x"}, "history draws: --from takes a whole number"},
        {{"history", "frob"}, "history: unknown command \"frob\"; it is one of info, draws"},
        {{"saved", "add", "F", "--full", "11", "8", "--numbers", "1,2"},
         "saved add: --full takes a whole number from 1 to 10, not \"11\""},
        {{"saved", "add", "F", "L"}, "saved add: it takes FILE LIBRARY NUMBER, or FILE --full PICK NUMBERS"},
        {{"saved", "add", "F", "L", "1"}, "saved add: --numbers is required; it " + numbersTake.left(6)},
        {{"catalogue", "F", "--pick", "6", "--by", "price"},
         "catalogue: --by takes one of guarantee, numbers, cost, not \"price\""},
        {{"catalogue", "F", "--pick", "12", "--power", "2", "--by", "guarantee"},
         "catalogue: --pick takes a whole number from 4 to 10, the 2 power numbers counted in, not \"12\""},
        {{"catalogue", "F", "--pick", "11", "--by", "cost"},
         "catalogue: --pick takes a whole number from 2 to 10, not \"11\""},
        {{"best", "F", "--pick", "11", "--power", "1", "--numbers", "12", "--win", "4/6"},
         "best: --pick takes a whole number from 3 to 10, the 1 power numbers counted in, not \"11\""},
        {{"best", "F", "--pick", "6", "--numbers", "x", "--win", "4/6"},
         "best: --numbers takes a whole number from 1 to 99, not \"x\""},
        {{"best", "F", "--pick", "6", "--numbers", "12", "--win", "7/6"},
         "best: --win takes M/N with 1 <= M <= N <= 6, such as 4/6, not \"7/6\""},
        {{"best", "F", "--pick", "6", "--numbers", "12"}, "best: --win is required; it takes M/N"},
        {{"settings", "get"}, "settings get: KEY is missing: the key of the setting"},
        {{"settings", "list", "A", "B"}, "settings list: unexpected argument \"B\"; it takes SECTION"},
    };
    for (const auto& c : cases) {
        const tRun result = run(WnovaProgram(), c.args);
        EXPECT_EQ(result.code, kExitBadArguments) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.firstErrLine().startsWith("wnova " + c.message))
            << c.args.join(' ').toStdString() << "\n"
            << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
}

} // namespace
