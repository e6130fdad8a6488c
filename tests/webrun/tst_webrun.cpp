/*
 * Tests a web downloader, first in process and then as a separate program, against a local HTTPS
 * server. The fixture gives a test its own temporary folder, server, signing key and prompt
 * recorder. Its helper publishes a signed shell script, another runs tMainRun with a watched
 * progress window, and the tests then look at the recorded messages, the saved files and the
 * marker that the script writes once started. A derived fixture starts the built program instead
 * and hands it the same server, certificate and key through environment variables.
 */
#include "fmProgress.h"
#include "uMainRun.h"
#include "uTestFiles.h"
#include "uTestServers.h"

#include "platform/uPrompts.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand outside the
// unnamed namespace, beside QString itself. Failed comparisons then print readable text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The real progress window, watched: it notes the program name it shows and
// presses its Cancel button at the first report when asked.
class tWatchedForm : public TProgressForm
{
public:
    tWatchedForm(QString& shownName, bool cancel) : shownName_(shownName), cancel_(cancel) {}
    void Open(const QString& programName, const QString& url, qint64 size) override
    {
        // The base call comes first, so the label is read as the window shows it after opening.
        TProgressForm::Open(programName, url, size);
        shownName_ = findChild<QLabel*>(QStringLiteral("lbDownloading"))->text();
    }
    bool Progress(qint64 done, qint64 total) override
    {
        // The click comes before the base call, because the result of that call is the answer the
        // download gets for this report.
        if (cancel_)
            findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        return TProgressForm::Progress(done, total);
    }

private:
    // A reference into the fixture: the window belongs to the run through a unique_ptr, while the
    // test reads the name after the run is over.
    QString& shownName_;
    bool cancel_;
};

class WebRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(site.Running());
        // QApplication keeps references to argc and argv, so both must live as long as it does.
        // Only one application may exist in a process, so the first test makes it and later ones
        // reuse it.
        static int argc = 1;
        static char name[] = "test_webrun";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }

    QString folder() const { return root.filePath(QStringLiteral("share/zentavo")); }
    QString marker() const { return root.filePath(QStringLiteral("started.txt")); }

    // An installer that writes the marker file, signed by signedBy.
    void publish(const QString& name, const tTestSigner& signedBy)
    {
        // The single quotes keep a marker path with spaces in one piece for the shell.
        const QByteArray script = "#!/bin/sh\necho started > '" + marker().toUtf8() + "'\n";
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(site.Put(QStringLiteral("exes/") + name, script));
        ASSERT_TRUE(site.Put(QStringLiteral("exes/") + name + QStringLiteral(".sig"), signedBy.Sign(script)));
    }

    // The slash added here is one of the two that stand before the folder in the addresses the
    // tests expect.
    tWebRunSettings settings() const { return {site.Base() + u'/', site.CaFile(), signer.PublicPem()}; }

    int run(const QStringList& arguments, bool cancel = false)
    {
        tMainRun main(settings(), folder());
        const int code =
            main.Run(arguments, [&] { return std::make_unique<tWatchedForm>(shownName, cancel); });
        // The address is copied out because main is gone when this function returns.
        url = main.Url();
        return code;
    }

    QStringList savedFiles() const { return QDir(folder()).entryList(QDir::Files); }

    QTemporaryDir root;
    // Members are built in this order and destroyed in reverse. The proxy exception is therefore
    // set before the server exists, and prompts outlives the guard that refers to it.
    tEnvGuard noProxy_{"no_proxy", "127.0.0.1"};
    tTestHttpsServer site;
    tTestSigner signer;
    tRecordingPrompts prompts;
    tPromptsGuard guard{prompts};
    QString shownName;
    QString url;
};

TEST_F(WebRun, TwoArgumentsGiveTheUsageMessageAndFetchNothing)
{
    EXPECT_EQ(run({QStringLiteral("Drawsync"), QStringLiteral("exes")}), 0);
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown().at(0).caption, QStringLiteral("Zentavo Web Downloader/Installer"));
    const QString text = prompts.Shown().at(0).text;
    EXPECT_TRUE(text.contains(
        QStringLiteral("\r\nProgram requires three parameters.\r\n\r\nsyntax:  zvWebrun #1  #2  "
                       "#3\r\n     #1 = quoted program-name\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Example:\r\n  zvWebRun \"Drawsync\" exes dssetup.exe")));
    EXPECT_TRUE(site.Requests().isEmpty());
}

