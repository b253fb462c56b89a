#pragma once

#include <cstdint>
#include <vector>

// Builds a WAD2 file of miptex lumps, each named as its miptex header names it, in the order
// added; or a WAD3 file, whose miptexes carry palettes of their own.
class TWad2Writer {
public:
    explicit TWad2Writer(bool WithPalettes = false) : Palettes(WithPalettes) {}

    // MipTex: a miptex of its own, header first, as MipTexBytes gives it (with its palette for a
    // WAD3 file).
    void Add(std::vector<uint8_t> MipTex);
    std::vector<uint8_t> Bytes() const;

private:
    bool Palettes;
    std::vector<std::vector<uint8_t>> Lumps;
};
