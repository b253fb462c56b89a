/*
 * Exercises the reading and writing of Half-Life maps, WAD3 files and MIP files on images built in
 * memory, and ends with two tests on shared sample files, skipped where those are absent. Much of
 * it follows the palette that lies behind a texture's texels: where it is found, when it is
 * required, and how it survives a trip through a WAD. The readers are handed views into a byte
 * buffer, so each test keeps its buffer alive and in place while it uses them.
 */
#include "bsp/BspExceptions.h"
#include "bsp/MapOpening.h"
#include "bsp/MapTextures.h"
#include "bsp/TextureKind.h"
#include "bsp/TextureLumpCheck.h"
#include "bsp/TexturePalette.h"
#include "bsp/WorldWads.h"
#include "tests/support/ExpectError.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/TestFolder.h"
#include "wad/MipTexBytes.h"
#include "wad/MipTexProblem.h"
#include "wad/Wad2File.h"
#include "wad/Wad2Writer.h"

#include <gtest/gtest.h>

namespace {

// A view of the buffer, not a copy: it holds the address of File's bytes, so File must outlive it
// and must not be resized while it is in use.
TBspMemLocation whole(Bytes& File) { return {File.data(), static_cast<int32_t>(File.size())}; }

Bytes paletteOf(const TMipTexPalette& Palette) { return Bytes(Palette.Rgb, Palette.Rgb + TMipTexPalette::RgbBytes); }

// Four textures, in slots 0 to 3. The last flag makes slot 2 a header alone, which is why the
// tests leave it out where they read texels or palettes.
const std::vector<TestTexture> Three = {
    {"wall", 16, 16}, {"!water", 32, 16}, {"sky_from_wad", 64, 32, {}, {}, true}, {"{fence", 16, 32}};

// Each texture's own palette, read where it lies; a header alone is no texture to read, but keeps
// its size; the extent of a texture reaches to its palette's end.
TEST(HalfLifeMap, EachTextureCarriesItsOwnPaletteAndAHeaderAloneItsSize) {
    BuiltMap Map = BuildMapOf(MapKind::Version30, Three);
    const TMapTextures Textures(whole(Map.Image));
    EXPECT_EQ(Textures.Reader().FormatName(), "version 30");
    EXPECT_TRUE(Textures.Reader().TexturesCarryPalettes());
    const TTextureLump& Lump = Textures.Lump();
    ASSERT_EQ(Lump.Slots().size(), 4u);
    for (const size_t Slot : {0u, 1u, 3u}) {
        SCOPED_TRACE(Slot);
        const TTextureSlot& Texture = Lump.Slots()[Slot];
        EXPECT_TRUE(Texture.PixelsInside);
        EXPECT_FALSE(Texture.HeaderOnly);
        ASSERT_TRUE(Texture.Palette && Texture.Palette->Usable());
        EXPECT_EQ(paletteOf(*Texture.Palette), OwnPaletteFor(Three[Slot].Name));
        // PaletteAt gives the position of the colour count, two bytes long, and the colours follow
        // it. Comparing addresses rather than contents shows that the slot's palette points into
        // the image.
        EXPECT_EQ(Map.Image.data() + PaletteAt(Map, Slot, Three[Slot]) + 2, Texture.Palette->Rgb);
        // PaletteAt counts from the start of the file and an extent from the start of the texture
        // lump, hence the subtraction.
        EXPECT_EQ(Lump.ExtentOf(Texture).End,
                  static_cast<int64_t>(PaletteAt(Map, Slot, Three[Slot]) - static_cast<size_t>(Map.MipLumpOffset)) +
                      TMipTexPalette::Bytes);
    }
    const TTextureSlot& Header = Lump.Slots()[2];
    EXPECT_TRUE(Header.HeaderOnly);
    EXPECT_FALSE(Header.PixelsInside);
    EXPECT_EQ(Header.Entry.Width, 64);
    EXPECT_EQ(Header.Entry.Height, 32);
    EXPECT_EQ(Lump.ReadableTextures(), (std::vector<size_t>{0, 1, 3}));
    EXPECT_TRUE(CheckTextureLump(Lump).empty());
}

// A texture's palette as every layer asks it: its own, none full-bright; without one, the map's.
TEST(HalfLifeMap, ATexturesPaletteIsItsOwnOrElseItsMaps) {
    BuiltMap Map = BuildMapOf(MapKind::Version30, Three);
    const TMapTextures Textures(whole(Map.Image));
    TTexturePalette MapPalette;
    // The map's palette gets a full-bright colour, so that its absence from the result below
    // proves the texture's own palette was not mixed with it.
    MapPalette.FullBright.set(255);
    MapPalette.Name = "game palette";
    const TTexturePalette Own = PaletteOfTexture(Textures.Lump().Slots()[1].Palette, MapPalette);
    EXPECT_TRUE(Own.Own);
    EXPECT_EQ(Own.Name, "own");
    EXPECT_FALSE(Own.AnyFullBright());
    EXPECT_EQ(Bytes(Own.Rgb.begin(), Own.Rgb.end()), OwnPaletteFor("!water"));
    EXPECT_EQ(PaletteOfTexture(std::nullopt, MapPalette).Name, "game palette");
}

// Half-Life's names: "!" is water, "-0" to "-9" random tiling; "*" is Quake's liquid alone.
TEST(HalfLifeMap, NamesAreReadByHalfLifesRules) {
    // Each name is read under both rule sets. The first three change kind between them; -astones
    // shows that a digit has to follow the minus, and the rest read the same under both.
    const struct {
        const char* Name;
        TTextureKind Quake;
        TTextureKind HalfLife;
    } Cases[] = {
        {"!cur_90", TTextureKind::Plain, TTextureKind::Liquid},
        {"*water", TTextureKind::Liquid, TTextureKind::Plain},
        {"-0stones", TTextureKind::Plain, TTextureKind::Random},
        {"-astones", TTextureKind::Plain, TTextureKind::Plain},
        {"+0button", TTextureKind::Animated, TTextureKind::Animated},
        {"{grate", TTextureKind::Transparent, TTextureKind::Transparent},
        {"sky", TTextureKind::Sky, TTextureKind::Sky},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(TextureKindOf(Case.Name, TNameRules::Quake), Case.Quake);
        EXPECT_EQ(TextureKindOf(Case.Name, TNameRules::HalfLife), Case.HalfLife);
    }
    EXPECT_EQ(TextureKindName(TTextureKind::Random), "random");
}

// Planes before entities: the lump that looks like entity text is the entities', whichever place
// it has; its worldspawn's "wad" key lists the WADs, split at ";".
TEST(HalfLifeMap, FindsTheEntitiesOfSwappedLumpsAndTheirWadList) {
    BuiltMap Map = BuildMapOf(MapKind::Version30, Three);
    const TBspMemLocation Entities = TMapTextures(whole(Map.Image)).Reader().EntitiesLump(whole(Map.Image));
    // The text is copied out before the swap, because the location points into the image that
    // SwapFirstLumps then changes.
    const std::string Expected(reinterpret_cast<const char*>(Entities.Address), static_cast<size_t>(Entities.Size));
    SwapFirstLumps(Map);
    const TBspMemLocation Found = TMapTextures(whole(Map.Image)).Reader().EntitiesLump(whole(Map.Image));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Found.Address), static_cast<size_t>(Found.Size)), Expected);

    // Text is taken by value so that the location can point at writable bytes of its own.
    const auto wadsOf = [](std::string Text) {
        return WorldWads({reinterpret_cast<uint8_t*>(Text.data()), static_cast<int32_t>(Text.size())});
    };
    // Empty items, between the doubled ";" and after the last one, are dropped, the doubled
    // backslashes stay as written, and the second entity's key is not consulted.
    EXPECT_EQ(
        wadsOf("{\n\"classname\" \"worldspawn\"\n\"wad\" \"\\\\half-life\\\\valve\\\\halflife.wad;;decals.wad;\"\n}\n"
               "{\n\"wad\" \"other.wad\"\n}"),
        (std::vector<std::string>{"\\\\half-life\\\\valve\\\\halflife.wad", "decals.wad"}));
    EXPECT_TRUE(wadsOf("{\n\"classname\" \"worldspawn\"\n}\n{ \"wad\" \"second.wad\" }").empty());
    // A value whose closing quote is cut off yields an empty list, as does empty text; neither
    // throws.
    EXPECT_TRUE(wadsOf("{ \"wad\" \"cut").empty());
    EXPECT_TRUE(wadsOf("").empty());
}

