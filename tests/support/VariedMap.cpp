/*
 * Builds a map in memory from a list of texture descriptions and then rewrites some directory
 * slots, so that the image shows a left-out slot and two slots on one miptex. Thirteen textures
 * with telling names and shapes come first, and numbered walls fill the list up to the count asked
 * for. Each change to the image is matched in TextureOffsets or Textures, which tests compare with
 * what the window shows.
 */
#include "tests/support/VariedMap.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

constexpr uint8_t FirstFullBright = 224;
constexpr uint8_t FireRampLength = 16;

// Lava as the game draws it: every texel lit by itself, in the full-bright rows.
uint8_t FullBrightPixel(int SubMip, size_t Index) {
    // 5 and 32 have no common factor, so 32 texels in a row take each value from 224 to 255 once.
    // Texel 7 of sub-mip 1 gives 224 + 36 % 32 = 228.
    return static_cast<uint8_t>(FirstFullBright + (Index * 5 + static_cast<size_t>(SubMip)) % 32);
}

// Flames: the fire ramp at the start of the full-bright rows, over a dark ground.
uint8_t FirePixel(int SubMip, size_t Index) {
    if (Index % 3 == 0)
        return static_cast<uint8_t>(16 + Index % 8);
    return static_cast<uint8_t>(FirstFullBright + (Index + static_cast<size_t>(SubMip)) % FireRampLength);
}

// A wall with a few glowing texels, as a light fitting on it.
uint8_t LitWallPixel(int SubMip, size_t Index) {
    // 17 is 1 modulo 16, so the glowing texels step through the last row: texel 0 is 240, texel 17
    // is 241, texel 34 is 242.
    return Index % 17 == 0 ? static_cast<uint8_t>(240 + Index % 16) : PatternPixel(SubMip, Index);
}

std::vector<TestTexture> namedTextures() {
    return {
        {"clip", 64, 64},
        {"sky4", 256, 128},
        {"*lava1", 64, 64, FullBrightPixel},
        {"+0button", 32, 32, LitWallPixel},
        {"+1button", 32, 32, LitWallPixel},
        {"+abutton", 32, 32},
        {"{grate", 64, 32},
        {"sixteen_letters_", 16, 16},
        {"tall", 32, 64},
        {"odd56", 56, 56},
        {"fire", 128, 128, FirePixel},
        {"narrow", 16, 48},
        {"BRICK48", 48, 80},
    };
}

std::vector<TestTexture> buildTextures(size_t Count) {
    constexpr std::array<std::array<int32_t, 2>, 8> Sizes = {
        {{16, 16}, {32, 32}, {64, 64}, {24, 40}, {128, 64}, {64, 112}, {16, 64}, {40, 24}}};
    std::vector<TestTexture> Textures = namedTextures();
    // Index goes on from the 13 named textures, so the first one made here is wall_13, with size
    // 13 % 8 = 5 of the table, 64 x 112.
    for (size_t Index = Textures.size(); Index < Count; ++Index) {
        const auto& [W, H] = Sizes[Index % Sizes.size()];
        Textures.push_back({"wall_" + std::to_string(Index), W, H, Index % 5 == 0 ? LitWallPixel : nullptr});
    }
    return Textures;
}

} // namespace

TVariedMap BuildVariedMap(size_t TextureCount, bool LeaveOneOut) {
    // With 16 textures the shared slot, 14, still lies before the last slot, 15. With 15 they
    // would be the same slot, and the sharing would overwrite the -1 put there.
    if (TextureCount < 16)
        throw std::invalid_argument("a varied map needs at least 16 textures");
    // The list is built twice with the same result: once for the lump, once to describe it.
    // SharedSlot is 13 + 1 = 14, so it pairs with wall_13.
    TVariedMap Varied{BuildMap(buildTextures(TextureCount)), buildTextures(TextureCount),
                      LeaveOneOut ? TextureCount / 2 : TextureCount, namedTextures().size() + 1};
    BuiltMap& Map = Varied.Map;
    if (LeaveOneOut) {
        const size_t Last = TextureCount - 1;
        // The image gets the file's order and TextureOffsets the window's. With 40 textures, slot
        // 20 of the file holds texture 39's offset and slot 39 holds -1, while TextureOffsets has
        // -1 at 20 and keeps its entry 39.
        PutInt32(Map.Image, Map.SlotFieldAt(Varied.UnembeddedSlot), Map.TextureOffsets[Last]);
        PutInt32(Map.Image, Map.SlotFieldAt(Last), -1);
        Map.TextureOffsets[Varied.UnembeddedSlot] = -1;
    }
    const size_t Shared = Varied.SharedSlot;
    PutInt32(Map.Image, Map.SlotFieldAt(Shared), Map.TextureOffsets[Shared - 1]);
    Map.TextureOffsets[Shared] = Map.TextureOffsets[Shared - 1];
    Varied.Textures[Shared] = Varied.Textures[Shared - 1];
    return Varied;
}

BuiltMap BuildOneTextureMap(const TestTexture& Texture) { return BuildMap({Texture}); }
