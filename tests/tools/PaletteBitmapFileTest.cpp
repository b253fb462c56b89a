/*
 * Checks the palette bitmap's bytes, against the picture in the program's resources and against
 * the layout of the BMP format.
 */
#include "tools/PaletteBitmapFile.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

TEST(PaletteBitmapFile, TheProgramsPalettePictureIsWhatTheToolWritesNow) {
    EXPECT_EQ(ReadFileBytes(std::string(GRALITH_SOURCE_DIR) + "/ui/resources/GamePalette.bmp"),
              PaletteBitmapFile(GamePalette()));
}

TEST(PaletteBitmapFile, StoresEachColourBlueGreenRedAfterTheHeaders) {
    std::array<TRgb, PaletteSize> Palette{};
    Palette[0] = {1, 2, 3};
    Palette[255] = {250, 251, 252};
    const std::vector<uint8_t> File = PaletteBitmapFile(Palette);
    // File header, info header, 256 colours of 4 bytes and 4 bytes of pixels: 1082 in all. The
    // colours start at byte 54, so the last one is at 1074.
    ASSERT_EQ(File.size(), 14u + 40 + 1024 + 4);
    EXPECT_EQ(File[54], 3);
    EXPECT_EQ(File[55], 2);
    EXPECT_EQ(File[56], 1);
    EXPECT_EQ(File[54 + 4 * 255], 252);
    EXPECT_EQ(File[54 + 4 * 255 + 2], 250);
}
