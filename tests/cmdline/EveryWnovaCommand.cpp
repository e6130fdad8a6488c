/*
 * Tests the command lines of wnova and its companion programs from two sides. Bad arguments are
 * passed to wnova through RunProgram, and the exit code, the first error line and the silence of
 * stdout are checked. Help and version are checked on the built binaries, started as separate
 * processes in an environment stripped of display settings, because only a real start shows
 * whether a program tries to open a window.
 */
#include "main/uCli.h"
#include "uEveryCommand.h"
#include "uImportCommand.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <vector>

const std::vector<const tCliProgram*>& ProgramsUnderTest()
{
    // Static, because callers receive a reference to the list.
    static const std::vector<const tCliProgram*> all = {&WnovaProgram(), &ZvhhttpProgram()};
    return all;
}

namespace {

TEST(EveryCommand, BadValuesOfWnovaAreNamedWithWhatTheyTake)
{
    // Several commands share this wording for --numbers. The cases append the rejected value in
    // quotes, except the one for a missing --numbers, which takes only the first six characters,
    // "takes ".
    const QString numbersTake =
        QStringLiteral("takes distinct numbers from 1 to 99 separated by commas, such as 3,9,12, not ");
    // Many ranges depend on the rest of the command line, so changing one argument can change the
    // expected text. For catalogue and best the lowest pick is 2 plus the power numbers: 2 without
    // any, 3 with one, 4 with two. For make the lowest --numbers is one above the pick, so pick 6
    // gives 7 to 99. For best the N of --win goes up to the pick.
    const struct
    {
        QStringList args;
        // The expected start of the first error line, without the leading "wnova ". Entries that
        // end early, such as "history draws: --from takes a whole number", leave the rest of the
        // line open.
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
        {{"history", "frob"}, "history: unknown command \"frob\"; it is one of info, draws, list"},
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
        {{"coverage", "F", "--wheel", "64112.014", "--samples", "0"},
         "coverage: --samples takes a whole number from 1 to 100000000, not \"0\""},
        {{"coverage", "F", "--wheel", "75113-1.014"},
         "coverage: --wheel takes a wheel code without power numbers, not \"75113-1.014\""},
        {{"export", "F", "--wheel", "64112.014", "--numbers", "1,2,2", "--out", "o.txt"},
         "export: --numbers " + numbersTake + "\"1,2,2\""},
        {{"export", "F", "--wheel", "64112.014", "--numbers", "1,2,3"}, "export: --out is required"},
        {{"settings", "get"}, "settings get: KEY is missing: the key of the setting"},
        {{"settings", "list", "A", "B"}, "settings list: unexpected argument \"B\"; it takes SECTION"},
        {{"testdrive", "F", "--wheel", "64112.014", "--numbers", "1,2", "--history", "H", "--bonus", "no"},
         "testdrive: --bonus takes one of on, off"},
        {{"testdrive", "F", "--wheel", "64112.014", "--numbers", "1,2"}, "testdrive: --history is required"},
        {{"make", "--pick", "6", "--numbers", "6", "--win", "3/6"},
         "make: --numbers takes a whole number from 7 to 99, not \"6\""},
        {{"make", "--pick", "6", "--numbers", "20", "--win", "6/6"},
         "make: --win takes a guarantee below the full wheel, not \"6/6\""},
        {{"make", "--pick", "11", "--numbers", "20", "--win", "3/6"},
         "make: --pick takes a whole number from 2 to 10, not \"11\""},
        {{"make", "--pick", "6", "--numbers", "20", "--win", "3/6", "--seconds", "-1"},
         "make: --seconds takes a number from 0 to 86400"},
    };
    for (const auto& c : cases) {
        const tRun result = RunProgram(WnovaProgram(), c.args);
        // The arguments are added to the failure text because all cases fail on the same source
        // line. EXPECT lets the loop go on, so one run reports every wrong case.
        EXPECT_EQ(result.code, kExitBadArguments) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.firstErrLine().startsWith("wnova " + c.message))
            << c.args.join(' ').toStdString() << "\n"
            << result.err.toStdString();
        // The error belongs on stderr alone, so that output piped into another program stays
        // empty.
        EXPECT_TRUE(result.out.isEmpty());
    }
}

// The built programs answer --help, -h and --version on stdout without a
// display; zvhhttp would abort if it tried to open its window.
TEST(EveryCommand, ProgramsAnswerHelpAndVersionWithoutADisplay)
{
    // The name is more than a label: the expected output below is built from it. The paths point
    // into the build tree, so the programs must have been built before this test runs.
    std::vector<std::pair<QString, QString>> binaries = {
        {QStringLiteral("wnova"), QStringLiteral(WNOVA_BINARY_DIR "/src/main/wnova")},
        {QStringLiteral("wheelgen"), QStringLiteral(WNOVA_BINARY_DIR "/tools/wheelgen/app/wheelgen")},
    };
#ifdef WNOVA_HAVE_ZVHHTTP // built with the windowed programs only
    binaries.emplace_back(QStringLiteral("zvhhttp"),
                          QStringLiteral(WNOVA_BINARY_DIR "/tools/zvhhttp/zvhhttp"));
#endif
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without the first two a program finds no display even when the test runs on a desktop.
    // QT_QPA_PLATFORM goes as well, since a value such as "offscreen" would let a window program
    // start without a display and hide the mistake.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const auto& [name, path] : binaries) {
        for (const QString& option :
             {QStringLiteral("--help"), QStringLiteral("-h"), QStringLiteral("--version")}) {
            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(path, {option});
            // Waits up to ten seconds. This also fails when the program could not be started, and
            // ASSERT then ends the whole test, as there would be no output or exit code to judge.
            ASSERT_TRUE(process.waitForFinished(10000)) << path.toStdString();
            const QString out = QString::fromUtf8(process.readAllStandardOutput());
            // An abort shows up here as a crash; the exit code below means something only after a
            // normal exit.
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << path.toStdString();
            EXPECT_EQ(process.exitCode(), 0) << path.toStdString() << " " << option.toStdString();
            // For wnova the output must start with "wnova " and the version for --version, and
            // with "Usage: wnova " for both help options. All the programs are held to the same
            // WNOVA_VERSION.
            EXPECT_TRUE(out.startsWith(option == QLatin1String("--version")
                                           ? name + u' ' + QStringLiteral(WNOVA_VERSION)
                                           : "Usage: " + name + u' '))
                << out.toStdString();
            // A warning from Qt about a missing display would land on stderr, so even a program
            // that recovers from it fails here.
            EXPECT_TRUE(process.readAllStandardError().isEmpty());
        }
    }
}

} // namespace
