#pragma once

#include "history/uPackedDate.h"
#include "storage/uConfigPlaces.h"
#include "storage/uHandOver.h"
#include "storage/uLog.h"
#include "uTestFiles.h"
#include "uZvhWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A machine in a temporary folder: the shared documents under share/, the
// install prefix opt/, documents docs/ and the desktop desktop/.
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ResetLogging();
        SetLogShowMemory(false);
        SetLogShowTime(false);
        StartLogging(at(QStringLiteral("log/settings.ini")), true);
    }
    void TearDown() override { ResetLogging(); }

    QString at(const QString& relative) const { return root.filePath(relative); }
    QString folder(const QString& relative) const
    {
        QDir().mkpath(at(relative));
        return at(relative) + u'/';
    }

    // The program at the relative path (not created); arguments after it.
    tConfigPlaces places(const QString& program, const QStringList& arguments = {}) const
    {
        tConfigPlaces p;
        p.programFile = at(program);
        p.commonDocuments = at(QStringLiteral("share")) + u'/';
        p.programFiles = at(QStringLiteral("opt")) + u'/';
        p.documents = at(QStringLiteral("docs")) + u'/';
        p.desktop = at(QStringLiteral("desktop")) + u'/';
        p.arguments = arguments;
        p.build = QStringLiteral("1.0.0.1");
        return p;
    }

    QStringList logLines() const
    {
        return QString::fromUtf8(ReadTestFile(at(QStringLiteral("log/settings.log"))))
            .split(QStringLiteral("\r\n"));
    }
    bool logged(const QString& line) const { return logLines().contains(line); }

    QTemporaryDir root;
    tEnvGuard data_{"XDG_DATA_HOME", root.filePath(QStringLiteral("share")).toUtf8()};
};

// A pick-6 history of count drawings from 1 Jan 2020, numbers up to 49, with
// bonus numbers from the same pool when bonus > 0.
inline void WriteHistory(const QString& path, int count, int bonus = 0, int pick = 6, int defaultStart = 0)
{
    tZvhDescription d;
    d.lotteryName = QStringLiteral("Test Lotto");
    d.pickSize = pick;
    d.mainCount = std::min(pick, 6);
    d.bonusCount = bonus;
    d.defaultStart = defaultStart;
    const quint16 first = PackDate(QDate(2020, 1, 1));
    d.ranges = {{first, 49, 0}};
    for (int i = 0; i < count; ++i) {
        tZvhDrawing drawing;
        drawing.date = AddDaysToPackedDate(first, 3 * i);
        for (int k = 0; k < d.mainCount; ++k)
            drawing.main.push_back(1 + (i + 7 * k) % 40);
        for (int k = 0; k < bonus; ++k)
            drawing.bonus.push_back(41 + (i + k) % 8);
        d.drawings.push_back(drawing);
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteZvh(d, path);
}

// A picks hand-over file of size bytes (111 for the short form) naming the
// history, the pick size and the picks; range and bonus byte stay 0.
inline QByteArray HandOverBytes(int size, const QByteArray& name, int pick, const std::vector<int>& picks)
{
    QByteArray bytes(size, '\0');
    bytes[0] = char(name.size());
    bytes.replace(1, name.size(), name);
    const int pickAt = size == kShortHandOverBytes ? 10 : 16;
    bytes[pickAt] = char(pick);
    bytes[pickAt + 1] = char(picks.size());
    int at = pickAt + 2;
    for (const int number : picks)
        bytes[at++] = char(number);
    return bytes;
}
