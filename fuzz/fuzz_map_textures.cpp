// Arbitrary bytes as a map of any kind the command line reads: the header kind, the texture lump,
// its directory without a limit, the checks of every slot, the faces that use each slot, then for
// every texture whose texels lie inside a read of each of them, the full-bright count, the
// staleness figure and its bytes as a miptex of its own. Only the model's own errors may come out.

#include "bsp/FaceCounts.h"
#include "bsp/MapTextures.h"
#include "bsp/TextureLumpCheck.h"
#include "fuzz/FuzzInput.h"
#include "imaging/FullBrightCount.h"
#include "imaging/SubMipStaleness.h"
#include "tests/support/TextureReading.h"
#include "wad/MipTexBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    return readInBlock(Data, Size, [](const TMemoryBlock& File) {
        const TMapTextures Map(LocationOf(File));
        volatile size_t Found =
            CheckTextureLump(Map.Lump()).size() + TFaceCounts(LocationOf(File), Map).Findings().size();
        (void)Found;
        for (const TTextureSlot& Slot : Map.Lump().Slots()) {
            if (!Slot.PixelsInside)
                continue;
            volatile uint64_t Sum =
                ReadEverySubMipByte(Slot.Entry) +
                CountFullBrights(Slot.Entry.SubMipAddress(1), static_cast<size_t>(Slot.Entry.SubMipByteCount(1))) +
                MipTexBytes(Slot.Entry).size();
            volatile double Staleness = SubMipStaleness(Slot.Entry);
            (void)Sum;
            (void)Staleness;
        }
    });
}
