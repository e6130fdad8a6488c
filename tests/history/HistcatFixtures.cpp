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
        main.erase(std::unique(main.begin(), main.end()), main.end());
        for (int k = 1; int(main.size()) < d.mainCount; ++k)
            if (std::find(main.begin(), main.end(), k) == main.end())
                main.push_back(k);
        d.drawings.push_back({date, main, {}, 0});
        date = AddDaysToPackedDate(date, 7);
    }
    return d;
}

QString WriteHistory(const QString& path, const tZvhDescription& d, const QDateTime& stamp)
{
    WriteZvh(d, path);
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.setFileTime(stamp, QFileDevice::FileModificationTime);
    return path;
}
