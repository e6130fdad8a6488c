// Every real draw history imports as downloaded, with the range table found
// from the numbers, and reads back as the CSV has it.
#include "history/uPackedDate.h"
#include "history/uZvh.h"
#include "uCsvImport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// One row of the test table. The counts and flags go into the import options; ranges, changes and
// notes are what the import is expected to give back for that file.
struct tRealFile
{
    const char* csv;
    int main, bonus;
    // Both ny-numbers flags go together in this table: its digits run from 0 to 9, so 0 is a real
    // number there.
    bool separate, fromZero, digits;
    const char* ranges;         // the table found from the numbers
    // Holds one entry fewer than the range table, because the first range starts with the history
    // itself and needs no change.
    std::vector<QDate> changes; // the true first drawings of the later pools
    QStringList notes = {};
};

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(WNOVA_SOURCE_DIR "/tests/fixtures/history/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The CSV's own rows, read without the importer: date, main numbers, bonus numbers.
std::vector<std::vector<QString>> plainRows(const QByteArray& csv)
{
    // mid(1) drops the header line, and trimmed() removes a carriage return that split('\n')
    // leaves behind. fields.value(2) gives an empty string when a row has no third field, while
    // fields[0] and fields[1] must exist.
    std::vector<std::vector<QString>> rows;
    for (const QByteArray& line : csv.split('\n').mid(1))
        if (!line.trimmed().isEmpty()) {
            const QList<QByteArray> fields = line.trimmed().split(',');
            rows.push_back({QString::fromLatin1(fields[0]), QString::fromLatin1(fields[1]),
                            QString::fromLatin1(fields.value(2))});
        }
    return rows;
}

// Joins count numbers of a record, beginning at place from, in the CSV's own form. The numbers
// start at byte 3 of the record, main numbers first and bonus numbers after them. A stored 0 marks
// an empty place and is skipped, so the test happens on the raw byte, before NumberOf turns it
// into the number to show.
QString shown(const tZvh& zvh, const quint8* record, int from, int count)
{
    QStringList numbers;
    for (int p = from; p < from + count; ++p)
        if (record[3 + p] != 0)
            numbers << QString::number(zvh.NumberOf(record[3 + p]));
    return numbers.join(' ');
}

} // namespace

TEST(RealImports, EveryRealCsvImportsAndReadsBackEqual)
{
    const tRealFile files[] = {
        {"uk-lotto.csv",
         6,
         1,
         false,
         false,
         false,
         "1994-11-19:49:49,2015-10-10:59:59",
         {QDate(2015, 10, 10)}},
        {"us-powerball.csv",
         5,
         1,
         true,
         false,
         false,
         "1997-11-01:49:42,2002-10-12:53:42,2005-09-07:55:42,2009-01-10:59:39,2012-02-01:59:35,2015-10-10:69:"
         "26",
         {QDate(2002, 10, 9), QDate(2005, 8, 31), QDate(2009, 1, 7), QDate(2012, 1, 18), QDate(2015, 10, 7)},
         {"the pool shrank to main numbers up to 59, bonus up to 35 somewhere from 2011-12-10 to 2012-02-01; "
          "put "
          "at 2012-02-01: if you know the date, give it with --range"}},
        {"euromillions.csv",
         5,
         2,
         true,
         false,
         false,
         "2004-02-13:50:9,2011-05-20:50:11,2016-09-27:50:12",
         {QDate(2011, 5, 10), QDate(2016, 9, 27)}},
        {"hu-keno.csv", 20, 0, false, false, false, "1998-10-19:80:0", {}},
        {"ny-numbers-evening.csv", 3, 0, false, true, true, "1980-09-02:9:0", {}},
        {"ca-fantasy5.csv", 5, 0, false, false, false, "1992-02-04:39:0", {}},
    };
    for (const tRealFile& f : files) {
        tImportOptions options;
        options.lotteryName = QString::fromLatin1(f.csv);
        // The pick size is held within 3 to 10, so the 20 main numbers of hu-keno give 10; the
        // other files keep their main count.
        options.pickSize = std::clamp(f.main, 3, 10);
        options.mainCount = f.main;
        options.bonusCount = f.bonus;
        options.separatePool = f.separate;
        options.fromZero = f.fromZero;
        options.digits = f.digits;
        const QByteArray csv = fixture(f.csv);
        tImportNotes notes;
        const tZvhDescription d = ImportCsv(csv, options, {}, &notes);
        EXPECT_EQ(notes, f.notes) << f.csv;
        EXPECT_EQ(RangeTableText(d.ranges), QString::fromLatin1(f.ranges)) << f.csv;
        // Must stop the test on a mismatch, since the loop below reads d.ranges[j + 1] for every
        // change.
        ASSERT_EQ(d.ranges.size(), f.changes.size() + 1) << f.csv;
        // The numbers prove a new pool only once one of them needs it, so a found start may be
        // late but not early. For us-powerball the pool changed on 2002-10-09 and the table says
        // 2002-10-12.
        for (std::size_t j = 0; j < f.changes.size(); ++j)
            EXPECT_GE(UnpackDate(d.ranges[j + 1].from), f.changes[j]) << f.csv << ": never before the change";

        tZvh zvh;
        ASSERT_TRUE(zvh.OpenData(EncodeZvh(d, true), QStringLiteral("real.aqd"))) << f.csv;
        const std::vector<std::vector<QString>> rows = plainRows(csv);
        ASSERT_EQ(zvh.DrawingCount(), int(rows.size())) << f.csv;
        // Drawings count from 1 and rows from 0. An ASSERT that fails here ends the whole test, so
        // the files after it are not checked.
        for (int i = 1; i <= zvh.DrawingCount(); ++i) {
            const std::vector<QString>& row = rows[std::size_t(i - 1)];
            const quint8* record = zvh.Drawing(i);
            ASSERT_EQ(zvh.Date(i).toString(Qt::ISODate), row[0]) << f.csv << " drawing " << i;
            ASSERT_EQ(shown(zvh, record, 0, f.main), row[1]) << f.csv << " drawing " << i;
            // The bonus numbers follow the main ones, so they start at place f.main; for
            // euromillions these are places 5 and 6, bytes 8 and 9 of the record.
            ASSERT_EQ(shown(zvh, record, f.main, f.bonus), row[2]) << f.csv << " drawing " << i;
        }
    }
}
