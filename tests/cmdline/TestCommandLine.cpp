#include "uRunProgram.h"

#include <gtest/gtest.h>

namespace {

// A program of two commands, one of them in a group, that echoes what it read.
tCliProgram echoProgram()
{
    const tCliRun echo = [](const tCliArgs& args, QTextStream& out, QTextStream&) {
        const tCliRange range = args.Range(QStringLiteral("win"), 1, 6);
        const int pick = args.Int(QStringLiteral("pick"), 3, 10, 6);
        const QString order =
            args.Choice(QStringLiteral("by"), {QStringLiteral("cost"), QStringLiteral("numbers")});
        QStringList numbers;
        for (uint8_t n : args.NumberList(QStringLiteral("numbers"), 1, 49))
            numbers << QString::number(n);
        out << args.Positional(0) << ' ' << pick << ' ' << range.m << '/' << range.n << ' '
            << numbers.join(u',') << ' ' << order << (args.IsSet(QStringLiteral("quiet")) ? " quiet" : "")
            << '\n';
        return kExitSuccess;
    };
    const tCliRun fail = [](const tCliArgs&, QTextStream&, QTextStream& err) {
        err << "cannot read\n";
        return kExitFailed;
    };
    return {QStringLiteral("echo"),
            QStringLiteral("Echoes its arguments."),
            QStringLiteral("1.2.3"),
            {{QStringLiteral("run"),
              QStringLiteral("reads them all"),
              {{QStringLiteral("FILE"), QStringLiteral("a file")}},
              {{QStringLiteral("pick"), QStringLiteral("P"), QStringLiteral("the pick size")},
               {QStringLiteral("win"), QStringLiteral("M/N"), QStringLiteral("the guarantee"), true},
               {QStringLiteral("numbers"), QStringLiteral("LIST"), QStringLiteral("the numbers"), true},
               {QStringLiteral("by"), QStringLiteral("ORDER"), QStringLiteral("the order"), true},
               {QStringLiteral("quiet"), {}, QStringLiteral("says less")}},
              QStringLiteral("echo run f --win 4/6 --numbers 3,9,12 --by cost"),
              echo},
             {QStringLiteral("file read"),
              QStringLiteral("fails to read"),
              {},
              {},
              QStringLiteral("echo file read"),
              fail}}};
}

tRun run(const QStringList& args)
{
    static const tCliProgram program = echoProgram();
    return RunProgram(program, args);
}

const QStringList kGood = {"run", "f", "--win", "4/6", "--numbers", "3,9,12", "--by", "cost"};

TEST(CommandLine, ReadsOptionsInAnyOrderAndTheirFallbacks)
{
    EXPECT_EQ(run(kGood).out, "f 6 4/6 3,9,12 cost\n");
    const tRun moved =
        run({"run", "--by=numbers", "--pick", "10", "--quiet", "--win", "1/1", "--numbers", "49", "f"});
    EXPECT_EQ(moved.code, 0) << moved.err.toStdString();
    EXPECT_EQ(moved.out, "f 10 1/1 49 numbers quiet\n");
    EXPECT_EQ(run({"file", "read"}).code, kExitFailed);
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput)
{
    for (const QStringList& args : {QStringList{"--help"}, QStringList{"-h"}, QStringList{"help"}}) {
        const tRun help = run(args);
        EXPECT_EQ(help.code, 0);
        EXPECT_TRUE(help.err.isEmpty());
        EXPECT_TRUE(help.out.startsWith("Usage: echo COMMAND")) << help.out.toStdString();
        EXPECT_TRUE(help.out.contains("  file read  fails to read\n")) << help.out.toStdString();
    }
    const tRun command = run({"run", "--help"});
    EXPECT_EQ(command.code, 0);
    EXPECT_EQ(command.out, run({"help", "run"}).out);
    EXPECT_EQ(command.out, run(kGood + QStringList{"-h"}).out) << "help wins over the command";
    EXPECT_EQ(command.out, run({"run", "--bogus", "--help"}).out) << "and over a bad option";
    EXPECT_TRUE(command.out.startsWith(
        "Usage: echo run FILE [--pick P] --win M/N --numbers LIST --by ORDER [--quiet]\n"))
        << command.out.toStdString();
    EXPECT_TRUE(command.out.contains("\nExample:\n  echo run f --win 4/6")) << command.out.toStdString();
    EXPECT_TRUE(run({"help", "file"}).out.contains("file read  fails to read"))
        << "a group lists its commands";
    EXPECT_EQ(run({"--version"}).out, "echo 1.2.3\n");
    const tRun all = run({"help", "--all"});
    EXPECT_EQ(all.code, 0);
    EXPECT_TRUE(all.out.startsWith(run({"--help"}).out));
    EXPECT_TRUE(all.out.contains("\necho run:\n  echo run FILE [--pick P]")) << all.out.toStdString();
    EXPECT_TRUE(all.out.contains("\necho file read:\n  echo file read\n")) << all.out.toStdString();
}

TEST(CommandLine, BadArgumentsNameTheOptionAndWhatItTakes)
{
    const struct
    {
        QStringList args;
        const char* message;
    } cases[] = {
        {{}, "echo: a command is missing"},
        {{"frob"}, "echo: unknown command \"frob\""},
        {{"--frob"}, "echo: unknown option --frob"},
        {{"file"}, "echo file: a command is missing; it is one of read"},
        {{"file", "write"}, "echo file: unknown command \"write\"; it is one of read"},
        {{"help", "frob"}, "echo help: no command \"frob\""},
        {kGood + QStringList{"--colour", "red"},
         "echo run: unknown option --colour; it takes --pick, --win, --numbers, --by, --quiet"},
        {kGood + QStringList{"--pick"}, "echo run: --pick needs a value: P, the pick size"},
        {kGood + QStringList{"--pick", "x"}, "echo run: --pick takes a whole number from 3 to 10, not \"x\""},
        {kGood + QStringList{"--pick", "11"},
         "echo run: --pick takes a whole number from 3 to 10, not \"11\""},
        {kGood + QStringList{"--pick", "4", "--pick", "5"}, "echo run: --pick is given more than once"},
        {kGood + QStringList{"--quiet=yes"}, "echo run: --quiet takes no value"},
        {kGood + QStringList{"g"}, "echo run: unexpected argument \"g\"; it takes FILE"},
        {kGood.mid(0, 1) + kGood.mid(2), "echo run: FILE is missing: a file"},
        {{"run", "f", "--numbers", "1", "--by", "cost"},
         "echo run: --win is required; it takes M/N with 1 <= M <= N <= 6, such as 4/6"},
        {{"run", "f", "--win", "4/6", "--numbers", "1", "--by", "price"},
         "echo run: --by takes one of cost, numbers, not \"price\""},
    };
    for (const auto& c : cases) {
        const tRun result = run(c.args);
        EXPECT_EQ(result.code, kExitBadArguments) << c.args.join(' ').toStdString();
        EXPECT_EQ(result.err.section(u'\n', 0, 0), QString::fromUtf8(c.message))
            << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.err.section(u'\n', 1, 1).startsWith("Try \"echo ")) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
}

TEST(CommandLine, NumberListsAndRanges)
{
    const struct
    {
        const char* text;
        bool good;
    } lists[] = {{"3,9,12", true}, {" 3, 9 ,12", true}, {"49", true}, {"3,9,9", false}, {"3,,9", false},
                 {"0,1", false},   {"1,50", false},     {"", false},  {"3;9", false}};
    for (const auto& c : lists)
        EXPECT_EQ(CliNumberList(QString::fromUtf8(c.text), 1, 49).has_value(), c.good) << c.text;
    const struct
    {
        const char* text;
        std::optional<std::pair<int, int>> range;
    } ranges[] = {{"4/6", std::pair(4, 6)},
                  {"1/1", std::pair(1, 1)},
                  {"6/6", std::pair(6, 6)},
                  {"5/4", {}},
                  {"0/3", {}},
                  {"4/7", {}},
                  {"4", {}},
                  {"4/6/6", {}},
                  {"a/b", {}}};
    for (const auto& c : ranges) {
        const std::optional<tCliRange> range = CliRange(QString::fromUtf8(c.text), 1, 6);
        ASSERT_EQ(range.has_value(), c.range.has_value()) << c.text;
        if (range) {
            EXPECT_EQ(std::pair(range->m, range->n), *c.range) << c.text;
        }
    }
}

TEST(CommandLine, AProgramOfOneNamelessCommandTakesItsOptionsDirectly)
{
    const tCliProgram tool{
        QStringLiteral("tool"),
        QStringLiteral("One job."),
        QStringLiteral("2.0"),
        {{{},
          QStringLiteral("does the job"),
          {},
          {{QStringLiteral("threads"), QStringLiteral("T"), QStringLiteral("threads to use")}},
          QStringLiteral("tool --threads 2"),
          [](const tCliArgs& args, QTextStream& out, QTextStream&) {
              out << args.Int(QStringLiteral("threads"), 1, 8, 4) << '\n';
              return kExitSuccess;
          }}}};
    EXPECT_EQ(RunProgram(tool, {}).out, "4\n");
    EXPECT_EQ(RunProgram(tool, {"--threads", "2"}).out, "2\n");
    EXPECT_EQ(RunProgram(tool, {"--version"}).out, "tool 2.0\n");
    const tRun help = RunProgram(tool, {"-h"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: tool [--threads T]\n\nDoes the job.\n"))
        << help.out.toStdString();
    const tRun bad = RunProgram(tool, {"--threads", "9"});
    EXPECT_EQ(bad.code, kExitBadArguments);
    EXPECT_EQ(bad.err, "tool: --threads takes a whole number from 1 to 8, not \"9\"\n"
                       "Try \"tool --help\" for the arguments and an example.\n");
}

} // namespace
