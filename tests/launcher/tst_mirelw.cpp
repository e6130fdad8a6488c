// Runs the real launcher program in a scratch folder tree with stand-in programs
// that record the arguments they were started with.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

namespace {

// A legacy library to create. The launcher is tested on its size alone, so the content is filler.
struct tSizedFile
{
    const char* name;
    qint64 size;
};

class LauncherTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fRoot.isValid());
        // The canonical path has symbolic links resolved, so that expected paths equal the logged
        // ones even where the temporary folder is reached through a link. The folder helpers build
        // on fBase, so it must be set before the loop below calls them.
        fBase = QDir(fRoot.path()).canonicalPath() + u'/';
        for (const QString& folder : {Start(), Work(), Nova(), History()})
            ASSERT_TRUE(QDir().mkpath(folder));
    }

    QString Start() const { return fBase + "orvanta/"; } // the launcher's own folder
    QString Work() const { return fBase + "work/"; }     // the current folder
    QString Nova() const { return fBase + "Nova Bin/"; } // the workbench's folder
    QString History() const { return fBase + "data/zentavo/qd/"; }

    // Replaces {start}, {nova} and {base} by the folders of this tree.
    QString Expand(QString text) const
    {
        return text.replace("{start}", Start()).replace("{nova}", Nova()).replace("{base}", fBase);
    }

    // A failed ASSERT leaves only this helper, not the test that called it; the caller carries on
    // with the file missing or incomplete.
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Returns a null array when the file cannot be opened, which RecordedArgs relies on to
    // recognise a program that never ran.
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A program that writes its arguments, one a line, to <path>.args and exits with 3;
    // with a delay it first sleeps that many seconds.
    static void StandIn(const QString& path, const char* delay = "0")
    {
        // The arguments go to a .part file that is then renamed, so a test polling for .args never
        // reads a half-written list. The exit code 3 differs from the 0 the tests expect of the
        // launcher, which shows that the launcher does not pass on the result of the program it
        // started.
        const QByteArray script = "#!/bin/sh\nsleep " + QByteArray(delay) +
                                  "\n"
                                  "printf '%s\\n' \"$@\" > \"$0.args.part\"\n"
                                  "mv \"$0.args.part\" \"$0.args\"\n"
                                  "exit 3\n";
        WriteFile(path, script);
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    }

    void AllStandIns() const
    {
        StandIn(Nova() + "mirelwn");
        StandIn(Start() + "dostrelx");
        StandIn(Start() + "dosqv");
    }

    // Writes the one-line link file: the workbench's path, a semicolon and the pick sizes its
    // library covers run together. With "456" a request for size 10 finds no workbench library,
    // with "45610" it does.
    void Link(const QString& line, const QString& folder) const
    {
        WriteFile(folder + "wnova.ini", line.toUtf8() + "\r\n");
    }

    // Copies the built program into the start folder under `name` and runs it there;
    // `elapsedMs` receives how long it ran.
    int Run(const QString& name, const QStringList& args, qint64* elapsedMs = nullptr) const
    {
        const QString program = Start() + name;
        // QFile::copy refuses to overwrite, so a second Run in the same test would fail without
        // this removal. The program is copied because it looks for its link file, libraries and
        // legacy programs in the folder it is started from.
        QFile::remove(program);
        // The failure values -100 (not copied) and -101 (crashed or not finished within 20
        // seconds) are negative, so they cannot be mistaken for an exit code of the launcher.
        if (!QFile::copy(QStringLiteral(WNOVA_BINARY_DIR "/launcher/") + name, program))
            return -100;
        QProcess process;
        auto env = QProcessEnvironment::systemEnvironment();
        // Points the data folder into the tree, so that History() is where the launcher looks and
        // the real settings of the user play no part.
        env.insert("XDG_DATA_HOME", fBase + "data");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(Work());
        QElapsedTimer timer;
        timer.start();
        process.start(program, args);
        if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
            return -101;
        if (elapsedMs)
            *elapsedMs = timer.elapsed();
        return process.exitCode();
    }

    // The arguments a stand-in recorded; waits for a program that was started detached.
    static QStringList RecordedArgs(const QString& program, int waitMs = 10000)
    {
        const QString path = program + ".args";
        QElapsedTimer timer;
        timer.start();
        // With waitMs 0 the loop body never runs, so only a file that is already there counts.
        // That is how a test proves that the launcher itself waited.
        while (!QFile::exists(path) && timer.elapsed() < waitMs)
            QThread::msleep(10);
        QString text = QString::fromUtf8(ReadFile(path));
        if (text.isNull())
            return {"<not started>"};
        // Drops the final newline, which would otherwise add an empty last argument: "/ns\n5\n"
        // becomes /ns and 5. A program started without arguments still writes one newline and so
        // yields a single empty string, distinct from "<not started>".
        text.chop(1);
        return text.split(u'\n');
    }

    QByteArray LogBytes() const { return ReadFile(Work() + "wnova.log"); }

    // The log's messages, without their time stamps.
    QStringList LogMessages() const
    {
        QStringList messages;
        // The stamp takes 16 characters: eight for the date, a colon, six for the time and a dot.
        for (const QString& line : QString::fromUtf8(LogBytes()).split("\r\n", Qt::SkipEmptyParts))
            messages << line.mid(16);
        return messages;
    }

    QTemporaryDir fRoot;
    QString fBase;
};

