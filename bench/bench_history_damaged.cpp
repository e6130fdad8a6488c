// Opening damaged and hostile histories: every open must take time and memory
// in proportion to the file's size on disk, whatever the header claims. A run
// fails (SkipWithError) when the drawings in memory exceed 32 bytes per byte
// of file, or an open takes longer on average than 1 ms plus 500 ns per byte
// of file (wall clock, on a shared machine).
#include "history/uZvh.h"
#include "history/uZvhLayout.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace ZvhLayout;

constexpr double kMaxBytesPerFileByte = 32;
constexpr double kMaxNanosecondsPerByte = 500;
constexpr double kFixedNanoseconds = 1e6;

struct tClaim
{
    const char* name;
    int main, bonus, compression, highest;
    bool sizeBeyondFile;
};

const tClaim kClaims[] = {
    {"bitmap without a range table", 6, 0, kCompressionBitmap | 1, 0, false},
    {"bitmap of one number with many bonus positions", 1, 255, kCompressionBitmap | 1, 1, false},
    {"bitmap of one number without date steps", 1, 0, kCompressionBitmap, 1, false},
    {"one-bit packed fields", 1, 0, 1, 1, false},
    {"data size beyond the file", 6, 0, 6, 49, true},
};

// A header claiming 2^31 - 1 drawings, then dataBytes bytes all set.
QByteArray damaged(const tClaim& claim, int dataBytes)
{
    QByteArray bytes(kHeaderSize, '\0');
    std::copy(kMagic, kMagic + 3, bytes.begin());
    bytes[kFormatByte] = char(kKindAqd);
    qToLittleEndian(quint32(0x7FFFFFFF), bytes.data() + kDrawingCount);
    bytes[kMainCount] = char(claim.main);
    bytes[kBonusCount] = char(claim.bonus);
    if (claim.highest > 0) {
        bytes[kRangeCount] = 1;
        bytes[kRangeEntries + 2] = char(claim.highest);
    }
    const quint32 size = claim.sizeBeyondFile ? 0xFFFFFF : quint32(dataBytes);
    qToLittleEndian(quint16(size & 0xFFFF), bytes.data() + kDataSize);
    bytes[kDataSizeHigh] = char(size >> 16);
    bytes[kCompression] = char(claim.compression);
    return bytes + QByteArray(dataBytes, char(0xFF));
}

void BM_OpenDamaged(benchmark::State& state)
{
    const tClaim& claim = kClaims[state.range(0)];
    const int dataBytes = int(state.range(1));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.aqd"));
    const QByteArray bytes = damaged(claim, dataBytes);
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    state.SetLabel(claim.name);
    double total = 0;
    double inMemory = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tZvh zvh;
        benchmark::DoNotOptimize(zvh.Open(path));
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        inMemory = double(zvh.DrawingCount()) * zvh.RecordSize();
    }
    const double average = total / double(state.iterations());
    const double fileBytes = double(bytes.size());
    state.counters["memory_per_file_byte"] = inMemory / fileBytes;
    state.counters["ns_per_file_byte"] = average / fileBytes;
    if (inMemory > kMaxBytesPerFileByte * fileBytes)
        state.SkipWithError("more drawings in memory than the file can hold");
    if (average > kFixedNanoseconds + kMaxNanosecondsPerByte * fileBytes)
        state.SkipWithError("an open took longer than the file's size allows");
}

void damagedArguments(benchmark::internal::Benchmark* b)
{
    for (int claim = 0; claim < int(std::size(kClaims)); ++claim)
        for (int dataBytes : {44, 4 << 20})
            b->Args({claim, dataBytes});
}

} // namespace

BENCHMARK(BM_OpenDamaged)->Apply(damagedArguments)->Unit(benchmark::kMicrosecond);
