#pragma once

#include "history/uSharedPlaces.h"
#include "uZvhWriter.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A temporary tree with a shared documents folder and a program folder.
class tPlacesTest : public ::testing::Test
{
protected:
    QString path(const QString& relative) const { return dir_.filePath(relative); }
    // The program lives in bin/ unless the test moves it.
    tSharedPlaces places(const QString& program = QStringLiteral("bin/mirelwn")) const
    {
        return {path(program), path(QStringLiteral("docs")) + u'/'};
    }
    QString sharedFile(const QString& name) const { return path(QStringLiteral("docs/zentavo/") + name); }
    // Starts the log in the tree; the log's text is Logged().
    void startLog();
    QString logged() const;
    void TearDown() override;

    QTemporaryDir dir_;
};

// A lottery of pick numbers out of highest, with count drawings from 2 Jan 2023.
tZvhDescription Lottery(const QString& title, int pick, int highest, int count = 10, int mainCount = -1);
// "Test Lotto", 6 of 40 growing to 45 at drawing 601, with count weekly drawings
// and bonus numbers (from a separate pool of 20, later 26, when separate).
tZvhDescription GrowingLottery(int count, int bonus = 0, bool separate = false);
// Writes the history and gives it the time stamp; returns its path.
QString WriteHistory(const QString& path, const tZvhDescription& d, const QDateTime& stamp);