TEST_F(WebRun, AMissingFileIsNamedByItsFullAddress)
{
    run({QStringLiteral("Drawsync"), QStringLiteral("exes"), QStringLiteral("absent")});
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_TRUE(prompts.Shown().at(0).text.contains(
        QStringLiteral("\r\nWeb file: %1//exes/absent was not found.\r\n").arg(site.Base())));
}

TEST_F(WebRun, AGoodDownloadIsSavedAndStarted)
{
    publish(QStringLiteral("dssetup"), signer);
    // The outer spaces and the quotes must be gone from the name the window shows.
    run({QStringLiteral(" \"Drawsync Pro\" "), QStringLiteral("exes"), QStringLiteral("dssetup")});
    EXPECT_TRUE(prompts.Shown().isEmpty());
    EXPECT_EQ(shownName, QStringLiteral("Drawsync Pro"));
    EXPECT_EQ(url, site.Base() + QStringLiteral("//exes/dssetup"));
    EXPECT_TRUE(ReadTestFile(folder() + QStringLiteral("/dssetup")).startsWith("#!/bin/sh"));
    // The script runs on its own and may write the marker later than run returns, so the test
    // waits for it.
    EXPECT_TRUE(WaitForTestFile(marker()));
}

TEST_F(WebRun, NothingIsSavedOrStartedUnlessTheWholeSignedFileArrives)
{
    const tTestSigner stranger;
    publish(QStringLiteral("dssetup"), signer);
    publish(QStringLiteral("forged"), stranger);
    // The four runs share one folder, so a file left behind by any of them shows up in the check
    // below.
    run({QStringLiteral("Drawsync"), QStringLiteral("exes"), QStringLiteral("dssetup")}, true); // cancelled
    run({QStringLiteral("Drawsync"), QStringLiteral("exes"), QStringLiteral("short-setup")});
    run({QStringLiteral("Drawsync"), QStringLiteral("exes"), QStringLiteral("forged")});
    run({QStringLiteral("Drawsync"), QStringLiteral("exes"), QStringLiteral("../dssetup")});
    EXPECT_EQ(savedFiles(), QStringList());
    // A wrongly started script needs a moment to write its marker; looking at once could miss it.
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(marker()));
    EXPECT_EQ(prompts.Shown().size(), 1); // only the refused name is reported
}

// The program itself, as the maker's software starts it.
class WebRunProgram : public WebRun
{
protected:
    // Returns the program's exit code, or -1 when it did not start or did not finish within 20
    // seconds; errors is left untouched in that case.
    int start(const QStringList& arguments, QByteArray* errors = nullptr)
    {
        const QString key = root.filePath(QStringLiteral("publisher.pem"));
        WriteTestFile(key, signer.PublicPem());
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // With share as the data home, the program saves to the same share/zentavo folder that
        // folder() names.
        env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("share")));
        env.insert(QStringLiteral("ZVWEBRUN_SITE"), site.Base() + u'/');
        env.insert(QStringLiteral("ZVWEBRUN_CA_FILE"), site.CaFile());
        env.insert(QStringLiteral("ZVWEBRUN_PUBLISHER_KEY"), key);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ZVWEBRUN_PROGRAM), arguments);
        if (!process.waitForFinished(20000))
            return -1;
        if (errors)
            *errors = process.readAllStandardError();
        return process.exitCode();
    }
};

TEST_F(WebRunProgram, ShowsItsUsageForTwoArgumentsAndInstallsForThree)
{
    QByteArray errors;
    EXPECT_EQ(start({QStringLiteral("Drawsync"), QStringLiteral("exes")}, &errors), 0);
    // The separate program has no recorder for its prompts, so the usage text is looked for on its
    // standard error.
    EXPECT_TRUE(errors.contains("Program requires three parameters.")) << errors.toStdString();
    EXPECT_TRUE(site.Requests().isEmpty());

    publish(QStringLiteral("dssetup"), signer);
    EXPECT_EQ(start({QStringLiteral("\"Drawsync\""), QStringLiteral("exes"), QStringLiteral("dssetup")}), 0);
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("/dssetup")));
    EXPECT_TRUE(WaitForTestFile(marker()));
}

} // namespace
