/*
 * Rebuilds the smaller sub-mips in place from sub-mip 1. Sub-mip 1 is copied to a picture and
 * sampled down to three levels, and each level asked for is turned back into palette indices.
 * CanRemakeSubMips tells beforehand whether the sizes allow it.
 */
#include "imaging/SubMipRemaking.h"

#include "core/CheckedMath.h"
#include "imaging/SubMipConversion.h"
#include "imaging/SubMipPicture.h"
#include "imaging/SubMipSampling.h"

#include <array>

namespace {

bool HasRowsToLoopOver(int32_t Rows) { return Rows >= 1 && Rows <= 65536; }

} // namespace

const std::vector<int>& SmallerSubMips() {
    static const std::vector<int> All = {2, 3, 4};
    return All;
}

bool CanRemakeSubMips(const TBspMipEntry& Entry, const std::vector<int>& SubMips) {
    if (!CanSampleSubMips(Entry.Width, Entry.Height))
        return false;
    for (const int SubMip : SubMips)
        if (!HasRowsToLoopOver(Entry.SubMipHeight(SubMip)))
            return false;
    return true;
}

void RemakeSubMips(const TBspMipEntry& Entry, const std::vector<int>& SubMips, const TPalette& Palette,
                   const TImportRules& Rules, TProgressMeter& Progress) {
    QImage SubMip1 = DrawSubMipPicture(Entry.SubMipAddress(1), Entry.Width, Entry.Height, &Palette, Progress);
    // Done before the sampling, so that the samples are taken from a picture whose holes are
    // already transparent.
    if (Rules.Holes)
        ShowHoles(SubMip1);
    const TSampledSubMips Sampled = SampleSubMipColors(SubMip1, Progress);
    // All of them are written or none: one without rows fails before the first.
    for (const int SubMip : SubMips)
        checkLoopCount(Entry.SubMipHeight(SubMip));
    const std::array<const QImage*, 3> Levels = {&Sampled.SubMip2, &Sampled.SubMip3, &Sampled.SubMip4};
    for (const int SubMip : SubMips) {
        const int32_t Width = Entry.SubMipWidth(SubMip);
        // Levels starts at sub-mip 2, so sub-mip 4 is at index 2, and SubMips may hold only 2 to
        // 4.
        WritePictureIndices(*Levels[static_cast<size_t>(SubMip - 2)], Width, Entry.SubMipHeight(SubMip),
                            Entry.SubMipAddress(SubMip), Width, Palette, Rules, Progress);
    }
}