// --- the request handed on --------------------------------------------------------------------------

TEST_F(LauncherTree, KenoNameSendsTenAndIgnoresTheArguments)
{
    AllStandIns();
    Link(Nova() + "mirelwn;45610", Start());
    // The picks file exists, so the missing ovplus.whl further down shows that the argument was
    // ignored and not that there was nothing to copy.
    WriteFile(Work() + "temp.whl", "picks");

    ASSERT_EQ(Run("mirelkw", {"5", "/f" + Work() + "temp.whl", "/A*=x"}), 0);

    EXPECT_EQ(RecordedArgs(Nova() + "mirelwn"), QStringList({"/ns", "10"}));
    EXPECT_FALSE(QFile::exists(Work() + "ovplus.whl"));
    EXPECT_TRUE(
        LogMessages().contains("Running program " + Nova() + "mirelwn with parms  /ns  10(ShellExecute)"));
}

TEST_F(LauncherTree, PicksFileIsCopiedAndArgumentsGoLowerCased)
{
    AllStandIns();
    Link(Nova() + "mirelwn;45610", Start());
    ASSERT_TRUE(QDir().mkpath(fBase + "Picks"));
    const QByteArray picks("\x06\x03\x0b\x11\x16\x1d\x2a", 7);
    WriteFile(fBase + "Picks/TEMP.WHL", picks);
    // An older copy must be replaced, not kept or appended to.
    WriteFile(Work() + "ovplus.whl", "an older copy");
    // The whole path is upper-cased while the folders on disk are not, so on a case-sensitive file
    // system the launcher has to find the file regardless of case.
    const QString picksArg = "/F" + (fBase + "Picks/TEMP.WHL").toUpper();

    ASSERT_EQ(Run("mirelw", {"5", picksArg}), 0);

    EXPECT_EQ(ReadFile(Work() + "ovplus.whl"), picks);
    EXPECT_EQ(RecordedArgs(Nova() + "mirelwn"), QStringList({"/ns", "5", picksArg.toLower()}));
    const QStringList log = LogMessages();
    EXPECT_TRUE(log.contains("Copying temp.whl => ovplus.whl"));
    EXPECT_TRUE(log.contains("Running program " + Nova() + "mirelwn with parms  /ns  5 " +
                             picksArg.toLower() + "(ShellExecute)"));
}

// One command line and what becomes of it. handedOn is the argument list the workbench receives,
// loggedText the same list as the log joins it, with a second blank after /ns.
struct tParamsCase
{
    const char* name;
    QStringList args;
    QStringList handedOn;
    const char* loggedText;
};

// Makes GoogleTest show the case's name in messages instead of the raw bytes of the struct. It
// must stay in the namespace of the type to be found.
void PrintTo(const tParamsCase& c, std::ostream* os)
{
    *os << c.name;
}

class LauncherParams : public LauncherTree, public ::testing::WithParamInterface<tParamsCase>
{};

TEST_P(LauncherParams, WorkbenchGetsNoSplashAndAPickSize)
{
    AllStandIns();
    Link(Nova() + "mirelwn;45610", Start());

    ASSERT_EQ(Run("mirelw", GetParam().args), 0);

    EXPECT_EQ(RecordedArgs(Nova() + "mirelwn"), GetParam().handedOn);
    EXPECT_TRUE(LogMessages().contains("Running program " + Nova() + "mirelwn with parms " +
                                       GetParam().loggedText + "(ShellExecute)"))
        << LogMessages().join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(Work() + "ovplus.whl"));
}

