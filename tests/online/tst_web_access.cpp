/*
 * Tests the HTTPS and FTP transfer classes against servers run on the local machine. The fixtures
 * check that their server is up, and the tests then move files of known content, comparing the
 * bytes, the progress reports and the requests the server saw. Failure shows in the return value:
 * empty data, false, an invalid date, or a size that is 0 over HTTPS but -1 over FTP.
 */
#include "online/uWebAccess.h"
#include "uTestFiles.h"
#include "uTestServers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Repeats the alphabet, so a lost or doubled block shows: 1024 is no multiple of 26, and byte 1024
// is 'k', not 'a'.
QByteArray pattern(int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char('a' + i % 26));
    return bytes;
}

class HttpsAccess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(site.Running());
        ASSERT_TRUE(site.Put(QStringLiteral("exes/file.bin"), pattern(3000)));
    }

    // Every progress report: done and total.
    QList<std::pair<qint64, qint64>> reports;
    // Number of reports after which the download is cancelled; zero or less lets it run to the
    // end.
    int cancelAfter = -1;

    void watch(thttpAccess& access)
    {
        // The lambda writes to this fixture, so it may only be called while the fixture exists.
        // The expected name is the last part of the address without the query.
        access.SetProgressCallback([this](const QString& name, qint64 done, qint64 total, bool& cancel) {
            EXPECT_EQ(name, QStringLiteral("file.bin"));
            reports.append({done, total});
            // The report is stored before the count is compared, so a value of 1 cancels at the
            // very first report.
            cancel = cancelAfter > 0 && reports.size() >= cancelAfter;
        });
    }

    // Keeps a proxy set in the developer's environment from catching requests to the local server.
    tEnvGuard noProxy_{"no_proxy", "127.0.0.1"};
    tTestHttpsServer site;
};

TEST_F(HttpsAccess, DownloadsInBlocksOfAtMost1024BytesReportingEach)
{
    thttpAccess access(site.Base(), tWebOptions{site.CaFile()});
    watch(access);
    EXPECT_EQ(access.GetFile(site.Base() + QStringLiteral("/exes/file.bin?x=1")), pattern(3000));
    // Three blocks is the least that 3000 bytes need, as two hold 2048. Blocks may be shorter, so
    // more reports are allowed.
    ASSERT_GE(reports.size(), 3);
    qint64 previous = 0;
    for (const auto& [done, total] : reports) {
        EXPECT_EQ(total, 3000);
        // The done count is a running total and must grow each time; the difference between two
        // reports is the block size.
        EXPECT_GT(done, previous);
        EXPECT_LE(done - previous, kWebBlockSize);
        previous = done;
    }
    EXPECT_EQ(previous, 3000);
}

TEST_F(HttpsAccess, AnAddressWithoutSchemeIsFetchedOverHttps)
{
    thttpAccess access(site.Base(), tWebOptions{site.CaFile()});
    EXPECT_EQ(HttpsAddress(QStringLiteral("host/a")), QStringLiteral("https://host/a"));
    EXPECT_EQ(HttpsAddress(QStringLiteral("https://host/a")), QStringLiteral("https://host/a"));
    // HostPort gives the address without a scheme, so this also covers the scheme being added on
    // the way to the request.
    EXPECT_EQ(access.GetFile(site.HostPort() + QStringLiteral("/exes/file.bin")), pattern(3000));
    EXPECT_EQ(access.FileSize(site.HostPort() + QStringLiteral("/exes/file.bin")), 3000);
    EXPECT_TRUE(site.Requests().contains(QStringLiteral("GET /exes/file.bin")));
}

TEST_F(HttpsAccess, FailedOrRefusedDownloadsAreEmpty)
{
    thttpAccess access(site.Base(), tWebOptions{site.CaFile()});
    // A page that answers 200 but says "not found".
    EXPECT_TRUE(access.GetFile(site.Base() + QStringLiteral("/notfound/setup")).isEmpty());
    // The connection stops after 100 of the 5000 bytes announced.
    EXPECT_TRUE(access.GetFile(site.Base() + QStringLiteral("/exes/short-setup")).isEmpty());
    // The size comes from the announced length, so it is known even though the download itself
    // fails.
    EXPECT_EQ(access.FileSize(site.Base() + QStringLiteral("/exes/short-setup")), 5000);

    // Without trusting the test certificate nothing is fetched.
    thttpAccess untrusting(site.Base());
    EXPECT_TRUE(untrusting.GetFile(site.Base() + QStringLiteral("/exes/file.bin")).isEmpty());
    EXPECT_EQ(untrusting.FileSize(site.Base() + QStringLiteral("/exes/file.bin")), 0);
}

TEST_F(HttpsAccess, TheProxyVariablesApply)
{
    const tEnvGuard proxy("https_proxy", "http://127.0.0.1:1");
    const QString file = site.Base() + QStringLiteral("/exes/file.bin");
    {
        const tEnvGuard direct("no_proxy", "");
        thttpAccess access(site.Base(), tWebOptions{site.CaFile()});
        EXPECT_EQ(access.FileSize(file), 0); // through a proxy that is not there
    }
    thttpAccess access(site.Base(), tWebOptions{site.CaFile()});
    EXPECT_EQ(access.FileSize(file), 3000);
}