// A WAD3 file's miptexes and their palettes, written as Half-Life's tools write them and read back.
TEST(HalfLifeMap, WritesAndReadsWad3Lumps) {
    BuiltMap Map = BuildMapOf(MapKind::Version30, {{"hltest", 64, 64}, {"!liquid", 16, 16}});
    const TMapTextures Textures(whole(Map.Image));
    TWad2Writer Writer(true);
    for (const TTextureSlot& Slot : Textures.Lump().Slots())
        Writer.Add(MipTexBytes(Slot.Entry, *Slot.Palette));
    Bytes Wad = Writer.Bytes();
    ASSERT_EQ(std::string(Wad.begin(), Wad.begin() + 4), "WAD3");
    // The header holds the directory's offset at byte 8. In a directory entry the lump's offset
    // comes first, its size follows at 4 and its type at 12.
    const size_t Directory = static_cast<size_t>(GetInt32(Wad, 8));
    EXPECT_EQ(Wad[Directory + 12], 0x43);
    // The four sub-mips take 4096 + 1024 + 256 + 64 = 5440 bytes; the whole sum is 6250, and
    // padding to a multiple of 4 gives 6252.
    EXPECT_EQ(GetInt32(Wad, Directory + 4), 6252); // 64 x 64: 40 + 5440 + 2 + 768, padded
    const TWad2File Read(whole(Wad));
    EXPECT_TRUE(Read.CarriesPalettes());
    ASSERT_EQ(Read.Lumps().size(), 2u);
    for (size_t Index = 0; Index < 2; ++Index) {
        const TWad2File::TLump& Lump = Read.Lumps()[Index];
        EXPECT_EQ(Lump.SkipReason, "");
        ASSERT_TRUE(Lump.Palette);
        EXPECT_EQ(paletteOf(*Lump.Palette), paletteOf(*Textures.Lump().Slots()[Index].Palette));
    }
    // The lump is the map's miptex byte for byte, as far as the map's holds it.
    const TTextureSlot& First = Textures.Lump().Slots()[0];
    const size_t Offset = static_cast<size_t>(GetInt32(Wad, Directory));
    // Only the 6250 bytes of the miptex are compared; the two bytes of padding belong to the WAD
    // alone.
    EXPECT_TRUE(std::equal(Wad.begin() + static_cast<long>(Offset), Wad.begin() + static_cast<long>(Offset) + 6250,
                           First.Entry.Address));
}