// /ns is put first once, even if the caller gave it in capitals. Size 6 is appended only when no
// argument gives a size: s=3 does not count as one, while 4 does. A picks file that does not exist
// is still passed on, but nothing is copied.
INSTANTIATE_TEST_SUITE_P(
    Arguments, LauncherParams,
    ::testing::Values(tParamsCase{"none", {}, {"/ns", "6"}, " /ns  6"},
                      tParamsCase{"no_splash_given", {"/NS", "4"}, {"/ns", "4"}, " /ns  4"},
                      tParamsCase{"later_size_wins", {"4", "5x"}, {"/ns", "4", "5x"}, " /ns  4 5x"},
                      tParamsCase{"others_passed_on",
                                  {"/A*=/Hist/NY.zvh", "s=3"},
                                  {"/ns", "/a*=/hist/ny.zvh", "s=3", "6"},
                                  " /ns  /a*=/hist/ny.zvh s=3 6"},
                      tParamsCase{"missing_picks_file",
                                  {"/fnowhere.whl", "6"},
                                  {"/ns", "/fnowhere.whl", "6"},
                                  " /ns  /fnowhere.whl 6"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the program chosen -----------------------------------------------------------------------------

struct tTargetCase
{
    const char* name;
    const char* launcher;
    QStringList args;
    const char* link;        // first line of the link file beside the launcher, nullptr: none
    const char* historyLink; // first line of the link file in the history folder, nullptr: none
    // Created in the launcher's folder with the given sizes; a size of 10240 or less counts as no
    // library.
    std::vector<tSizedFile> legacyLibraries;
    // Removed again after AllStandIns has created all three programs.
    std::vector<const char*> missingPrograms;
    const char* started; // "{nova}mirelwn", "{start}dostrelx", "{start}dosqv" or "" for none
    QStringList logged;  // messages expected in this order ({start}, {nova} and {base} expanded)
};

void PrintTo(const tTargetCase& c, std::ostream* os)
{
    *os << c.name;
}

// An expected message ending in "..." matches any line that starts with the rest.
bool LogLineMatches(const QString& line, const QString& expected)
{
    // Used where the rest of the message is the system's own wording, as in "Error(...", which
    // matches any line starting with "Error(".
    if (expected.endsWith("..."))
        return line.startsWith(expected.chopped(3));
    return line == expected;
}

class LauncherTarget : public LauncherTree, public ::testing::WithParamInterface<tTargetCase>
{};

TEST_P(LauncherTarget, RequestGoesToTheRightProgram)
{
    const tTargetCase& c = GetParam();
    AllStandIns();
    for (const char* program : c.missingPrograms)
        QFile::remove(Expand(program));
    // A nullptr leaves the link file out altogether, here and for the history folder.
    if (c.link)
        Link(Expand(c.link), Start());
    if (c.historyLink)
        Link(Expand(c.historyLink), History());
    for (const tSizedFile& library : c.legacyLibraries)
        WriteFile(Start() + library.name, QByteArray(library.size, 'w'));

    ASSERT_EQ(Run(c.launcher, c.args), 0);

    // The expected messages appear in order, the last of them ends the log.
    const QStringList log = LogMessages();
    qsizetype at = -1;
    for (const QString& expected : c.logged) {
        const auto next = std::find_if(log.begin() + at + 1, log.end(), [&](const QString& line) {
            return LogLineMatches(line, Expand(expected));
        });
        // Has to be fatal, since the position is worked out from this iterator and the next search
        // starts behind it.
        ASSERT_NE(next, log.end()) << "missing in order: " << Expand(expected).toStdString() << "\n"
                                   << log.join('\n').toStdString();
        at = next - log.begin();
    }
    // The last match must be the last log line, so any message after it fails the case.
    EXPECT_EQ(at, log.size() - 1) << log.join('\n').toStdString();

    // The chosen program may have been started detached, so its record is waited for. The other
    // two must have left none, and with an empty started all three must stay silent.
    for (const char* program : {"{nova}mirelwn", "{start}dostrelx", "{start}dosqv"}) {
        if (QLatin1String(program) == QLatin1String(c.started))
            EXPECT_NE(RecordedArgs(Expand(program)).value(0), "<not started>") << program;
        else
            EXPECT_FALSE(QFile::exists(Expand(program) + ".args")) << program;
    }
}

// The workbench is used if the link leads to it and its sizes include the requested one; otherwise
// the legacy program is tried if its library is large enough. For example, link sizes 46 and a
// request for 5 fall through to dostrelx with mirelw5.wlb. The two keno cases sit on either side
// of the limit: 10241 bytes start dosqv, 10240 start nothing. The launcher returns 0 even when
// nothing could be started.
INSTANTIATE_TEST_SUITE_P(
    Choice, LauncherTarget,
    ::testing::Values(
        tTargetCase{"keno_without_nova_library_uses_legacy_keno",
                    "mirelkw",
                    {},
                    "{nova}mirelwn;456",
                    nullptr,
                    {{"mirelkw.wl3", 10241}},
                    {},
                    "{start}dosqv",
                    {"target = {nova}mirelwn, OKNova = 456", "DosLibs = 0",
                     "Referenced Wheel Nova program exists", "Nova Library is not available",
                     "Running program {start}dosqv with parms  /ns  10(ShellExecute)", "Success"}},
        tTargetCase{"legacy_library_at_limit_counts_as_missing",
                    "mirelkw",
                    {},
                    "{nova}mirelwn;456",
                    nullptr,
                    {{"mirelkw.wl3", 10240}},
                    {},
                    "",
                    {"DosLibs = ", "Nova Library is not available",
                     "Attempting Dos Wheel Program: {start}dosqv",
                     "Dos Wheel Library for Keno Wheels not found."}},
        tTargetCase{"legacy_program_missing",
                    "mirelw",
                    {"5"},
                    "{nova}mirelwn;46",
                    nullptr,
                    {{"mirelw5.wlb", 20000}, {"mirelw.wlb", 20000}},
                    {"{start}dostrelx"},
                    "",
                    {"DosLibs = 56", "Nova Library is not available", "Dos Wheel Library not available",
                     "Attempting Dos Wheel Program: {start}dostrelx",
                     "Running program {start}dostrelx with parms  /ns  5(WinExecAndWait32)", "Error(..."}},
        tTargetCase{"no_link_file_waits_for_legacy",
                    "mirelw",
                    {},
                    nullptr,
                    nullptr,
                    {{"mirelw.wlb", 10241}},
                    {},
                    "{start}dostrelx",
                    {"target = , OKNova = ", "DosLibs = 6", "Attempting Dos Wheel Program: {start}dostrelx",
                     "Running program {start}dostrelx with parms  /ns  6(WinExecAndWait32)", "Success"}},
        tTargetCase{"workbench_gone_and_no_legacy_library",
                    "mirelw",
                    {"4"},
                    "{nova}gone;45610",
                    nullptr,
                    {{"mirelw5.wlb", 20000}},
                    {},
                    "",
                    {"Wheel Nova Program not found", "Wheel nova still not found on drive with Orvanta Plus.",
                     "Attempting Dos Wheel Program: {start}dostrelx",
                     "Dos Wheel Library for Pick-4 Lotto Wheels not found."}},
        tTargetCase{"workbench_path_in_other_case_is_found",
                    "mirelw",
                    {},
                    "{base}NOVA BIN/MIRELWN;45610",
                    nullptr,
                    {},
                    {},
                    "{nova}mirelwn",
                    {"Wheel Nova Program not found", "Referenced Wheel Nova program exists",
                     "Running program {nova}mirelwn with parms  /ns  6(ShellExecute)", "Success"}},
        tTargetCase{"link_file_in_history_folder",
                    "mirelw",
                    {"4"},
                    nullptr,
                    "{nova}mirelwn;45610",
                    {},
                    {},
                    "{nova}mirelwn",
                    {"target = {nova}mirelwn, OKNova = 45610", "Referenced Wheel Nova program exists",
                     "Running program {nova}mirelwn with parms  /ns  4(ShellExecute)", "Success"}},
        tTargetCase{
            "ten_inside_a_path_is_no_keno_request",
            "mirelw",
            {"6", "/fdraws2010/temp.whl"},
            nullptr,
            nullptr,
            {{"mirelw.wlb", 20000}, {"mirelkw.wl3", 20000}},
            {},
            "{start}dostrelx",
            {"Attempting Dos Wheel Program: {start}dostrelx",
             "Running program {start}dostrelx with parms  /ns  6 /fdraws2010/temp.whl(WinExecAndWait32)",
             "Success"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LauncherTree, WorkbenchIsHandedOverWithoutWaiting)
{
    StandIn(Nova() + "mirelwn", "2");
    Link(Nova() + "mirelwn;45610", Start());
    qint64 elapsedMs = 0;

    ASSERT_EQ(Run("mirelw", {"4"}, &elapsedMs), 0);

    EXPECT_LT(elapsedMs, 1500);
    // Must come before RecordedArgs, which waits until the file appears.
    EXPECT_FALSE(QFile::exists(Nova() + "mirelwn.args"));
    EXPECT_EQ(RecordedArgs(Nova() + "mirelwn"), QStringList({"/ns", "4"}));
}

TEST_F(LauncherTree, WaitsForLegacyProgramAndReportsStartFailure)
{
    // The short sleep leaves time for the launcher to end first if it did not wait, in which case
    // no record would exist yet.
    StandIn(Start() + "dostrelx", "0.3");
    WriteFile(Start() + "mirelw.wlb", QByteArray(20000, 'w'));

    ASSERT_EQ(Run("mirelw", {"6"}), 0);
    // The stand-in has finished before the launcher ended: no waiting here.
    EXPECT_EQ(RecordedArgs(Start() + "dostrelx", 0), QStringList({"/ns", "6"}));

    // Without the execute permission the program exists but cannot be started. The record of the
    // first run is still there, so this half is judged by the log alone.
    QFile::setPermissions(Start() + "dostrelx", QFile::ReadOwner);
    ASSERT_EQ(Run("mirelw", {"6"}), 0);
    // The reason in brackets is the system's text, so it is only required to be non-empty and not
    // to end in a blank or a dot. The path is escaped because it may hold characters with a
    // meaning in a pattern.
    const QRegularExpression failure("^Error\\(([^)]*[^ .)])\\): Failed to start program: \"" +
                                     QRegularExpression::escape(Start() + "dostrelx  /ns  6") + "\"\\.$");
    EXPECT_TRUE(LogMessages().last().contains(failure)) << LogMessages().last().toStdString();
}

// --- the log ----------------------------------------------------------------------------------------

TEST_F(LauncherTree, LogLinesCarryLocalTimeStamps)
{
    // The date is taken before and after the run, so a run across midnight passes with either day.
    const QString before = QDate::currentDate().toString("yyyyMMdd");
    ASSERT_EQ(Run("mirelw", {}), 0);
    const QString after = QDate::currentDate().toString("yyyyMMdd");

    const QByteArray bytes = LogBytes();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QStringList lines = QString::fromUtf8(bytes).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4);
    // Matches stamps such as 20240131:235958. followed by at least one character of message.
    const QRegularExpression stamp("^(\\d{8}):(\\d{2})(\\d{2})(\\d{2})\\.[^\\r\\n]+$");
    for (const QString& line : lines) {
        const auto match = stamp.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        EXPECT_TRUE(match.captured(1) == before || match.captured(1) == after);
        EXPECT_LT(match.captured(2).toInt(), 24);
        EXPECT_LT(match.captured(3).toInt(), 60);
    }
    EXPECT_TRUE(lines[0].mid(16).startsWith("Start in = " + Start() + ", cmdline = " + Start() + "mirelw"));
}

TEST_F(LauncherTree, LogOverTheLimitStartsAfresh)
{
    // The limit is 51200 bytes: a log of exactly that size is appended to, one byte more and it is
    // replaced.
    const struct
    {
        qint64 size;
        bool kept;
    } cases[] = {{51201, false}, {51200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const QByteArray old(c.size, 'o');
        WriteFile(Work() + "wnova.log", old);

        ASSERT_EQ(Run("mirelw", {}), 0);

        const QByteArray log = LogBytes();
        EXPECT_EQ(log.startsWith(old), c.kept);
        // Cuts off the old content if it was kept, so the same checks apply to what this run
        // wrote.
        const QByteArray fresh = c.kept ? log.mid(old.size()) : log;
        EXPECT_EQ(fresh.mid(16, 11), "Start in = ");
        EXPECT_GT(fresh.size(), 100);
        // Far below the 51200 bytes of filler, so a replaced log cannot still contain the old
        // content.
        EXPECT_LT(fresh.size(), 10000);
    }
}

} // namespace
