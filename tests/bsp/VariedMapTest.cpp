// The map the window tests open instead of real ones holds what real maps show; this keeps it so.

#include "tests/support/VariedMap.h"
#include "bsp/MapOpening.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(VariedMap, HoldsWhatRealMapsShow) {
    const TVariedMap Varied = BuildVariedMap();
    TestFolder Folder;
    TBspFile File;
    TBspMipHeader Directory;
    // Asserted rather than expected, since every later check reads from this directory.
    ASSERT_TRUE(OpenMap(File, Folder.Write("varied.bsp", Varied.Map.Image), Directory));
    ASSERT_EQ(Directory.NumTex, 40);

    const auto Slot = static_cast<uint8_t>(Varied.UnembeddedSlot);
    EXPECT_EQ(Directory.Offsets[Slot], -1) << "a slot the compiler left out, moved here by the exchange";
    EXPECT_EQ(GetInt32(Varied.Map.Image, Varied.Map.SlotFieldAt(39)), -1)
        << "the file's last slot is the one left out, so its largest offset is not last";
    // A slot of -1 has no texture in the image, so the check must throw; the loop below leaves
    // this slot out for the same reason.
    EXPECT_ANY_THROW(Directory.CheckInsideImage(Slot));
    // Two neighbouring slots must lead to the very same bytes, not to equal copies.
    EXPECT_EQ(Directory.GetEntry(static_cast<uint8_t>(Varied.SharedSlot)).Address,
              Directory.GetEntry(static_cast<uint8_t>(Varied.SharedSlot - 1)).Address);

    int FullBright = 0;
    int FireRamp = 0;
    bool OddSize = false;
    for (size_t Index = 0; Index < Directory.Entries.size(); ++Index) {
        if (Index == Varied.UnembeddedSlot)
            continue;
        // Fits in a byte, as the directory was found to have 40 slots.
        const auto Texture = static_cast<uint8_t>(Index);
        ASSERT_NO_THROW(Directory.CheckInsideImage(Texture)) << "every sub-mip is there";
        const TBspMipEntry& Entry = Directory.GetEntry(Texture);
        EXPECT_EQ(Entry.NameText(), Varied.Textures[Index].Name);
        OddSize = OddSize || Entry.Width % 16 != 0 || Entry.Height % 16 != 0;
        const uint8_t* Pixels = Entry.SubMipAddress(1);
        const int32_t Count = Entry.SubMipByteCount(1);
        FullBright += static_cast<int>(std::count_if(Pixels, Pixels + Count, [](uint8_t I) { return I >= 224; }));
        FireRamp +=
            static_cast<int>(std::count_if(Pixels, Pixels + Count, [](uint8_t I) { return I >= 224 && I < 240; }));
    }
    EXPECT_TRUE(OddSize);
    EXPECT_GT(FireRamp, 0);
    // FullBright counts from 224 up and so includes the 224 to 239 of FireRamp. Being greater, it
    // shows that indices from 240 up occur too.
    EXPECT_GT(FullBright, FireRamp);
    // With all 16 bytes used there is no closing zero, so the name must end at the field's end.
    EXPECT_EQ(Directory.GetEntry(7).NameText(), "sixteen_letters_") << "a name of all 16 bytes";
}

} // namespace