// A MIP file brings its palette into a texture that carries one, and none into one that does not.
TEST(HalfLifeMap, AMipFileMustCarryAPaletteExactlyWhenItsTextureDoes) {
    Bytes HalfLife = BuildPalettedMipTex({"hl", 16, 16});
    Bytes Quake = BuildMipTex({"q", 16, 16});
    TBspMipEntry MipTex;
    TMipTexPalette Palette;
    // The third argument decides what is demanded: with a palette to fill, the file must carry
    // one; without it, the file must not.
    ReadMipFile(whole(HalfLife), MipTex, &Palette);
    EXPECT_EQ(paletteOf(Palette), OwnPaletteFor("hl"));
    EXPECT_NO_THROW(ReadMipFile(whole(Quake), MipTex));
    EXPECT_ERROR(ReadMipFile(whole(HalfLife), MipTex), EBspException,
                 "Not a valid MIP file: it carries a palette of its own, as Half-Life's MIP files do, and this map's "
                 "textures are drawn in the map's palette");
    EXPECT_ERROR(ReadMipFile(whole(Quake), MipTex, &Palette), EBspException,
                 "Not a valid MIP file: it carries no palette of its own, as Quake's MIP files do, and this map's "
                 "textures need theirs");
    // The count follows a 40-byte header and 256 + 64 + 16 + 4 = 340 bytes of texels, so it lies
    // at 380, low byte first: 255 + 0 * 256 = 255.
    HalfLife[380] = 255;
    HalfLife[381] = 0;
    EXPECT_ERROR(ReadMipFile(whole(HalfLife), MipTex, &Palette), EBspException,
                 "Not a valid MIP file: its palette counts 255 colours; engines take 256 only");
}

