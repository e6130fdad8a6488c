/*
 * Decodes little-endian integers from raw bytes and computes two different checksums, one through
 * a table built at compile time, the other bit by bit.
 */
#include "qelutils/uBytes.h"

#include <QtEndian>

#include <array>

namespace {

constexpr std::array<uint32_t, 256> crc32Table()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // Eight shift steps fold one index value in advance, so Crc32 needs a single lookup per
        // byte.
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrc32Table = crc32Table();

} // namespace

uint16_t Le16At(const void* bytes)
{
    return qFromLittleEndian<quint16>(bytes);
}

uint32_t Le32At(const void* bytes)
{
    return qFromLittleEndian<quint32>(bytes);
}

uint32_t Crc32(std::span<const uint8_t> data)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t byte : data)
        crc = kCrc32Table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

uint16_t Crc16(std::span<const uint8_t> data)
{
    // Empty input gives 0; the single byte 0x80 has only its last-read bit set and gives 0x1021.
    uint16_t crc = 0;
    for (uint8_t byte : data) {
        for (int i = 0; i < 8; ++i) {
            const bool out = (crc & 0x8000) != 0;
            crc = static_cast<uint16_t>(crc << 1);
            if (out != (((byte >> i) & 1) != 0))
                crc ^= 0x1021;
        }
    }
    return crc;
}
