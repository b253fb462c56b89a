#pragma once

#include "bsp/BspMemLocation.h"
#include "bsp/MapReader.h"
#include "bsp/MapTextures.h"
#include "bsp/TextureFinding.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// How many faces of a map use each slot of its texture directory, and what in the lumps that say
// so makes the engine refuse the map.
//
// Lump 6 holds the texinfos, 40-byte records, each naming a texture slot by an int32 at byte 32
// (an index into the directory, not an offset); lump 7 the faces, each naming a texinfo where the
// kind's TFaceLayout says. Each face of the faces lump is counted once: the faces of brush
// entities are in it too, and the leaves, which list faces again, are not read. A version-29
// face's 16-bit texinfo index is read unsigned (0 to 65535), as engines that take maps of more
// than 32,767 texinfos read it; the original engine reads it signed, which differs only from
// 32,768 on, where it would index before its table, so no map it loads is counted otherwise.
//
// Errors, each about the whole map: a texinfo or faces lump that lies outside the file (nothing is
// counted then), or whose length is not a whole number of records (the whole records are
// counted); faces whose texinfo lies outside the texinfo lump; texinfos whose slot lies outside
// the directory ("miptex >= numtextures"), unless the map has no texture lump at all, which the
// engine draws with a stand-in texture.
class TFaceCounts {
public:
    // For the map in Image, whose textures Map found. Reads nothing outside the two lumps, and
    // raises nothing: what is wrong becomes a finding.
    TFaceCounts(TBspMemLocation Image, const TMapTextures& Map);

    // False for a kind whose faces' layout is not known (version 23) and for a map whose texinfo
    // or faces lump lies outside the file.
    bool Known() const { return CountsKnown; }
    // Per slot of the directory, the faces whose texinfo names it; all 0 when not Known. Slots of
    // -1 have faces too; frames of an animation after its first, "skip" and "clip" usually none.
    const std::vector<size_t>& PerSlot() const { return Counts; }
    const std::vector<TTextureFinding>& Findings() const { return Found; }

private:
    // The whole records of a lump that lies inside the map.
    struct TRecords {
        const uint8_t* First = nullptr;
        int32_t Count = 0;
        int32_t Bytes = 0; // each record's size
    };
    static constexpr size_t NoSlot = std::numeric_limits<size_t>::max();

    std::optional<TRecords> RecordsOf(TBspMemLocation Image, const TMapReader& Reader, int32_t Lump,
                                      const std::string& LumpName, int32_t RecordBytes);
    std::vector<size_t> SlotsOfTexinfos(const TRecords& Texinfos, const TTextureLump& Lump);
    void CountFaces(const TRecords& Faces, const TFaceLayout& Layout, const std::vector<size_t>& SlotOfTexinfo);
    void AddError(std::string Text);

    bool CountsKnown = false;
    std::vector<size_t> Counts;
    std::vector<TTextureFinding> Found;
};
