/*
 * Runs the program's export command on a library of one wheel and compares the written files byte
 * for byte. The fixture creates the library and supplies the common arguments; each test adds
 * rules and reads the result back. Default rules are checked against the text ExportWheelBytes
 * gives for the same wheel in this process.
 */
#include "engine/BaseWheel.h"
#include "engine/uCombi.h"
#include "main/uCliWheel.h"
#include "output/uExport.h"
#include "uCatalogueFixtures.h"
#include "uRunWnova.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The first six combinations of 6 of 12: 1-2-3-4-5 with 6, 7, ... 11.
const uint32_t kKey = PackKey(6, 0, 6, 12, 6, 4);
// Multiples of three, so position i of the wheel becomes 3 * i: ticket 1-2-3-4-5-6 prints as 3 to
// 18 with the sum 63.
const QString kNumbers = QStringLiteral("3,6,9,12,15,18,21,24,27,30,33,36");

class CliExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteCatalogueLibrary(dir.filePath(QStringLiteral("test.wln")), {FirstWheel(kKey)}, 1u << 6);
    }

    QStringList exportTo(const QString& out, const QStringList& more) const
    {
        return QStringList{
                   QStringLiteral("export"),    dir.path(), QStringLiteral("--wheel"), FullCodeOfKey(kKey, 0),
                   QStringLiteral("--numbers"), kNumbers,   QStringLiteral("--out"),   out} +
               more;
    }

    // The marker text makes an unreadable file fail the comparison visibly instead of passing for
    // an empty one.
    QByteArray written(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

    QTemporaryDir dir;
};

TEST_F(CliExport, WritesTheTicketsWithTheGivenRules)
{
    const QString out = dir.filePath(QStringLiteral("tickets.txt"));
    const tWnovaRun run = RunWnova(
        exportTo(out, {QStringLiteral("--rules"), QStringLiteral("[LineNumbers,Sums],Comma,80,0,60")}));
    ASSERT_EQ(run.exitCode, 0) << run.errText();
    EXPECT_EQ(written(out).toStdString(), "1,03,06,09,12,15,18, 63\r\n2,03,06,09,12,15,21, 66\r\n"
                                          "3,03,06,09,12,15,24, 69\r\n4,03,06,09,12,15,27, 72\r\n"
                                          "5,03,06,09,12,15,30, 75\r\n6,03,06,09,12,15,33, 78\r\n");

    const QString csv = dir.filePath(QStringLiteral("tickets.csv"));
    ASSERT_EQ(RunWnova(exportTo(csv, {QStringLiteral("--csv")})).exitCode, 0);
    // 51 characters cover the 28 of the header, the 21 of the first row and the start of the
    // second, line ends included.
    EXPECT_EQ(written(csv).left(51).toStdString(), "Line,B1,B2,B3,B4,B5,B6,Sum\r\n1,3,6,9,12,15,18,63\r\n2,");
    // The stored rules of a CSV export give CSV too.
    ASSERT_EQ(RunWnova(exportTo(csv, {QStringLiteral("--rules"), QStringLiteral("[Csv,Sums],Dash,80,0,60")}))
                  .exitCode,
              0);
    // Csv overrides the Dash separator, and without LineNumbers the Line column is gone.
    EXPECT_EQ(written(csv).left(40).toStdString(), "B1,B2,B3,B4,B5,B6,Sum\r\n3,6,9,12,15,18,63");
}

TEST_F(CliExport, DefaultRulesGiveTheTextOfTheExportCommand)
{
    const QString out = dir.filePath(QStringLiteral("Export_Of_6.txt"));
    const tWnovaRun run = RunWnova(exportTo(out, {}));
    ASSERT_EQ(run.exitCode, 0) << run.errText();

    const std::unique_ptr<tWheel> wheel = WheelOfCode(dir.path(), FullCodeOfKey(kKey, 0));
    tNumbersList list{};
    // Element 0 holds the count, the numbers follow from 1.
    list[0] = 12;
    for (int i = 1; i <= 12; ++i)
        list[i] = uint8_t(3 * i);
    wheel->SetNumbers(list);
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_EQ(written(out), ExportWheelBytes(*wheel, tExportRules{}, today));
    EXPECT_TRUE(written(out).startsWith(wheel->WheelName().toLatin1()));
}

TEST_F(CliExport, UnwritableFileFailsWithTheSystemsReason)
{
    // The folder "missing" does not exist and the command does not create it, so the file cannot
    // be opened.
    const tWnovaRun run = RunWnova(exportTo(dir.filePath(QStringLiteral("missing/tickets.txt")), {}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errText().find("cannot write"), std::string::npos) << run.errText();
}

} // namespace
