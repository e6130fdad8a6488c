// Opens the catalogue of a folder of two small libraries with arbitrary bytes
// as its "wnova.cdx" (held in memory): whatever the file holds, the catalogue that comes out is
// consistent, serves only the wheels it names, and reads back the same.
#include "engine/uCIndex.h"
#include "engine/uCombi.h"
#include "uCatalogueFixtures.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

tLibWheel firstWheel(int pick, int m, int n, int numbers, int count)
{
    return FirstWheel(PackKey(pick, 0, count, numbers, n, m));
}

// The folder with "a.wln" and "b.wln"; "b.wln" shares one key with "a.wln".
bool writeLibraries(const QTemporaryDir& dir)
{
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    WriteCatalogueLibrary(
        dir.filePath(QStringLiteral("a.wln")),
        {firstWheel(6, 4, 5, 12, 30), firstWheel(5, 3, 4, 10, 12), firstWheel(6, 3, 6, 9, 8)}, 224);
    WriteCatalogueLibrary(dir.filePath(QStringLiteral("b.wln")),
                          {firstWheel(6, 4, 5, 12, 25), firstWheel(6, 3, 6, 9, 8), firstWheel(4, 3, 4, 8, 9)},
                          216);
    return true;
}

const QTemporaryDir& folder()
{
    static const QTemporaryDir dir;
    static const bool written = writeLibraries(dir);
    (void)written;
    return dir;
}

// The stamps of both libraries as they are, so that a catalogue naming them
// is taken when its bytes read.
QByteArray stampsOf(const QTemporaryDir& dir)
{
    QByteArray stamps;
    for (const QString& name : {QStringLiteral("a.wln"), QStringLiteral("b.wln")})
        stamps += LibraryStampLine(name, dir.filePath(name));
    return stamps;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

std::vector<uint32_t> checkedKeys(tCdxFile& cdx)
{
    const QStringList known = {QStringLiteral("a.wln"), QStringLiteral("b.wln")};
    check(cdx.LibraryCount() >= 1 && cdx.LibraryCount() <= 2);
    for (const QString& name : cdx.LibraryNames())
        check(known.contains(name));
    std::vector<uint32_t> keys;
    for (const tCdx& entry : cdx.Entries()) {
        check(keys.empty() || entry.key > keys.back());
        check(entry.library < cdx.LibraryCount() && entry.wheel >= 1);
        const std::unique_ptr<tWheel> wheel = cdx.FetchWheel(entry.key);
        check(wheel ? wheel->Key() == entry.key : !cdx.ErrorText().isEmpty());
        keys.push_back(entry.key);
    }
    int listed = 0;
    for (int pick = kCdxLowestPick; pick <= kCdxHighestPick; ++pick)
        listed += cdx.CountByNumbers(pick, 0);
    check(listed <= cdx.EntryCount());
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QTemporaryDir& dir = folder();
    static const QByteArray stamps = stampsOf(dir);
    tCdxImage image{QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), stamps};
    std::vector<uint32_t> keys;
    {
        tCdxFile cdx(dir.path(), image);
        keys = checkedKeys(cdx);
    }
    tCdxFile again(dir.path(), image);
    check(again.LoadError().isEmpty());
    check(checkedKeys(again) == keys);
    return 0;
}
