#pragma once

#include "bsp/FaceCounts.h"
#include "bsp/MapTextures.h"
#include "bsp/TextureFinding.h"
#include "bsp/TexturePalette.h"
#include "core/MappedFile.h"
#include "imaging/TexturePalettes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A map looked over for list and check: mapped, not read, and its textures' texels surveyed on
// several threads, each touching the pages it needs. The findings of every check come in one list.
class TMapSurvey {
public:
    // Raises what opening the file or finding its textures raises. Textures without a palette of
    // their own are in MapPalette.
    TMapSurvey(const std::string& Path, unsigned Jobs, const TTexturePalette& MapPalette = GameTexturePalette());

    const TMapTextures& Textures() const { return Map; }
    const std::vector<TTextureSlot>& Slots() const { return Map.Lump().Slots(); }
    // The palette the texture of Slot is drawn in: its own, or the map's.
    TTexturePalette PaletteOf(size_t Slot) const;
    const TTexturePalette& MapPalette() const { return Palette; }
    // The names of the WADs the map's worldspawn lists, where its textures that are headers alone
    // are looked up.
    const std::vector<std::string>& Wads() const { return WadList; }
    // The faces that use each slot; what is wrong in their lumps is among the map's findings.
    const TFaceCounts& Faces() const { return FaceCounts; }

    // Per slot: the full-bright texels of sub-mip 1 (not the holes of a "{" texture), and how far sub-mip 2 strays from
    // sub-mip 1 (SubMipStaleness); 0 for a slot whose texels cannot be read; a slot that shares an earlier one's
    // texture, the earlier one's.
    const std::vector<uint64_t>& FullBrights() const { return FullBrightCounts; }
    const std::vector<double>& Staleness() const { return StalenessOf; }
    // Everything found, slot by slot, those of the whole map last.
    const std::vector<TTextureFinding>& Findings() const { return Found; }
    std::span<const TTextureFinding> FindingsOf(size_t Slot) const;
    std::span<const TTextureFinding> MapFindings() const;

private:
    void Survey(unsigned Jobs);
    std::vector<TTextureFinding> StaleSubMips() const;
    void IndexFindings();

    TMappedFile File;
    TMapTextures Map;
    TTexturePalette Palette;
    std::vector<std::string> WadList;
    TFaceCounts FaceCounts;
    std::vector<uint64_t> FullBrightCounts;
    std::vector<double> StalenessOf;
    std::vector<TTextureFinding> Found;
    std::vector<size_t> FirstFindingOf; // per slot, and one more for the whole map
};
