/*
 * Provides the surroundings for tests of the online code: a temporary machine with its own
 * folders, a local HTTPS site, a signing key and a log. OnlineTest builds settings that point at
 * that site and trust its certificate, so the code under test runs its normal path without leaving
 * the machine. The scripted windows take the place of the real ones: a test sets their answers
 * beforehand and afterwards reads what they were shown.
 */
#pragma once

#include "online/uDownloadView.h"
#include "online/uOnlineServices.h"
#include "online/uVersionsFile.h"
#include "platform/uPrompts.h"
#include "storage/uBaseData.h"
#include "storage/uLog.h"
#include "uTestFiles.h"
#include "uTestServers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// GoogleTest finds this by argument lookup and then prints a QString in a failure message as
// readable text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A download window that records what it is shown and cancels after cancelAfter reports.
class tScriptedView : public tDownloadView
{
public:
    // Kept outside the view because the caller owns the view and may destroy it before the test
    // looks at what happened.
    struct tRecord
    {
        QString commonName;
        QString fileName;
        qint64 total = -1;
        int reports = 0;
        // A negative value never cancels. With 3, the first two reports return false and the third
        // returns true, as do all later ones.
        int cancelAfter = -1;
        bool cancelled = false;
        bool closed = false;
    };

    explicit tScriptedView(tRecord& record) : record_(record) {}
    void Open(const QString& commonName, const QString& fileName, qint64 total) override
    {
        record_.commonName = commonName;
        record_.fileName = fileName;
        record_.total = total;
    }
    bool Progress(qint64, qint64) override
    {
        ++record_.reports;
        if (record_.cancelAfter >= 0 && record_.reports >= record_.cancelAfter)
            record_.cancelled = true;
        return record_.cancelled;
    }
    void Close() override { record_.closed = true; }
    bool Cancelled() const override { return record_.cancelled; }

private:
    // Only a reference, so the record must outlive the view.
    tRecord& record_;
};

// The windows of the online checks, answered from a script.
class tScriptedWindows : public tOnlineWindows
{
public:
    std::unique_ptr<tDownloadView> MakeDownloadView() override
    {
        // Each view writes to the same record. The report count and the cancelled flag are not
        // reset, so a second download carries on from the first.
        return std::make_unique<tScriptedView>(view);
    }
    tAnnounceAnswer Announce(const QString& title, tImportance importance) override
    {
        announced.append({title, importance});
        return answer;
    }
    QString ViewMessages(const QString& folder, const QString& name) override
    {
        viewed.append(folder + name);
        // Returning the name it was given tells the caller that this message was the one viewed.
        return name;
    }

    tScriptedView::tRecord view;
    tAnnounceAnswer answer;
    QList<std::pair<QString, tImportance>> announced;
    QStringList viewed;
};

// A machine in a temporary folder with a local HTTPS site that the
// settings trust, a signing key the settings name, and a log.
class OnlineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(site.Running());
        // Clears what an earlier test left in the global log before the options are set. Memory
        // and time are turned off so that log lines are the same in every run and can be compared
        // whole.
        ResetLogging();
        SetLogShowMemory(false);
        SetLogShowTime(false);
        StartLogging(at(QStringLiteral("log/online.ini")), true);
    }
    // Runs before the members are destroyed, so logging ends while its folder still exists.
    void TearDown() override { ResetLogging(); }

    QString at(const QString& relative) const { return root.filePath(relative); }

    // The folders end in a slash and the program file does not. Only the common documents folder
    // is created here.
    tConfigPlaces places(const QString& build = QStringLiteral("4.0.0.79")) const
    {
        tConfigPlaces p;
        p.programFile = at(QStringLiteral("opt/wnova/wnova"));
        p.commonDocuments = at(QStringLiteral("share")) + u'/';
        p.programFiles = at(QStringLiteral("opt")) + u'/';
        p.documents = at(QStringLiteral("docs")) + u'/';
        p.desktop = at(QStringLiteral("desktop")) + u'/';
        p.build = build;
        QDir().mkpath(p.commonDocuments);
        return p;
    }

    tOnlineSettings settings() const
    {
        tOnlineSettings s = tOnlineSettings::Defaults();
        s.site = site.Base();
        s.caFile = site.CaFile();
        // The same key fills both roles, so a test can sign for either one with its single signer.
        s.publisher = signer.PublicPem();
        s.remoteHelp = signer.PublicPem();
        return s;
    }

    // A settings object whose section "online" points at the local site.
    std::unique_ptr<TBaseData> config(const QString& build = QStringLiteral("4.0.0.79"))
    {
        auto data = std::make_unique<TBaseData>(places(build), QStringLiteral("wnova"));
        const tOnlineSettings s = settings();
        data->WriteString(tOnlineSettings::kSection, QStringLiteral("Site"), s.site);
        data->WriteString(tOnlineSettings::kSection, QStringLiteral("CaFile"), s.caFile);
        // The key text has several lines. Its line breaks become bars so that it is written as a
        // single line.
        data->WriteString(tOnlineSettings::kSection, QStringLiteral("PublisherKey"),
                          QString::fromLatin1(s.publisher).replace(u'\n', u'|'));
        data->WriteString(tOnlineSettings::kSection, QStringLiteral("RemoteHelpKey"),
                          QString::fromLatin1(s.remoteHelp).replace(u'\n', u'|'));
        return data;
    }

    // A versions file with the given upgrade line and alert lines.
    static QByteArray versions(const QString& upgrade, const QStringList& alerts = {},
                               const QString& thirdHeader = QStringLiteral("[alerts=msgs]"))
    {
        // The sections have a fixed order, upgrades, other, alerts and last, with CRLF line ends.
        // A test can pass another third header to see how an unexpected section is treated.
        QString body =
            QStringLiteral("[upgrades=exes]\r\n") + upgrade + QStringLiteral("\r\n[other]\r\nx\r\n");
        body += thirdHeader + QStringLiteral("\r\n") + alerts.join(QStringLiteral("\r\n")) +
                QStringLiteral("\r\n[last]\r\nend\r\n");
        return PackVersions(body.toLatin1(), true);
    }

    QStringList logLines() const
    {
        return QString::fromUtf8(ReadTestFile(at(QStringLiteral("log/online.log"))))
            .split(QStringLiteral("\r\n"));
    }
    // Matches a whole line, not a part of one.
    bool logged(const QString& line) const { return logLines().contains(line); }
    int versionsRequests() const
    {
        // Counts the requests that contain this path, which shows whether the versions file was
        // fetched again or not at all.
        return int(site.Requests().filter(QStringLiteral("GET /exes/zvvers.dat")).size());
    }

    // Declared first because the next member builds its path from it. Members are destroyed in
    // reverse order, so the folder goes last, after the server and the environment guards.
    QTemporaryDir root;
    tEnvGuard data_{"XDG_DATA_HOME", root.filePath(QStringLiteral("share")).toUtf8()};
    // Keeps a proxy set in the environment from catching the requests to the local site.
    tEnvGuard noProxy_{"no_proxy", "127.0.0.1"};
    tTestHttpsServer site;
    tTestSigner signer;
};
