/*
 * Builds the sample lotteries, history files and log access that the history tests share. A
 * description made by Lottery, or by GrowingLottery on top of it, goes to WriteHistory, which puts
 * it on disk with a chosen time. The numbers come from the drawing's index alone, so each run
 * gives the same data.
 */
#include "HistcatFixtures.h"

#include "history/uPackedDate.h"
#include "storage/uLog.h"
#include "uTestFiles.h"

#include <QDateTime>
#include <QFile>

void tPlacesTest::startLog()
{
    StartLogging(path(QStringLiteral("histcat.ini")), true);
}

QString tPlacesTest::logged() const
{
    return QString::fromUtf8(ReadTestFile(path(QStringLiteral("histcat.log"))));
}

void tPlacesTest::TearDown()
{
    ResetLogging();
}

tZvhDescription Lottery(const QString& title, int pick, int highest, int count, int mainCount)
{
    tZvhDescription d;
    d.lotteryName = title;
    d.pickSize = pick;
    d.mainCount = mainCount < 0 ? pick : mainCount;
    d.ranges = {{PackDate(QDate(2000, 1, 1)), highest, 0}};
    quint16 date = PackDate(QDate(2023, 1, 2));
    for (int i = 0; i < count; ++i) {
        std::vector<int> main;
        for (int p = 0; p < d.mainCount; ++p)
            main.push_back(1 + (i + p * 3) % highest);
        std::sort(main.begin(), main.end());
        // Steps of 3 can meet again: 4 of 9 gives 1, 4, 7, 1. The repeat is dropped and the
        // smallest unused number appended, giving 1, 4, 7, 2. Rows may thus end unsorted, and
        // mainCount must not exceed highest.
        main.erase(std::unique(main.begin(), main.end()), main.end());
        for (int k = 1; int(main.size()) < d.mainCount; ++k)
            if (std::find(main.begin(), main.end(), k) == main.end())
                main.push_back(k);
        d.drawings.push_back({date, main, {}, 0});
        date = AddDaysToPackedDate(date, 7);
    }
    return d;
}

tZvhDescription GrowingLottery(int count, int bonus, bool separate)
{
    tZvhDescription d = Lottery(QStringLiteral("Test Lotto"), 6, 40, count);
    d.bonusCount = bonus;
    d.separatePool = separate;
    // The second range starts at drawing 601 (index 600), or at the last drawing of a shorter
    // history. count must be at least 1.
    d.ranges = {{PackDate(QDate(2000, 1, 1)), 40, separate ? 20 : 0},
                {d.drawings[std::min(count, 601) - 1].date, 45, separate ? 26 : 0}};
    for (auto& drawing : d.drawings)
        for (int b = 0; b < bonus; ++b)
            drawing.bonus.push_back(separate ? 1 + b : 41 + b);
    return d;
}

QString WriteHistory(const QString& path, const tZvhDescription& d, const QDateTime& stamp)
{
    WriteZvh(d, path);
    QFile file(path);
    // The file must be open for its time to be set, and ReadWrite keeps the content just written.
    file.open(QIODevice::ReadWrite);
    file.setFileTime(stamp, QFileDevice::FileModificationTime);
    return path;
}
