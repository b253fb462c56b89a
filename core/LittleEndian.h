#pragma once

#include <cstdint>

// Map and MIP files store every number as a little-endian signed 32-bit integer; BMP and TGA files
// store unsigned 16- and 32-bit fields as well.

inline uint32_t readUInt16LE(const uint8_t* Source) { return uint32_t{Source[0]} | uint32_t{Source[1]} << 8; }

inline uint32_t readUInt32LE(const uint8_t* Source) { return readUInt16LE(Source) | readUInt16LE(Source + 2) << 16; }

inline int32_t readInt32LE(const uint8_t* Source) { return static_cast<int32_t>(readUInt32LE(Source)); }

inline void writeInt32LE(uint8_t* Target, int32_t Value) {
    const auto Bits = static_cast<uint32_t>(Value);
    Target[0] = static_cast<uint8_t>(Bits);
    Target[1] = static_cast<uint8_t>(Bits >> 8);
    Target[2] = static_cast<uint8_t>(Bits >> 16);
    Target[3] = static_cast<uint8_t>(Bits >> 24);
}
