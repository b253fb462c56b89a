// Arbitrary bytes as a map of any kind the command line reads, drawn as the texture sheet draws
// it: every slot as a cell's texture (faces included) in every sort, the lines under it, and the
// picture of every texture whose texels lie inside at a small and the default cell, which reads
// the sub-mip the scale rule picks. Only the model's own errors may come out.

#include "bsp/FaceCounts.h"
#include "bsp/MapTextures.h"
#include "fuzz/FuzzInput.h"
#include "imaging/TextureSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    return readInBlock(Data, Size, [](const TMemoryBlock& File) {
        const TMapTextures Map(LocationOf(File));
        const TFaceCounts Faces(LocationOf(File), Map);
        const std::vector<TSheetTexture> Textures = SheetTexturesOf(Map.Lump(), &Faces);
        for (const TSheetSort Sort : {TSheetSort::Order, TSheetSort::Name, TSheetSort::Size, TSheetSort::Faces})
            if (SheetOrder(Textures, Sort).size() != Textures.size())
                __builtin_trap();
        for (const TSheetTexture& Texture : Textures) {
            volatile size_t Text = SheetCellTextOf(Texture).Name.size() + SheetCellProblem(Texture).size();
            (void)Text;
            if (!Texture.Drawable)
                continue;
            for (const int32_t Cell : {16, 128})
                if (SheetCellPicture(Texture, Cell).isNull())
                    __builtin_trap();
        }
    });
}
