/*
 * Locates the texture lump in a fifteen-lump header by position alone; the kind's name serves only
 * as a label.
 */
#include "bsp/FifteenLumpReader.h"

#include "core/LittleEndian.h"

#include <utility>

namespace {

constexpr int32_t LumpCount = 15;
constexpr int32_t TexturesLump = 2;

} // namespace

TFifteenLumpReader::TFifteenLumpReader(std::string KindName) : Name(std::move(KindName)) {}

std::string TFifteenLumpReader::FormatName() const { return Name; }

int32_t TFifteenLumpReader::HeaderSize() const { return 4 + 8 * LumpCount; }

TMapReader::TLumpEntry TFifteenLumpReader::TextureLumpEntry(const uint8_t* Image) const {
    // Lump 2's offset is at byte 20 and its size at byte 24. Nothing is checked here, so Image
    // must hold the whole header.
    const uint8_t* Entry = Image + 4 + 8 * TexturesLump;
    return {readInt32LE(Entry), readInt32LE(Entry + 4)};
}
