// The catalogue cache: any bytes as the cache (held in memory) give a
// catalogue of the files that are there, each with one entry of its own, and
// the cache written afterwards reads back as that catalogue.
#include "history/uPackedDate.h"
#include "history/uSharedPlaces.h"
#include "history/uStateAbbrev.h"
#include "history/uZvhList2.h"
#include "uZvhWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

void writeHistory(const QString& path, const QString& title, int pick, int highest)
{
    tZvhDescription d;
    d.lotteryName = title;
    d.pickSize = pick;
    d.mainCount = pick;
    d.ranges = {{PackDate(QDate(2000, 1, 1)), highest, 0}};
    for (int i = 0; i < 10; ++i) {
        std::vector<int> main;
        for (int p = 1; p <= pick; ++p)
            main.push_back(p + i);
        d.drawings.push_back({PackDate(QDate(2023, 1, 2).addDays(7 * i)), main, {}, 0});
    }
    WriteZvh(d, path);
    QFile file(path);
    require(file.open(QIODevice::ReadWrite));
    // The seed corpus holds caches made for this stamp.
    require(file.setFileTime(QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC),
                             QFileDevice::FileModificationTime));
}

// A history folder with one plain lottery and one with a partner state.
struct tFolder
{
    tFolder()
    {
        require(dir.isValid());
        const QString docs = dir.filePath(QStringLiteral("docs/"));
        require(QDir().mkpath(docs + QStringLiteral("zentavo")));
        writeFile(docs + QStringLiteral("zentavo/abbrev.dat"),
                  "NY=New York\r\nPB=Multi-State Powerball;NY\r\n");
        abbrev =
            std::make_unique<tStateAbbrev>(tSharedPlaces{dir.filePath(QStringLiteral("bin/fuzz")), docs});
        folder = dir.filePath(QStringLiteral("qd/"));
        require(QDir().mkpath(folder));
        writeHistory(folder + QStringLiteral("ny0659.zvh"), QStringLiteral("NY Lotto"), 6, 59);
        writeHistory(folder + QStringLiteral("pb0569.zvh"), QStringLiteral("Powerball"), 5, 69);
    }

    QTemporaryDir dir;
    std::unique_ptr<tStateAbbrev> abbrev;
    QString folder;
};

void requireRoundTrip(const QByteArray& bytes)
{
    const auto entries = DecodeZvhListCache(bytes);
    if (!entries)
        return;
    const QByteArray encoded = EncodeZvhListCache(*entries);
    require(encoded.size() ==
            TZvhList2::kCacheHeaderSize + qsizetype(entries->size()) * TZvhList2::kEntrySize);
    require(DecodeZvhListCache(encoded) == entries);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static tFolder folder;
    QByteArray cache(reinterpret_cast<const char*>(data), qsizetype(size));
    requireRoundTrip(cache);
    std::vector<tZvhListEntry> listed;
    {
        const TZvhList2 list(folder.folder, *folder.abbrev, QStringLiteral(".zvh"), cache);
        // A cached entry may mark ny0659 discontinued; pb0569 sorts after the dead files.
        require(list.Find(QStringLiteral("pb0569")) >= 0);
        int own = 0;
        for (int i = 0; i < list.Count(); ++i) {
            const QString& name = list.Entry(i).name;
            require(name == QLatin1String("ny0659") || name == QLatin1String("pb0569"));
            own += list.Entry(i).kind != tZvhListEntry::ekPartnerCopy;
            listed.push_back(list.Entry(i));
        }
        require(own == 1 + (list.Find(QStringLiteral("ny0659")) >= 0));
    }
    const auto written = DecodeZvhListCache(cache);
    require(written && *written == listed);
    return 0;
}
