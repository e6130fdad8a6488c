#pragma once

// Byte offsets of the 256-byte history file header (little-endian fields).
namespace ZvhLayout {

constexpr int kHeaderSize = 256;
constexpr char kMagic[] = "ZVH";
constexpr int kFormatByte = 3;
constexpr int kDrawingCount = 4;
constexpr int kBaseDate = 8;
constexpr int kReferenceDate = 10;
constexpr int kLotteryName = 12;
constexpr int kLotteryNameMax = 29;
constexpr int kFlags = 42;
constexpr int kPickSize = 43;
constexpr int kMainCount = 44;
constexpr int kBonusCount = 45;
constexpr int kRangeCount = 46;
constexpr int kRangeEntries = 47;
constexpr int kRangeEntrySize = 3;
constexpr int kMaxRanges = 10;
constexpr int kDefaultStart = 77;
constexpr int kRangeBonus = 106;
constexpr int kBonusName = 204;
constexpr int kBonusNameMax = 30;
constexpr int kSecondFlags = 235;
constexpr int kDataSizeHigh = 236;
constexpr int kSecondSizeHigh = 237;
constexpr int kWeights = 243;
constexpr int kWeightCount = 8;
constexpr int kDataSize = 251;
constexpr int kSecondSize = 253;
constexpr int kCompression = 255;

constexpr int kFlagFromZero = 0x10;
constexpr int kFlagSeparatePool = 0x40;
constexpr int kSecondFlagDiscontinued = 0x02;

constexpr int kCompressionBits = 0x0F;
constexpr int kCompressionBitmap = 0x40;
constexpr int kCompressionExtra = 0x80;

// Byte 3 in memory: the kind of file.
constexpr int kKindZvh = 2;
constexpr int kKindAqd = 3;
constexpr int kFormatLow15Bits = 2;

// A drawing record: packed date, extra value, then the numbers.
constexpr int kRecordNumbers = 3;

} // namespace ZvhLayout
