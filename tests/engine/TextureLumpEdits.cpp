/*
 * Patches single fields of the texture lump in the map's bytes, each found through the lump offset
 * in the header; no lump moves.
 */
#include "tests/engine/TextureLumpEdits.h"

#include <algorithm>

namespace {

size_t lumpStart(const Bytes& Map) { return static_cast<size_t>(GetInt32(Map, LumpOffsetField(MipTexsLump))); }

// The lump starts with the 32-bit count, then one 32-bit offset per slot: slot 2's field lies 4 +
// 8 = 12 bytes in.
size_t offsetField(const Bytes& Map, int Slot) { return lumpStart(Map) + 4 + 4 * static_cast<size_t>(Slot); }

// Needs an embedded slot: after LeaveOutTexture the offset -1 would give the byte before the lump.
size_t headerOf(const Bytes& Map, int Slot) {
    return lumpStart(Map) + static_cast<size_t>(GetInt32(Map, offsetField(Map, Slot)));
}

} // namespace

void RenameTexture(Bytes& Map, int Slot, const std::string& Name) {
    const size_t Header = headerOf(Map, Slot);
    std::fill_n(Map.begin() + static_cast<ptrdiff_t>(Header), 16, 0);
    std::copy_n(Name.begin(), std::min<size_t>(Name.size(), 16), Map.begin() + static_cast<ptrdiff_t>(Header));
}

void ResizeTexture(Bytes& Map, int Slot, int32_t Width, int32_t Height) {
    const size_t Header = headerOf(Map, Slot);
    PutInt32(Map, Header + 16, Width);
    PutInt32(Map, Header + 20, Height);
    if (Width <= 0 || Height <= 0)
        return;
    // The texels follow the 40-byte header, largest sub-mip first: 64 x 64 gives the offsets 40,
    // 4136, 5160 and 5416.
    int32_t Offset = 40;
    for (int SubMip = 0; SubMip < 4; ++SubMip) {
        PutInt32(Map, Header + 24 + 4 * static_cast<size_t>(SubMip), Offset);
        Offset += (Width >> SubMip) * (Height >> SubMip);
    }
}

void LeaveOutTexture(Bytes& Map, int Slot) { PutInt32(Map, offsetField(Map, Slot), -1); }

void SetTextureCount(Bytes& Map, int32_t Count) { PutInt32(Map, lumpStart(Map), Count); }

void EmptyTextureLump(Bytes& Map) { PutInt32(Map, LumpSizeField(MipTexsLump), 0); }
