#pragma once

#include <cstdint>
#include <span>

// Reading the binary files: little-endian integers and the two checksums.

// The little-endian 16-bit (32-bit) value stored at bytes.
uint16_t Le16At(const void* bytes);
uint32_t Le32At(const void* bytes);

// The reflected CRC-32 of zlib (polynomial 0xEDB88320, all ones in and out).
uint32_t Crc32(std::span<const uint8_t> data);
// A 16-bit register from 0; each data bit, lowest first, is compared with the
// bit shifted out at the top, and a difference adds 0x1021. No final step.
uint16_t Crc16(std::span<const uint8_t> data);
