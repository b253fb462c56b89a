#pragma once

#include <cstdint>
#include <vector>

// Builds a WAD2 file of miptex lumps, each named as its miptex header names it, in the order
// added.
class TWad2Writer {
public:
    // MipTex: a miptex of its own, header first, as MipTexBytes gives it.
    void Add(std::vector<uint8_t> MipTex);
    std::vector<uint8_t> Bytes() const;

private:
    std::vector<std::vector<uint8_t>> Lumps;
};
