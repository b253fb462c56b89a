#include "wad/MipTexProblem.h"
#include "bsp/BspExceptions.h"
#include "tests/support/ExpectError.h"
#include "tests/support/MapBuilder.h"
#include "wad/Wad2File.h"

#include <gtest/gtest.h>

namespace {

TBspMemLocation whole(Bytes& File) { return {File.data(), static_cast<int32_t>(File.size())}; }

Bytes withField(Bytes MipTex, size_t Field, int32_t Value) {
    PutInt32(MipTex, Field, Value);
    return MipTex;
}

// A MIP file is refused for what a WAD lump is skipped for, in the same words, and taken where a
// WAD lump is: padded after its last sub-mip, or with its sub-mips in another order.
TEST(MipTexProblem, AMipFileAndAWadLumpAreTakenOrRefusedAlike) {
    const Bytes Plain = BuildMipTex({"wall", 16, 16});
    Bytes Padded = Plain;
    Padded.resize(Plain.size() + 16, 0);
    Bytes Reordered = withField(withField(Plain, 36, 40), 24, 44); // sub-mip 4 first, sub-mip 1 after it
    Bytes Unpadded = BuildMipTex({"tiny", 8, 8});
    Unpadded.resize(Unpadded.size() - 3); // sub-mip 4 ends the file, without the size rule's padding
    const struct {
        const char* Label;
        Bytes File;
        std::string Problem; // empty: taken
    } Cases[] = {
        {"plain", Plain, ""},
        {"padded after its last sub-mip", Padded, ""},
        {"sub-mips in another order", Reordered, ""},
        {"without the padding of sub-mip 4", Unpadded, ""},
        {"39 bytes", Bytes(Plain.begin(), Plain.begin() + 39), "it is too small for a miptex header (39 bytes)"},
        {"cut short", Bytes(Plain.begin(), Plain.end() - 100),
         "it is cut short: its 16 x 16 texels need 380 bytes, it has 280"},
        {"width 0", withField(Plain, 16, 0), "its size, 0 x 16, is not above 0"},
        {"height -16", withField(Plain, 20, -16), "its size, 16 x -16, is not above 0"},
        {"too many texels", withField(withField(Plain, 16, 65536), 20, 65536),
         "its size, 65536 x 65536, has more texels than 32 bits can count"},
        {"sub-mip 2 before the start", withField(Plain, 28, -1),
         "its sub-mip 2 lies outside it (64 bytes at offset -1 of 380 bytes)"},
        {"sub-mip 4 past the end", withField(Plain, 36, 377),
         "its sub-mip 4 lies outside it (4 bytes at offset 377 of 380 bytes)"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Label);
        Bytes File = Case.File;
        TBspMipEntry MipTex;
        if (Case.Problem.empty()) {
            EXPECT_NO_THROW(ReadMipFile(whole(File), MipTex));
            EXPECT_EQ(MipTex.Width, File == Unpadded ? 8 : 16);
        } else {
            EXPECT_ERROR(ReadMipFile(whole(File), MipTex), EBspException, "Not a valid MIP file: " + Case.Problem);
        }
        Bytes Wad = BuildWad({{"wall", 0x44, File, 0}});
        const TWad2File Read(whole(Wad));
        ASSERT_EQ(Read.Lumps().size(), 1u);
        EXPECT_EQ(Read.Lumps()[0].SkipReason, Case.Problem);
    }
}

} // namespace