// The window's reading: a header alone is listed but not embedded, a palette that does not lie
// inside the map refuses the texture's use.
TEST(HalfLifeMap, TheWindowsReadingKnowsHeadersAloneAndPalettes) {
    BuiltMap Map = BuildMapOf(MapKind::Version30, Three);
    // The 32-bit write starts two bytes before the count, so its upper half zeroes the count and
    // the first colour behind it stays as it was.
    PutInt32(Map.Image, PaletteAt(Map, 3, Three[3]) - 2, 0); // the fence's last texels and a count of 0
    TestFolder Folder;
    TBspFile File;
    TBspMipHeader Directory;
    bool Opened = false;
    ASSERT_TRUE(OpenMapOfAnyKind(File, Folder.Write("hl.bsp", Map.Image), Directory, Opened));
    EXPECT_TRUE(Directory.TexturesCarryPalettes());
    EXPECT_TRUE(Directory.Embedded(0));
    EXPECT_FALSE(Directory.Embedded(2));
    EXPECT_TRUE(Directory.HeaderOnly(2));
    EXPECT_FALSE(Directory.HeaderOnly(0));
    EXPECT_EQ(Directory.GetEntry(2).Width, 64);
    // Trouble is reported by throwing, so the bare call passes when texture 1 can be used.
    Directory.CheckInsideImage(1);
    EXPECT_EQ(paletteOf(Directory.OwnPalette(1)), OwnPaletteFor("!water"));
    EXPECT_ERROR(Directory.CheckInsideImage(2), EBspBoundsException,
                 "Texture 2 is a header alone in the map file: its texels are to be found in a WAD");
    EXPECT_ERROR(Directory.CheckInsideImage(3), EBspBoundsException,
                 "Texture 3 cannot be drawn: its palette counts 0 colours; engines take 256 only");
}

TEST(HalfLifeMap, TheRealMapsTexturesAndWadList) {
    SKIP_WITHOUT_SHARED_FIXTURE("v30/hl.bsp");
    Bytes Image = ReadFileBytes(FixturePath("v30/hl.bsp"));
    const TMapTextures Textures(whole(Image));
    const TTextureLump& Lump = Textures.Lump();
    ASSERT_EQ(Lump.Slots().size(), 3u);
    // TextureNames also gives the name of the header alone, which ReadableTextures leaves out, and
    // keeps its capitals.
    EXPECT_EQ(Lump.TextureNames({0, 1, 2}), (std::vector<std::string>{"skip", "embedded", "EXTERNAL"}));
    EXPECT_EQ(Lump.ReadableTextures(), (std::vector<size_t>{0, 1}));
    EXPECT_TRUE(Lump.Slots()[2].HeaderOnly);
    EXPECT_EQ(Lump.Slots()[2].Entry.Width, 32);
    // The two textures with texels carry different palettes, so reading one palette for the whole
    // map would fail here.
    EXPECT_NE(paletteOf(*Lump.Slots()[0].Palette), paletteOf(*Lump.Slots()[1].Palette));
    EXPECT_TRUE(CheckTextureLump(Lump).empty());
    EXPECT_EQ(WorldWads(Textures.Reader().EntitiesLump(whole(Image))),
              (std::vector<std::string>{"embedded.wad", "external.wad"}));
}

TEST(HalfLifeMap, TheRealWad3File) {
    SKIP_WITHOUT_SHARED_FIXTURE("wads/hlwad.wad");
    Bytes File = ReadFileBytes(FixturePath("wads/hlwad.wad"));
    const TWad2File Wad(whole(File));
    EXPECT_TRUE(Wad.CarriesPalettes());
    ASSERT_EQ(Wad.Lumps().size(), 2u);
    for (const TWad2File::TLump& Lump : Wad.Lumps()) {
        SCOPED_TRACE(Lump.Name);
        EXPECT_EQ(Lump.SkipReason, "");
        EXPECT_EQ(Lump.MipTex.Width, 64);
        EXPECT_TRUE(Lump.Palette && Lump.Palette->Usable());
    }
    EXPECT_EQ(Wad.Lumps()[1].Name, "!liquidtest");
}

} // namespace