TEST_F(HttpsAccess, CancelAfterTheFirstBlockGivesNothing)
{
    thttpAccess access(site.Base(), tWebOptions{site.CaFile()});
    watch(access);
    cancelAfter = 1;
    // One block had arrived by then, but a cancelled download returns nothing rather than the part
    // received.
    EXPECT_TRUE(access.GetFile(site.Base() + QStringLiteral("/exes/file.bin")).isEmpty());
    EXPECT_EQ(reports.size(), 1);
}

TEST_F(HttpsAccess, SizeDateAndExistenceComeFromTheHeadersOfStatus200)
{
    thttpAccess access(site.Base(), tWebOptions{site.CaFile()});
    const QString file = site.Base() + QStringLiteral("/exes/file.bin");
    const QString missing = site.Base() + QStringLiteral("/exes/missing.bin");
    EXPECT_EQ(access.FileSize(file), 3000);
    EXPECT_EQ(access.FileSize(missing), 0);
    EXPECT_TRUE(access.Exists(file));
    EXPECT_FALSE(access.Exists(missing));
    const QDateTime modified = access.LastModified(file);
    ASSERT_TRUE(modified.isValid());
    // The file was put on the server during SetUp, so its date must lie close to now; the two
    // minutes leave room for slow runs.
    EXPECT_LE(qAbs(modified.secsTo(QDateTime::currentDateTimeUtc())), 120);
    EXPECT_FALSE(access.LastModified(missing).isValid());
    // The server saw HEAD, so these questions are answered without fetching the file.
    EXPECT_TRUE(site.Requests().contains(QStringLiteral("HEAD /exes/missing.bin")));
}

class FtpAccess : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.Running()); }

    tEnvGuard noProxy_{"no_proxy", "127.0.0.1"};
    tTestFtpServer server{QStringLiteral("maker"), QStringLiteral("secret")};
};

TEST_F(FtpAccess, UploadsInBlocksAndReadsBack)
{
    // The password comes before the user name in this constructor.
    tftpAccess ftp(QStringLiteral("127.0.0.1"), QStringLiteral("secret"), QStringLiteral("maker"),
                   server.Port());
    EXPECT_TRUE(ftp.FtpMode());
    QList<qint64> done;
    ftp.SetProgressCallback([&done](const QString&, qint64 bytes, qint64, bool&) { done.append(bytes); });
    const QByteArray data = pattern(2500);
    // The folder is made directly on the server's disk, because the change of directory needs it
    // to exist.
    ASSERT_TRUE(QDir().mkpath(server.Root() + QStringLiteral("/exes")));
    ASSERT_TRUE(ftp.SetCurrentDirectory(QStringLiteral("exes")));
    // The directory is given back as a full path with a slash at the end, even after a relative
    // change.
    EXPECT_EQ(ftp.CurrentDirectory(), QStringLiteral("/exes/"));
    ASSERT_TRUE(ftp.PutFile(data, QStringLiteral("up.bin"))) << ftp.LastResponse().toStdString();
    // Running totals: two full blocks of 1024 and a last one of 452.
    EXPECT_EQ(done, (QList<qint64>{1024, 2048, 2500}));
    EXPECT_EQ(ReadTestFile(server.Root() + QStringLiteral("/exes/up.bin")), data);
    EXPECT_EQ(ftp.FileSize(QStringLiteral("up.bin")), 2500);
    // Cleared so that the last entry checked below comes from the download, not from the upload.
    done.clear();
    EXPECT_EQ(ftp.GetFile(QStringLiteral("up.bin")), data);
    EXPECT_EQ(done.last(), 2500);

    EXPECT_TRUE(ftp.DeleteFile(QStringLiteral("up.bin")));
    EXPECT_FALSE(QFile::exists(server.Root() + QStringLiteral("/exes/up.bin")));
}

TEST_F(FtpAccess, MissingFilesAndFoldersFail)
{
    tftpAccess ftp(QStringLiteral("127.0.0.1"), QStringLiteral("secret"), QStringLiteral("maker"),
                   server.Port());
    EXPECT_EQ(ftp.FileSize(QStringLiteral("missing.bin")), -1);
    EXPECT_FALSE(ftp.DeleteFile(QStringLiteral("missing.bin")));
    EXPECT_FALSE(ftp.SetCurrentDirectory(QStringLiteral("nowhere")));
    // A failed change leaves the current directory where it was, here the root.
    EXPECT_EQ(ftp.CurrentDirectory(), QStringLiteral("/"));
    EXPECT_TRUE(ftp.GetFile(QStringLiteral("missing.bin")).isEmpty());

    tftpAccess stranger(QStringLiteral("127.0.0.1"), QStringLiteral("wrong"), QStringLiteral("maker"),
                        server.Port());
    // A wrong password shows only when a transfer is tried, as a false result, and no file may
    // appear on the server.
    EXPECT_FALSE(stranger.PutFile("x", QStringLiteral("x.bin")));
    EXPECT_FALSE(QFile::exists(server.Root() + QStringLiteral("/x.bin")));
}

} // namespace
