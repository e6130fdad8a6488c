// Programs saving wheels into one file at the same moment.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The eighth numbers run from 10 to 29, so they differ between writers and do not collide with 1
// to 7.
constexpr int kWriters = 20;

TEST(SavedWriters, ParallelAddsKeepEveryWheel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("mirelwn.swn"));
    // QProcess can be neither copied nor moved, so the growing vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < kWriters; ++i) {
        auto& writer = writers.emplace_back(std::make_unique<QProcess>());
        const QString numbers = QStringLiteral("1,2,3,4,5,6,7,%1").arg(10 + i);
        writer->start(QStringLiteral(WNOVA_PROGRAM), {"saved", "add", file, "--full", "6", "8", "--numbers",
                                                      numbers, "--ref", QStringLiteral("writer %1").arg(i)});
    }
    QStringList indexes;
    // Waiting starts after the last writer is launched; waiting inside the first loop would run
    // them one by one. Indexes are collected in launch order, so indexes[i] belongs to writer i
    // whichever finished first.
    for (auto& writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(30000));
        EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().toStdString();
        indexes << QString::fromUtf8(writer->readAllStandardOutput()).section(u'\t', 0, 0);
    }

    QProcess list;
    list.start(QStringLiteral(WNOVA_PROGRAM), {"saved", "list", file});
    ASSERT_TRUE(list.waitForFinished(30000));
    const QStringList lines =
        QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), kWriters);
    // Each writer names the entry its wheel ended up as.
    for (int i = 0; i < kWriters; ++i) {
        // Entries count from 0, so entry n is line n of the listing. An index out of range gives
        // an empty line and fails the checks below.
        const QString line = lines.value(indexes[i].toInt());
        EXPECT_EQ(line.section(u'\t', 0, 0), indexes[i]);
        EXPECT_EQ(line.section(u'\t', -1), QStringLiteral("writer %1").arg(i));
    }
    QStringList references;
    for (const QString& line : lines)
        references << line.section(u'\t', -1);
    // Both lists are sorted as text, "writer 10" before "writer 2", so the order of arrival does
    // not matter but a lost or doubled wheel does.
    references.sort();
    QStringList expected;
    for (int i = 0; i < kWriters; ++i)
        expected << QStringLiteral("writer %1").arg(i);
    expected.sort();
    EXPECT_EQ(references, expected);
}

} // namespace
