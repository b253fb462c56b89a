/*
 * Builds damaged and borderline map, MIP and WAD files in memory, each paired with the result or
 * exact messages its reader must give. Nearly every case starts from a valid file, changes a few
 * fields or cuts some bytes, and works out the expected text from the changed image, so patching
 * comes before composing the message. Four public functions collect the cases: two for maps, which
 * expect different things of the same damage, one for single MIP files and one for WADs. The first
 * map list and the MIP list also take in files kept on disk, read at the time of the call.
 */
#include "tests/support/HostileFiles.h"

#include "tests/support/TestFolder.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

namespace {

// Two textures, 16 x 16 and 8 x 8: texture 1 holds the largest offset and stays last.
BuiltMap twoTextures() { return BuildMap({{"wall", 16, 16}, {"floor", 8, 8}}); }

// Measures the image as it is at the call, so a case that cuts its map must do so before it
// composes a message with this.
std::string sizeOf(const BuiltMap& Map) { return std::to_string(Map.Image.size()); }

// Composes the expected refusal word for word. Count and Offset are 64-bit so that a start beyond
// the 32-bit range, such as a lump offset plus INT32_MAX, appears as its true sum and not wrapped.
std::string outside(const std::string& Subject, const std::string& What, int64_t Count, int64_t Offset,
                    const BuiltMap& Map) {
    return Subject + " lies outside the map file (" + What + ": " + std::to_string(Count) + " bytes at offset " +
           std::to_string(Offset) + ", map is " + sizeOf(Map) + " bytes)";
}

// The texture lump opens with its 4-byte count, so the lump's start is also the count's place in
// the file.
size_t countField(const BuiltMap& Map) { return static_cast<size_t>(Map.MipLumpOffset); }
// Slots follow the count, 4 bytes each: slot 1 is 4 + 4 * 1 = 8 bytes into the lump. Index is not
// checked, which lets a caller work out where a slot beyond the real table would be.
size_t offsetField(const BuiltMap& Map, size_t Index) { return countField(Map) + 4 + 4 * Index; }
// The width comes after the 16 bytes of the name, and the height 4 bytes later.
size_t widthField(const BuiltMap& Map, size_t Index) { return Map.TextureHeaderAt(Index) + 16; }
size_t heightField(const BuiltMap& Map, size_t Index) { return Map.TextureHeaderAt(Index) + 20; }
// SubMip counts from 1 to 4, which gives the header fields at 24, 28, 32 and 36; a SubMip of 0
// would give the height's field.
size_t subMipField(const BuiltMap& Map, size_t Index, int SubMip) {
    return Map.TextureHeaderAt(Index) + 24 + 4 * static_cast<size_t>(SubMip - 1);
}

// Takes the map by value so that its image can be moved into the case. The message is empty
// because nothing is raised.
HostileMap opens(std::string Name, BuiltMap Map) {
    return {std::move(Name), std::move(Map.Image), MapOutcome::Opens, ""};
}

// Changes the count alone: the table still has two slots, and the lump keeps its size.
HostileMap withCount(std::string Name, int32_t Count, std::string Message) {
    BuiltMap Map = twoTextures();
    PutInt32(Map.Image, countField(Map), Count);
    return {std::move(Name), std::move(Map.Image), MapOutcome::RefusedWhenRead, std::move(Message)};
}

// A map whose texture lump holds a table of 257 offsets, all to one texture.
BuiltMap wideTable(int32_t Count) {
    // Count is what the file claims, while the table itself has 257 slots whatever Count is.
    // Callers pass 256, 257 and INT32_MAX to tell the limit on the count from the end of the file.
    BuiltMap Map = BuildMap({{"wall", 16, 16}});
    Bytes& Image = Map.Image;
    // Copied out first, because the resize below drops these bytes from the image.
    const Bytes Texture(Image.begin() + static_cast<long>(Map.TextureHeaderAt(0)), Image.end());
    Image.resize(countField(Map));
    // Adds room for the count and 257 slots, 4 + 4 * 257 = 1032 bytes, all zero until the lines
    // below fill them.
    Image.resize(Image.size() + 4 + 4 * 257);
    PutInt32(Image, countField(Map), Count);
    for (size_t Index = 0; Index < 257; ++Index)
        PutInt32(Image, offsetField(Map, Index), 4 + 4 * 257);
    // The texture lands right after the table, 1032 bytes into the lump, which is the offset every
    // slot was given.
    Image.insert(Image.end(), Texture.begin(), Texture.end());
    // The lump has grown by the longer table, so its size in the header must be written again,
    // from the lump's start to the file's end.
    PutInt32(Image, LumpSizeField(MipTexsLump), static_cast<int32_t>(Image.size() - countField(Map)));
    // Keeps the builder's record of the offsets in step with the table just written.
    Map.TextureOffsets.assign(257, 4 + 4 * 257);
    return Map;
}

void shortMaps(std::vector<HostileMap>& Cases) {
    Cases.push_back({"empty-file",
                     {},
                     MapOutcome::RefusedWhenLoaded,
                     "The file is too short for a BSP map (0 bytes, its header alone needs 116)"});
    Bytes Cut = twoTextures().Image;
    // One byte under the 116 the message asks for: a 4-byte version and 14 lump entries of 8
    // bytes.
    Cut.resize(115);
    Cases.push_back({"header-cut-at-115-bytes", Cut, MapOutcome::RefusedWhenLoaded,
                     "The file is too short for a BSP map (115 bytes, its header alone needs 116)"});
    BuiltMap Wrong = twoTextures();
    // The version is the file's first four bytes; all else stays as built, so the version alone
    // causes the refusal.
    PutInt32(Wrong.Image, 0, 29);
    Cases.push_back({"version-29", Wrong.Image, MapOutcome::RefusedWhenLoaded, "Wrong BSP file version"});
}

void lumpMaps(std::vector<HostileMap>& Cases) {
    // Spoils the texture lump's entry in the map header. The expected message quotes the offset
    // and not the length, as a bad length alone is no reason for this reader to refuse.
    const auto withLump = [&](std::string Name, int32_t Offset, int32_t Length, MapOutcome Outcome) {
        BuiltMap Map = twoTextures();
        // Cases that open keep the offset they were built with, and the 0 their calls pass is not
        // used. Writing it would turn them into the case of a map without a texture lump, below.
        if (Outcome != MapOutcome::Opens)
            PutInt32(Map.Image, LumpOffsetField(MipTexsLump), Offset);
        PutInt32(Map.Image, LumpSizeField(MipTexsLump), Length);
        const std::string Message = "The lump \"MipTexs\" lies outside the map file (at offset " +
                                    std::to_string(Offset) + ", map is " + sizeOf(Map) + " bytes)";
        Cases.push_back({std::move(Name), Map.Image, Outcome, Outcome == MapOutcome::RefusedWhenRead ? Message : ""});
    };
    const BuiltMap Plain = twoTextures();
    withLump("miptex-lump-past-the-end", Plain.Size() + 4, 100, MapOutcome::RefusedWhenRead);
    withLump("miptex-lump-at-minus-4", -4, 100, MapOutcome::RefusedWhenRead);
    withLump("miptex-lump-at-smallest-int", INT32_MIN, 100, MapOutcome::RefusedWhenRead);
    withLump("miptex-lump-with-length-minus-1", 0, -1, MapOutcome::Opens);
    // Offset and length add up to 2147483648, one more than a 32-bit int holds. Taking the offset
    // from INT32_MAX before adding 1 keeps this expression itself within range.
    withLump("miptex-lump-whose-end-wraps-32-bits", 0, INT32_MAX - Plain.MipLumpOffset + 1, MapOutcome::Opens);

    // Offset 0 has an outcome of its own: the map counts as having no texture lump, where -4 or an
    // offset past the end is refused.
    BuiltMap Missing = twoTextures();
    PutInt32(Missing.Image, LumpOffsetField(MipTexsLump), 0);
    Cases.push_back({"miptex-lump-at-offset-0", Missing.Image, MapOutcome::NoTextureLump, ""});

    // Gives twelve other lumps impossible places, leaving 0 and 2 as built. Lump 6, for example,
    // gets offset INT32_MAX and length -1, lump 7 offset -7 and length INT32_MAX. The map must
    // still open, so reading textures may not depend on these entries.
    BuiltMap Others = twoTextures();
    for (int Lump : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
        PutInt32(Others.Image, LumpOffsetField(Lump), Lump % 2 == 0 ? INT32_MAX : -Lump);
        PutInt32(Others.Image, LumpSizeField(Lump), Lump % 3 == 0 ? -1 : INT32_MAX);
    }
    Cases.push_back(opens("other-lumps-outside-the-file", Others));
}

void directoryMaps(std::vector<HostileMap>& Cases) {
    BuiltMap CountCut = twoTextures();
    // Leaves two of the count's four bytes, so the count itself cannot be read whole.
    CountCut.Image.resize(countField(CountCut) + 2);
    Cases.push_back({"miptex-lump-cut-inside-its-count", CountCut.Image, MapOutcome::RefusedWhenRead,
                     outside("The texture directory", "texture count", 4, CountCut.MipLumpOffset, CountCut)});

    BuiltMap TableCut = twoTextures();
    // Ends the file right after slot 0 while the count still says 2. The first read that fails is
    // slot 1, whose offset in the message equals the new size of the file.
    TableCut.Image.resize(offsetField(TableCut, 1));
    Cases.push_back({"miptex-lump-too-short-for-its-count", TableCut.Image, MapOutcome::RefusedWhenRead,
                     outside("The texture directory", "offset of texture 1", 4,
                             static_cast<int64_t>(offsetField(TableCut, 1)), TableCut)});

    Cases.push_back(withCount("count-0", 0, "Range check error"));
    Cases.push_back(withCount("count-minus-1", -1, "Range check error"));
    // The smallest int expects an overflow where 0 and -1 expect a failed range check: one less
    // than it does not fit in 32 bits, while one less than -1 does.
    Cases.push_back(withCount("count-smallest-int", INT32_MIN, "Integer overflow"));
    const BuiltMap Plain = twoTextures();
    // Counts the whole 4-byte slots between slot 0 and the end of the file, which is also the
    // index of the first slot that does not fit. With 516 bytes there, slots 0 to 128 fit and slot
    // 129 is the first outside. The textures' own bytes are read as slots on the way.
    const auto FirstSlotOutside = (Plain.Image.size() - offsetField(Plain, 0)) / 4;
    Cases.push_back(withCount("count-0x7fffffff-runs-off-the-end", INT32_MAX,
                              outside("The texture directory", "offset of texture " + std::to_string(FirstSlotOutside),
                                      4, static_cast<int64_t>(offsetField(Plain, FirstSlotOutside)), Plain)));

    Cases.push_back({"count-257", wideTable(257).Image, MapOutcome::RefusedWhenRead, "Range check error"});
    // The same count as in the case above, but here more than 256 slots lie inside the file, so
    // the limit on the count is met before the file's end and the message differs.
    Cases.push_back({"count-0x7fffffff", wideTable(INT32_MAX).Image, MapOutcome::RefusedWhenRead, "Range check error"});
    // The largest count that opens; the table's 257th slot is left over and ignored.
    Cases.push_back(opens("count-256", wideTable(256)));
    Cases.push_back(opens("count-1", BuildMap({{"only", 8, 8}})));
}

void textureOffsetMaps(std::vector<HostileMap>& Cases) {
    // Offset is a function of the map because most limits depend on where the lump begins and how
    // long the file is. It is called before the slot is overwritten.
    const auto withOffset = [&](std::string Name, size_t Index, const std::function<int32_t(const BuiltMap&)>& Offset,
                                MapOutcome Outcome) {
        BuiltMap Map = twoTextures();
        const int32_t Value = Offset(Map);
        PutInt32(Map.Image, offsetField(Map, Index), Value);
        // Slot offsets count from the lump's start, so the place in the file is their sum, taken
        // in 64 bits: for INT32_MAX a 32-bit sum would overflow.
        const std::string Message =
            outside("Texture " + std::to_string(Index), "header", 40, int64_t{Map.MipLumpOffset} + Value, Map);
        Cases.push_back({std::move(Name), Map.Image, Outcome, Outcome == MapOutcome::RefusedWhenRead ? Message : ""});
    };
    // Offsets of -1, -2 and 0 put the header just before or on the lump's count, still inside the
    // file. This reader judges by the file's bounds alone, so it opens the map and shows whatever
    // those bytes mean.
    withOffset(
        "texture-offset-minus-1", 0, [](const BuiltMap&) { return -1; }, MapOutcome::OpensWithGarbage);
    withOffset(
        "texture-offset-minus-2", 0, [](const BuiltMap&) { return -2; }, MapOutcome::OpensWithGarbage);
    withOffset(
        "texture-offset-0", 0, [](const BuiltMap&) { return 0; }, MapOutcome::OpensWithGarbage);
    withOffset(
        "texture-offset-smallest-int", 0, [](const BuiltMap&) { return INT32_MIN; }, MapOutcome::RefusedWhenRead);
    // Lump start plus this offset is -1, one byte before the file: the nearest start that must be
    // refused on that side.
    withOffset(
        "texture-offset-before-the-file", 0, [](const BuiltMap& Map) { return -Map.MipLumpOffset - 1; },
        MapOutcome::RefusedWhenRead);
    // Only 20 of the header's 40 bytes are left in the file; the case after it, with exactly 40
    // left, must pass.
    withOffset(
        "texture-header-straddles-the-end", 1, [](const BuiltMap& Map) { return Map.Size() - Map.MipLumpOffset - 20; },
        MapOutcome::RefusedWhenRead);
    withOffset(
        "texture-header-ends-at-the-end", 1, [](const BuiltMap& Map) { return Map.Size() - Map.MipLumpOffset - 40; },
        MapOutcome::OpensWithGarbage);
    withOffset(
        "texture-offset-past-the-end", 1, [](const BuiltMap& Map) { return Map.Size() - Map.MipLumpOffset + 100; },
        MapOutcome::RefusedWhenRead);
    withOffset(
        "texture-offset-largest-int", 1, [](const BuiltMap&) { return INT32_MAX; }, MapOutcome::RefusedWhenRead);
}

void textureSizeMaps(std::vector<HostileMap>& Cases) {
    // Changes the size of texture 0 only. An empty Message with the outcome TextureOutside stands
    // for the overflow text, composed here from the two sizes.
    const auto withSize = [&](std::string Name, int32_t Width, int32_t Height, MapOutcome Outcome,
                              std::string Message) {
        BuiltMap Map = twoTextures();
        PutInt32(Map.Image, widthField(Map, 0), Width);
        PutInt32(Map.Image, heightField(Map, 0), Height);
        if (Message.empty() && Outcome == MapOutcome::TextureOutside)
            Message = "Texture 0 lies outside the map file (its size, " + std::to_string(Width) + " x " +
                      std::to_string(Height) + " texels, does not fit in 32 bits)";
        // The last value is the index of the texture that the outcome and message are about.
        Cases.push_back({std::move(Name), Map.Image, Outcome, std::move(Message), 0});
    };
    withSize("width-0", 0, 16, MapOutcome::Opens, "");
    withSize("height-0", 16, 0, MapOutcome::Opens, "");
    withSize("width-negative", -16, 16, MapOutcome::Opens, "");
    // Two negative sides multiply to a positive 256, so a check of the product alone would take
    // this for a normal texture.
    withSize("width-and-height-negative", -16, -16, MapOutcome::Opens, "");
    // 65536 * 65536 is 2 to the power 32, which wraps to 0 in 32 bits; unless the overflow is
    // caught, the texture looks empty and passes the bounds check.
    withSize("width-times-height-overflows", 65536, 65536, MapOutcome::TextureOutside, "");
    withSize("width-times-height-overflows-negative", -65536, 65536, MapOutcome::TextureOutside, "");
    // 46340 * 46340 = 2147395600 still fits in a 32-bit int, but all four sub-mips together take
    // 85/64 of that, about 2852 million, which does not. The overflow is in the size rule, not in
    // the product.
    withSize("size-rule-overflows", 46340, 46340, MapOutcome::TextureOutside, "");
    const BuiltMap Plain = twoTextures();
    // Large but within 32 bits: 1048576 * 16 = 16777216 texels, times 85/64 is 22282240, plus the
    // 40-byte header is 22282280. So the texture is reported as outside the file and not as too
    // big to count.
    withSize("width-huge", 1 << 20, 16, MapOutcome::TextureOutside,
             outside("Texture 0", "whole texture", 22282280, static_cast<int64_t>(Plain.TextureHeaderAt(0)), Plain));
}

void subMipMaps(std::vector<HostileMap>& Cases) {
    // Count is how many bytes the sub-mip has: 256, 64, 16 or 4 for the 16 x 16 texture 0. The
    // outcome is not passed in but worked out from the bounds, so a new case needs only an offset
    // and the right Count.
    const auto withSubMip = [&](std::string Name, int SubMip, const std::function<int32_t(const BuiltMap&)>& Offset,
                                int64_t Count) {
        BuiltMap Map = twoTextures();
        const int32_t Value = Offset(Map);
        PutInt32(Map.Image, subMipField(Map, 0, SubMip), Value);
        // Sub-mip offsets count from the texture's header, not from the lump. The sum is 64-bit so
        // that the smallest and largest int give true places.
        const int64_t Start = static_cast<int64_t>(Map.TextureHeaderAt(0)) + Value;
        // An end equal to the file's size is still inside, as the end is one past the last byte.
        const bool Outside = Start < 0 || Start + Count > Map.Size();
        Cases.push_back({std::move(Name), Map.Image, Outside ? MapOutcome::TextureOutside : MapOutcome::Opens,
                         Outside ? outside("Texture 0", "sub-mip " + std::to_string(SubMip), Count, Start, Map) : "",
                         0});
    };
    // Gives the offset that starts a sub-mip Back bytes before the end of the file. For 256 bytes,
    // Back 256 ends exactly at the end and Back 255 runs one byte over.
    const auto fromEnd = [](int Back) {
        return [Back](const BuiltMap& Map) { return Map.Size() - static_cast<int32_t>(Map.TextureHeaderAt(0)) - Back; };
    };
    withSubMip("sub-mip-1-past-the-end", 1, fromEnd(0), 256);
    withSubMip("sub-mip-1-one-byte-over-the-end", 1, fromEnd(255), 256);
    withSubMip("sub-mip-1-ends-at-the-end", 1, fromEnd(256), 256);
    withSubMip("sub-mip-4-one-byte-over-the-end", 4, fromEnd(3), 4);
    // Cancels the header's place and goes 10 further, so the sub-mip starts at -10 in the file.
    withSubMip(
        "sub-mip-2-before-the-file", 2,
        [](const BuiltMap& Map) { return -static_cast<int32_t>(Map.TextureHeaderAt(0)) - 10; }, 64);
    withSubMip(
        "sub-mip-3-at-smallest-int", 3, [](const BuiltMap&) { return INT32_MIN; }, 16);
    withSubMip(
        "sub-mip-2-at-largest-int", 2, [](const BuiltMap&) { return INT32_MAX; }, 64);
    // Inside the map but inside the next texture: only the map's bounds count.
    withSubMip(
        "sub-mip-4-inside-the-next-texture", 4,
        [](const BuiltMap& Map) { return static_cast<int32_t>(Map.TextureHeaderAt(1) - Map.TextureHeaderAt(0)) + 50; },
        4);

    BuiltMap Block = twoTextures();
    Block.Image.resize(Block.Image.size() - 4); // the last texture's padded sub-mip 4 loses its padding
    // The whole texture needs 40 + 64 + 16 + 4 + 1 = 125 bytes, padded to 128. The four bytes cut
    // off are the single texel of sub-mip 4 and the three bytes of padding after it.
    Cases.push_back({"last-texture-block-cut-short", Block.Image, MapOutcome::TextureOutside,
                     outside("Texture 1", "whole texture", 128, static_cast<int64_t>(Block.TextureHeaderAt(1)), Block),
                     1});
}

// Expected is empty when the file is to be accepted.
struct TKeptFile {
    std::string Name;
    Bytes Contents;
    std::string Expected;
};

// The files kept in tests/hostile/Kind with the extension Extension, each with the first line of
// its .expected file, in the order of their names.
std::vector<TKeptFile> keptFiles(const std::string& Kind, const std::string& Extension) {
    std::vector<TKeptFile> Kept;
    const std::filesystem::path Folder = std::string(GRALITH_HOSTILE_DIR) + "/" + Kind;
    // A kind with no folder adds no cases; without this test the directory iterator would throw.
    if (!std::filesystem::is_directory(Folder))
        return Kept;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder)) {
        const std::filesystem::path& Path = Entry.path();
        if (Path.extension() != Extension)
            continue;
        // Works on a copy of the path, since replace_extension changes the path it is called on.
        std::ifstream Expected(std::filesystem::path(Path).replace_extension(".expected"));
        std::string Message;
        // When the .expected file is missing or empty the read fails and Message stays empty,
        // which the callers take to mean that the file opens.
        std::getline(Expected, Message);
        Kept.push_back({Path.stem().string(), ReadFileBytes(Path.string()), Message});
    }
    // A directory iterator promises no order, so sorting is what keeps the list the same from one
    // machine to the next.
    std::sort(Kept.begin(), Kept.end(), [](const TKeptFile& A, const TKeptFile& B) { return A.Name < B.Name; });
    return Kept;
}

void keptMaps(std::vector<HostileMap>& Cases) {
    for (TKeptFile& File : keptFiles("maps", ".bsp")) {
        // Must be settled before the next line moves Expected away. A kept map with a message is
        // Refused, without saying at which step; one with no message may open with any contents.
        const MapOutcome Outcome = File.Expected.empty() ? MapOutcome::OpensWithGarbage : MapOutcome::Refused;
        Cases.push_back({"kept-" + File.Name, std::move(File.Contents), Outcome, std::move(File.Expected)});
    }
}

} // namespace

// The untouched map comes first, to show that the common starting point opens; the cases after it
// are then due to their own changes.
std::vector<HostileMap> HostileMaps() {
    std::vector<HostileMap> Cases;
    Cases.push_back(opens("plain-two-textures", twoTextures()));
    shortMaps(Cases);
    lumpMaps(Cases);
    directoryMaps(Cases);
    textureOffsetMaps(Cases);
    textureSizeMaps(Cases);
    subMipMaps(Cases);
    keptMaps(Cases);
    return Cases;
}

namespace {

// A MIP file is a texture with nothing before it, so the header's fields are at their own offsets:
// sub-mip 1's at 24, sub-mip 4's at 36.
Bytes mipWithOffset(int SubMip, int32_t Offset) {
    Bytes File = BuildMipTex({"wall", 16, 16});
    PutInt32(File, 24 + 4 * static_cast<size_t>(SubMip - 1), Offset);
    return File;
}

} // namespace

// An empty message means the file must be accepted. Unlike a map's texture, a MIP file must have
// exactly the length its size asks for, so one byte too many is refused as well as one too few.
std::vector<HostileMip> HostileMips() {
    const std::string NotValid = "Not a valid MIP file.";
    std::vector<HostileMip> Cases;
    const Bytes Plain = BuildMipTex({"wall", 16, 16});
    Cases.push_back({"plain-16x16", Plain, ""});
    Cases.push_back({"empty-file", {}, NotValid});
    // One byte short of the 40-byte header, so the fields cannot all be read.
    Cases.push_back({"39-bytes", Bytes(Plain.begin(), Plain.begin() + 39), NotValid});
    const Bytes Short(Plain.begin(), Plain.end() - 1);
    Cases.push_back({"one-byte-shorter-than-its-size-rule", Short, NotValid});
    Bytes Long = Plain;
    Long.push_back(0);
    Cases.push_back({"one-byte-longer-than-its-size-rule", Long, NotValid});
    Bytes Unnamed = Plain;
    Unnamed[0] = 0;
    Cases.push_back({"empty-name", Unnamed, NotValid});
    // Fills all 16 bytes of the name and leaves no terminating zero, which a MIP file may do; the
    // same name inside a map is an error in HostileTextureMaps.
    Bytes FullName = BuildMipTex({"abcdefghijklmnop", 16, 16});
    Cases.push_back({"name-of-16-characters", FullName, ""});
    for (int SubMip = 1; SubMip <= 4; ++SubMip)
        Cases.push_back({"sub-mip-" + std::to_string(SubMip) + "-offset-minus-1", mipWithOffset(SubMip, -1), NotValid});
    // 8 x 8: sub-mip 4 is one byte, followed by three bytes of padding.
    Bytes Padded = BuildMipTex({"tiny", 8, 8});
    // Sub-mip 4 is a single byte, so offset 127 uses the last byte of the 128-byte file and 128 is
    // the first that fails. Each case copies Padded, so changing it again leaves the earlier case
    // alone.
    PutInt32(Padded, 36, 127);
    Cases.push_back({"sub-mip-4-ends-at-the-end", Padded, ""});
    PutInt32(Padded, 36, 128);
    Cases.push_back({"sub-mip-4-one-byte-past-the-end", Padded, NotValid});
    // The file has 380 bytes, so the offset is 125 and the 256 bytes of sub-mip 1 end at 381, one
    // too far.
    Cases.push_back(
        {"sub-mip-1-one-byte-past-the-end", mipWithOffset(1, static_cast<int32_t>(Plain.size()) - 255), NotValid});
    // Offset 0 keeps all 256 bytes inside the file; that they include the header is no reason to
    // refuse it.
    Cases.push_back({"sub-mip-1-overlapping-the-header", mipWithOffset(1, 0), ""});

    Bytes Empty(40, 0);
    Empty[0] = 'e';
    PutInt32(Empty, 20, 7); // width 0, any height: all four sub-mips are empty
    // Each offset is set to its own field's position, 24 to 36, simply to have values inside the
    // 40 bytes.
    for (size_t Field = 24; Field < 40; Field += 4)
        PutInt32(Empty, Field, static_cast<int32_t>(Field));
    Cases.push_back({"40-bytes-width-0", Empty, ""});

    Bytes Huge = Plain;
    PutInt32(Huge, 16, 65536);
    PutInt32(Huge, 20, 65536);
    Cases.push_back({"width-times-height-overflows", Huge, "Integer overflow"});
    // -16 is not valid here, although HostileMaps expects a map with the same width to open.
    Bytes Negative = Plain;
    PutInt32(Negative, 16, -16);
    Cases.push_back({"width-negative", Negative, NotValid});
    for (TKeptFile& File : keptFiles("mips", ".mip"))
        Cases.push_back({"kept-" + File.Name, std::move(File.Contents), std::move(File.Expected)});
    return Cases;
}

namespace {

// Each takes 380 bytes without a palette, so the lump has 4 + 8 + 2 * 380 = 772 bytes, with the
// textures at 12 and 392. The expected messages below rest on these numbers, so changing a name or
// size here breaks them.
const std::vector<TestTexture> TwoSmall = {{"wall", 16, 16}, {"floor", 16, 16}};

size_t lumpStart(const BuiltMap& Map) { return static_cast<size_t>(Map.MipLumpOffset); }
// Read from the image and not from the builder, so it follows a size that a case has already
// overwritten.
int32_t lumpSize(const BuiltMap& Map) { return GetInt32(Map.Image, LumpSizeField(MipTexsLump)); }
size_t slotField(const BuiltMap& Map, size_t Slot) { return lumpStart(Map) + 4 + 4 * Slot; }
size_t headerField(const BuiltMap& Map, size_t Slot, size_t Field) { return Map.TextureHeaderAt(Slot) + Field; }

std::string lumpOutside(int32_t Size, int32_t Offset, const BuiltMap& Map) {
    return "The texture lump lies outside the map file (" + std::to_string(Size) + " bytes at offset " +
           std::to_string(Offset) + ", map is " + std::to_string(Map.Image.size()) + " bytes)";
}

// This offset counts from the lump's start, unlike the one in lumpOutside, which counts from the
// file's.
std::string placeIn(int32_t Offset, const BuiltMap& Map) {
    return "at offset " + std::to_string(Offset) + " of a lump of " + std::to_string(lumpSize(Map)) + " bytes";
}

void headerMaps(std::vector<HostileTextureMap>& Cases) {
    const std::vector<std::pair<std::string, MapKind>> Kinds = {
        {"v23", MapKind::Version23}, {"v29", MapKind::Version29}, {"bsp2", MapKind::Bsp2}, {"2psb", MapKind::TwoPsb}};
    // The fields after the image are the message when the whole map is refused, then the errors of
    // a map that is read, each with its slot. Both are empty for a map with nothing wrong.
    for (const auto& [Label, Kind] : Kinds)
        Cases.push_back({Label + "-plain", BuildMapOf(Kind, TwoSmall).Image, "", {}});
    // Round brackets make three bytes of value 29; in braces the same numbers would be a list of
    // two bytes.
    Cases.push_back(
        {"file-of-3-bytes", Bytes(3, 29), "The file is too short for a map (3 bytes, its version alone needs 4)", {}});
    Bytes Cut = BuildMapOf(MapKind::Version29, TwoSmall).Image;
    // One byte under the header's 124, a 4-byte version and 15 lump entries of 8 bytes.
    Cut.resize(123);
    Cases.push_back({"v29-header-cut-at-123-bytes",
                     Cut,
                     "The file is too short for a version 29 map (123 bytes, its header alone needs 124)",
                     {}});
    BuiltMap Thirty = BuildMapOf(MapKind::Version29, TwoSmall);
    PutInt32(Thirty.Image, 0, 28);
    Cases.push_back({"version-28",
                     Thirty.Image,
                     "Not a map of a known kind (its header begins with version 28; version 23, version 29, version "
                     "30, BSP2 and 2PSB maps are read)",
                     {}});
}

// Writes the low byte first, so 255 becomes FF 00; bits above the 16th are dropped. The at() calls
// throw when a field was worked out wrongly, instead of writing past the image.
void PutUInt16(Bytes& Image, size_t At, int32_t Value) {
    Image.at(At) = static_cast<uint8_t>(Value);
    Image.at(At + 1) = static_cast<uint8_t>(Value >> 8);
}

// Version-30 maps, whose textures carry palettes of their own and may be headers alone.
void halfLifeMaps(std::vector<HostileTextureMap>& Cases) {
    // The last texture has its final member set to true, which makes it a header alone, without
    // texels or palette.
    const std::vector<TestTexture> WithHeader = {
        {"wall", 16, 16}, {"floor", 16, 16}, {"sky_wad", 64, 32, {}, {}, true}};
    Cases.push_back({"v30-plain", BuildMapOf(MapKind::Version30, WithHeader).Image, "", {}});
    BuiltMap Swapped = BuildMapOf(MapKind::Version30, WithHeader);
    SwapFirstLumps(Swapped);
    Cases.push_back({"v30-first-lumps-swapped", Swapped.Image, "", {}});
    // Quake's textures under version 30: the first one's palette count is the next one's name.
    BuiltMap Quake = BuildMapOf(MapKind::Version29, TwoSmall);
    // Texture 0 ends at 12 + 380 = 392, where texture 1's name begins. Its letters "fl" are 0x66
    // and 0x6C, read as a count of 0x6C66 = 27750. Texture 1 ends at 772, the lump's end, so no
    // byte is left for a palette.
    PutInt32(Quake.Image, 0, 30);
    Cases.push_back({"v29-textures-under-version-30",
                     Quake.Image,
                     "",
                     {{0, "its palette counts 27750 colours; engines take 256 only"},
                      {1, "it is too short for its palette: its count and 256 colours need 770 bytes at offset 772, "
                          "the texture lump has 772"}}});
    BuiltMap Counted = BuildMapOf(MapKind::Version30, TwoSmall);
    PutUInt16(Counted.Image, PaletteAt(Counted, 1, TwoSmall[1]), 255);
    Cases.push_back({"v30-palette-of-255-colours",
                     Counted.Image,
                     "",
                     {{1, "its palette counts 255 colours; engines take 256 only"}}});
    BuiltMap Cut = BuildMapOf(MapKind::Version30, TwoSmall);
    // The image and the lump's size shrink by the same 200, so the lump still lies inside the map
    // and only the palette is short. With palettes each texture takes 380 + 770 = 1150 bytes,
    // padded to 1152, and the lump 12 + 2 * 1152 = 2316. Cut to 2116, it ends before texture 1's
    // palette does, at 1544 + 770 = 2314.
    Cut.Image.resize(Cut.Image.size() - 200);
    PutInt32(Cut.Image, LumpSizeField(MipTexsLump), lumpSize(Cut) - 200);
    Cases.push_back({"v30-last-palette-cut-short",
                     Cut.Image,
                     "",
                     {{1, "it is too short for its palette: its count and 256 colours need 770 bytes at offset 1544, "
                          "the texture lump has 2116"}}});
    BuiltMap Unpadded = BuildMapOf(MapKind::Version30, TwoSmall);
    // Removes just the two bytes of padding after the last palette. The lump then ends at 2314,
    // exactly where the palette does, and that must be accepted.
    Unpadded.Image.resize(Unpadded.Image.size() - 2);
    PutInt32(Unpadded.Image, LumpSizeField(MipTexsLump), lumpSize(Unpadded) - 2);
    Cases.push_back({"v30-last-palette-without-padding", Unpadded.Image, "", {}});
    Cases.push_back({"v30-header-alone-of-no-size",
                     BuildMapOf(MapKind::Version30, {{"wall", 16, 16}, {"ghost", 0, 16, {}, {}, true}}).Image,
                     "",
                     {{1, "it is a header alone, to be found in a WAD, and its size, 0 x 16, is not above 0"}}});
}

// An overload of the earlier lumpMaps; the vector's element type decides which one a call means.
// Here an impossible size is refused too, not only an impossible offset.
void lumpMaps(std::vector<HostileTextureMap>& Cases) {
    const auto withLump = [&](std::string Name, MapKind Kind, const std::function<int32_t(const BuiltMap&)>& Offset,
                              int32_t Size) {
        BuiltMap Map = BuildMapOf(Kind, TwoSmall);
        const int32_t At = Offset(Map);
        PutInt32(Map.Image, LumpOffsetField(MipTexsLump), At);
        PutInt32(Map.Image, LumpSizeField(MipTexsLump), Size);
        Cases.push_back({std::move(Name), Map.Image, lumpOutside(Size, At, Map), {}});
    };
    withLump(
        "v29-texture-lump-past-the-end", MapKind::Version29, [](const BuiltMap& Map) { return Map.Size() + 4; }, 100);
    // The offset is the right one, so the negative size alone causes the refusal.
    withLump(
        "bsp2-texture-lump-of-size-minus-1", MapKind::Bsp2, [](const BuiltMap& Map) { return Map.MipLumpOffset; }, -1);
    withLump(
        "2psb-texture-lump-at-minus-4", MapKind::TwoPsb, [](const BuiltMap&) { return -4; }, 100);
    withLump(
        "v29-texture-lump-whose-end-wraps", MapKind::Version29, [](const BuiltMap& Map) { return Map.MipLumpOffset; },
        INT32_MAX);

    // Why gets the map after the count was changed, so its message can quote the lump's real size.
    const auto withCount = [&](std::string Name, int32_t Count,
                               const std::function<std::string(const BuiltMap&)>& Why) {
        BuiltMap Map = BuildMapOf(MapKind::Version29, TwoSmall);
        PutInt32(Map.Image, lumpStart(Map), Count);
        Cases.push_back({std::move(Name), Map.Image, Why(Map), {}});
    };
    withCount("v29-count-minus-1", -1, [](const BuiltMap&) { return "The texture directory counts -1 textures"; });
    // The need is 4 + 4 * 2147483647 = 8589934592 bytes, which is 0 in 32 bits; a wrapped sum
    // would let the directory pass as fitting.
    withCount("v29-count-largest-int", INT32_MAX, [](const BuiltMap& Map) {
        return "The texture directory lies outside the texture lump (2147483647 textures need 8589934592 bytes, "
               "the texture lump is " +
               std::to_string(lumpSize(Map)) + " bytes)";
    });
    BuiltMap Tiny = BuildMapOf(MapKind::Version29, TwoSmall);
    PutInt32(Tiny.Image, LumpSizeField(MipTexsLump), 2);
    Cases.push_back({"v29-texture-lump-of-2-bytes",
                     Tiny.Image,
                     "The texture directory lies outside the texture lump (its count needs 4 bytes, the texture "
                     "lump is 2 bytes)",
                     {}});
    // A lump of size 0 is no error: the map simply has no textures. With 2 bytes, in the case
    // above, the lump is there but too short for its count.
    BuiltMap Empty = BuildMapOf(MapKind::Bsp2, TwoSmall);
    PutInt32(Empty.Image, LumpSizeField(MipTexsLump), 0);
    Cases.push_back({"bsp2-empty-texture-lump", Empty.Image, "", {}});
}

void slotMaps(std::vector<HostileTextureMap>& Cases) {
    // Changes slot 1 and leaves slot 0 good, so the expected errors also show that one bad slot
    // does not stop the others from being read. An empty Problem means that no error is expected.
    const auto withSlot = [&](std::string Name, const std::function<int32_t(const BuiltMap&)>& Offset,
                              const std::string& Problem) {
        BuiltMap Map = BuildMapOf(MapKind::Version29, TwoSmall);
        const int32_t At = Offset(Map);
        PutInt32(Map.Image, slotField(Map, 1), At);
        std::vector<std::pair<int32_t, std::string>> Errors;
        if (!Problem.empty())
            Errors.emplace_back(1, Problem + " (" + placeIn(At, Map) + ")");
        Cases.push_back({std::move(Name), Map.Image, "", Errors});
    };
    const std::string Outside = "its directory offset lies outside the texture lump";
    withSlot(
        "slot-offset-past-the-lump", [](const BuiltMap& Map) { return lumpSize(Map) + 8; }, Outside);
    // An offset equal to the lump's size has no byte inside, so the offset itself is at fault. At
    // 20 bytes before the end, in the last case, the offset is good and the header is what reaches
    // outside.
    withSlot(
        "slot-offset-at-the-lump-end", [](const BuiltMap& Map) { return lumpSize(Map); }, Outside);
    withSlot(
        "slot-offset-minus-2", [](const BuiltMap&) { return -2; }, Outside);
    withSlot(
        "slot-offset-smallest-int", [](const BuiltMap&) { return INT32_MIN; }, Outside);
    // -1 is the one negative offset that is allowed: it marks a texture that is not in the map,
    // while -2 is an error.
    withSlot(
        "slot-not-embedded", [](const BuiltMap&) { return -1; }, "");
    // Two slots with the same offset share one texture and are not an overlap; only textures that
    // begin at different places can be reported as overlapping.
    withSlot(
        "slot-sharing-the-first-texture", [](const BuiltMap& Map) { return Map.TextureOffsets[0]; }, "");
    withSlot(
        "header-straddles-the-lump-end", [](const BuiltMap& Map) { return lumpSize(Map) - 20; },
        "its header reaches outside the texture lump");
}

void headerFieldMaps(std::vector<HostileTextureMap>& Cases) {
    // Field is the byte offset in texture 1's header: 16 width, 20 height, 24 to 36 the sub-mips.
    const auto withField = [&](std::string Name, size_t Field, int32_t Value, const std::string& Problem) {
        BuiltMap Map = BuildMapOf(MapKind::Bsp2, TwoSmall);
        PutInt32(Map.Image, headerField(Map, 1, Field), Value);
        Cases.push_back({std::move(Name), Map.Image, "", {{1, Problem}}});
    };
    withField("width-0", 16, 0, "its size, 0 x 16, is not above 0");
    withField("height-minus-16", 20, -16, "its size, 16 x -16, is not above 0");
    // Changing a header field moves nothing, so the place of texture 1 in an untouched map serves
    // for all the messages below.
    const BuiltMap Plain = BuildMapOf(MapKind::Bsp2, TwoSmall);
    const std::string At = placeIn(Plain.TextureOffsets[1], Plain);
    withField("width-huge", 16, 65536, "its sub-mips reach outside the texture lump (65536 x 16 texels " + At + ")");
    // Texture 1 starts at 392, so offset 380 puts the 4 bytes of sub-mip 4 at 772, exactly where
    // the lump ends.
    withField("sub-mip-4-past-the-lump", 36, 380,
              "its sub-mips reach outside the texture lump (16 x 16 texels " + At + ")");
    // Cancels texture 1's offset and goes one further, to the byte just before the lump. That byte
    // is still inside the file, but this reader keeps textures within the lump.
    withField("sub-mip-2-before-the-lump", 28, -Plain.TextureOffsets[1] - 1,
              "its sub-mips reach outside the texture lump (16 x 16 texels " + At + ")");

    BuiltMap Unended = BuildMapOf(MapKind::Bsp2, {{"wall", 16, 16}, {"abcdefghijklmnop", 16, 16}});
    Cases.push_back({"name-without-terminating-zero",
                     Unended.Image,
                     "",
                     {{1, "its name has no terminating zero in its 16 bytes"}}});

    // Texture 0's sub-mip 4 points into texture 1: their bytes overlap, reported on the later one.
    BuiltMap Overlap = BuildMapOf(MapKind::Version29, TwoSmall);
    // The textures are 380 bytes apart, so this is 480, or byte 100 of texture 1: past its header,
    // among its texels.
    const int32_t IntoNext = Overlap.TextureOffsets[1] - Overlap.TextureOffsets[0] + 100;
    PutInt32(Overlap.Image, headerField(Overlap, 0, 36), IntoNext);
    Cases.push_back({"two-textures-overlap", Overlap.Image, "", {{1, "its bytes overlap those of texture 0"}}});

    // Slot 1 points into texture 0's sub-mip 1, whose zeros read as a header of 0 x 0 texels: the
    // garbage and the overlap are both errors.
    BuiltMap Inside =
        BuildMapOf(MapKind::Version29, {{"wall", 16, 16, [](int, size_t) { return uint8_t{0}; }}, {"floor", 16, 16}});
    // Skips texture 0's 40-byte header and 64 of the 256 bytes of sub-mip 1. The 40 bytes read as
    // a header from there are all inside that sub-mip, hence all zero.
    PutInt32(Inside.Image, slotField(Inside, 1), Inside.TextureOffsets[0] + 40 + 64);
    Cases.push_back({"header-inside-another-textures-texels",
                     Inside.Image,
                     "",
                     {{1, "its size, 0 x 0, is not above 0"}, {1, "its header lies inside the bytes of texture 0"}}});

    // Found by fuzzing: the last texture's sub-mips end at the lump's end, its size rule's padding
    // past it, as a compiler that does not pad leaves it; nothing may read the padding.
    BuiltMap Unpadded = BuildMapOf(MapKind::Version29, {{"wall", 16, 16}, {"{grate", 56, 56}});
    // The texture has 40 + 3136 * 85 / 64 = 4205 bytes, padded to 4208, so the three bytes removed
    // are all padding and no texel is lost.
    Unpadded.Image.resize(Unpadded.Image.size() - 3);
    PutInt32(Unpadded.Image, LumpSizeField(MipTexsLump), lumpSize(Unpadded) - 3);
    Cases.push_back({"last-texture-without-its-padding", Unpadded.Image, "", {}});

    // More textures than the 256 that HostileMaps allows; this reader sets no such limit.
    std::vector<TestTexture> Many;
    for (int Index = 0; Index < 300; ++Index)
        Many.push_back({"t" + std::to_string(Index), 16, 16});
    Cases.push_back({"300-textures", BuildMapOf(MapKind::Version29, Many).Image, "", {}});
}

// Texinfo and faces lumps that make the engine refuse the map: errors of the whole map, slot -1.
void faceMaps(std::vector<HostileTextureMap>& Cases) {
    // Slots holds the texture slot of each texinfo, Faces the texinfo of each face. Spoil runs
    // after both lumps are added so that it can damage them; an empty function leaves them as they
    // are.
    const auto withFaces = [&](std::string Name, MapKind Kind, const std::vector<int32_t>& Slots,
                               const std::vector<int32_t>& Faces, const std::string& Problem,
                               const std::function<void(BuiltMap&)>& Spoil) {
        BuiltMap Map = BuildMapOf(Kind, TwoSmall);
        AddFaceLumps(Map, Kind, Slots, Faces);
        if (Spoil)
            Spoil(Map);
        std::vector<std::pair<int32_t, std::string>> Errors;
        if (!Problem.empty())
            Errors.emplace_back(-1, Problem);
        Cases.push_back({std::move(Name), Map.Image, "", Errors});
    };
    withFaces("v29-faces-and-texinfos", MapKind::Version29, {0, 1}, {0, 1, 1}, "", {});
    // With two records only texinfos 0 and 1 exist, so 2 and 65535 are both counted and the first
    // of them, at face 1, is named.
    withFaces("v29-face-texinfo-past-the-lump", MapKind::Version29, {0, 1}, {0, 2, 65535, 1},
              "2 faces name a texinfo outside the texinfo lump's 2 records (the first: face 1 names texinfo 2)", {});
    withFaces("bsp2-face-texinfo-minus-1", MapKind::Bsp2, {0, 1}, {-1},
              "1 face names a texinfo outside the texinfo lump's 2 records (the first: face 0 names texinfo -1)", {});
    withFaces("2psb-faces-without-texinfos", MapKind::TwoPsb, {}, {0},
              "1 face names a texinfo outside the texinfo lump's 0 records (the first: face 0 names texinfo 0)", {});
    // The only face uses texinfo 0, which is good; the bad texinfo is reported even though no face
    // names it.
    withFaces("v29-texinfo-slot-past-the-directory", MapKind::Version29, {0, 2, 1}, {0},
              "1 texinfo names a texture slot outside the directory's 2 slots (the first: texinfo 1 names slot 2), "
              "which the original engine refuses (\"miptex >= numtextures\")",
              {});
    withFaces("2psb-texinfo-slot-minus-3", MapKind::TwoPsb, {-3, INT32_MIN}, {0, 1},
              "2 texinfos name a texture slot outside the directory's 2 slots (the first: texinfo 0 names slot -3), "
              "which the original engine refuses (\"miptex >= numtextures\")",
              {});
    // Three faces take 60 bytes; 53 leaves two whole records and 13 bytes over. The broken size is
    // the single error expected, with nothing about the faces in it.
    withFaces("v29-faces-lump-cut-short", MapKind::Version29, {0, 1}, {0, 1, 1},
              "the faces lump's 53 bytes are not a whole number of its 20-byte records, which the engine refuses",
              [](BuiltMap& Map) { PutInt32(Map.Image, LumpSizeField(FacesLump), 53); });
    withFaces("bsp2-texinfo-lump-cut-short", MapKind::Bsp2, {0, 1}, {0},
              "the texinfo lump's 79 bytes are not a whole number of its 40-byte records, which the engine refuses",
              [](BuiltMap& Map) { PutInt32(Map.Image, LumpSizeField(TexinfoLump), 79); });
    // Moves one of the two lumps outside the file. The map is still read, so the problem is listed
    // under slot -1 and the message for a refused map stays empty.
    const auto outsideLump = [&](std::string Name, MapKind Kind, int Lump, const std::string& LumpName, int32_t Offset,
                                 int32_t Size) {
        BuiltMap Map = BuildMapOf(Kind, TwoSmall);
        AddFaceLumps(Map, Kind, {0, 1}, {0, 1});
        PutInt32(Map.Image, LumpOffsetField(Lump), Offset);
        PutInt32(Map.Image, LumpSizeField(Lump), Size);
        Cases.push_back({std::move(Name),
                         Map.Image,
                         "",
                         {{-1, "the " + LumpName + " lump lies outside the map file (" + std::to_string(Size) +
                                   " bytes at offset " + std::to_string(Offset) + ", map is " +
                                   std::to_string(Map.Image.size()) + " bytes), so no face is counted"}}});
    };
    outsideLump("v29-faces-lump-past-the-end", MapKind::Version29, FacesLump, "faces", 1000000, 40);
    outsideLump("2psb-texinfo-lump-of-size-minus-40", MapKind::TwoPsb, TexinfoLump, "texinfo", 200, -40);
    // 200 + INT32_MAX does not fit in 32 bits; a wrapped end would be negative and look as if it
    // lay inside the file.
    outsideLump("bsp2-faces-lump-whose-end-wraps", MapKind::Bsp2, FacesLump, "faces", 200, INT32_MAX);
    // Without a texture lump the engine draws every face with a stand-in: no slot to lie outside.
    withFaces("v29-faces-without-a-texture-lump", MapKind::Version29, {0, 7}, {0, 1}, "",
              [](BuiltMap& Map) { PutInt32(Map.Image, LumpSizeField(MipTexsLump), 0); });
    // The faces' layout of version 23 is not known: its lumps 6 and 7 are not read.
    withFaces("v23-faces-of-another-layout", MapKind::Version23, {0, 9}, {0, 5}, "", {});
}

} // namespace

std::vector<HostileTextureMap> HostileTextureMaps() {
    std::vector<HostileTextureMap> Cases;
    headerMaps(Cases);
    halfLifeMaps(Cases);
    lumpMaps(Cases);
    slotMaps(Cases);
    headerFieldMaps(Cases);
    faceMaps(Cases);
    return Cases;
}

namespace {

// A raw picture with no header. Any four of its bytes read as 0x11111111 = 286331153, which is
// what a miptex reader finds as both width and height.
Bytes rawPicture() { return Bytes(128 * 128, 0x11); }

// Type 0x44 is a WAD2 file's miptex, and the final 0 means that the lump is not compressed. The
// lump and the texture inside it get the same name.
WadLump mipLump(const std::string& Name, int32_t Side) { return {Name, 0x44, BuildMipTex({Name, Side, Side}), 0}; }

// Damage to the header or directory makes the whole file unreadable, so these cases have a message
// and no problems per lump. The plain file has an empty message and one empty problem for each of
// its two lumps.
void refusedWads(std::vector<HostileWad>& Cases) {
    const Bytes Plain = BuildWad({mipLump("wall", 16), mipLump("floor", 32)});
    Cases.push_back({"plain", Plain, "", {"", ""}});
    Cases.push_back({"empty-file", {}, "The WAD file is too small (0 bytes, its header alone needs 12)", {}});
    Cases.push_back({"11-bytes",
                     Bytes(Plain.begin(), Plain.begin() + 11),
                     "The WAD file is too small (11 bytes, its header alone needs 12)",
                     {}});
    Cases.push_back({"bad-magic",
                     BuildWad({mipLump("wall", 16)}, "PACK"),
                     "Not a WAD file (its first four bytes are neither \"WAD2\" nor \"WAD3\")",
                     {}});
    Bytes Past = Plain;
    // Byte 8 holds the directory's offset. Two entries of 32 bytes need 64, and only 40 are left
    // from here to the end.
    PutInt32(Past, 8, static_cast<int32_t>(Plain.size()) - 40);
    Cases.push_back({"directory-past-the-end",
                     Past,
                     "The WAD directory lies outside the file (2 entries at offset " +
                         std::to_string(Plain.size() - 40) + ", the file is " + std::to_string(Plain.size()) +
                         " bytes)",
                     {}});
    Bytes Negative = Plain;
    PutInt32(Negative, 4, -1);
    Cases.push_back({"count-minus-1",
                     Negative,
                     "The WAD directory lies outside the file (-1 entries at offset " +
                         std::to_string(GetInt32(Plain, 8)) + ", the file is " + std::to_string(Plain.size()) +
                         " bytes)",
                     {}});
}

void wad3Files(std::vector<HostileWad>& Cases) {
    const std::vector<TestTexture> Two = {{"hltest", 64, 64}, {"!water", 32, 32}};
    Cases.push_back({"wad3", BuildWad3(Two), "", {"", ""}});
    Bytes Counted = BuildWad3(Two);
    // Finds the first texture's palette count: 12 bytes of WAD header, 40 of miptex header, then
    // 4096 * 85 / 64 = 5440 texels in four sub-mips, so byte 5492.
    PutUInt16(Counted, 12 + 40 + 64 * 64 * 85 / 64, 255);
    Cases.push_back(
        {"wad3-palette-of-255-colours", Counted, "", {"its palette counts 255 colours; engines take 256 only", ""}});
    // One writer leaves the padding out of a lump's size.
    Bytes Unpadded = BuildWad3(Two);
    // An entry's size is 4 bytes into it. The lump needs 40 + 5440 + 770 = 6250 bytes, which
    // padding brings to 6252; the smaller size must be accepted.
    PutInt32(Unpadded, static_cast<size_t>(GetInt32(Unpadded, 8)) + 4, 6250);
    Cases.push_back({"wad3-lump-size-without-padding", Unpadded, "", {"", ""}});
    // One problem for each lump, in the directory's order. The second has the right type for a
    // WAD3 file but no palette: its 380 bytes end where the palette's count should begin.
    Cases.push_back(
        {"wad3-of-other-lumps",
         BuildWad({{"wall", 0x44, BuildMipTex({"wall", 16, 16}), 0},
                   {"quake", 0x43, BuildMipTex({"quake", 16, 16}), 0},
                   {"pic", 0x42, Bytes(64, 2), 0},
                   {"font", 0x46, Bytes(64, 2), 0},
                   {"palette", 0x40, Bytes(768, 3), 0}},
                  "WAD3"),
         "",
         {"it is not a miptex (type 0x44, a WAD2 file's; a WAD3 file's miptexes are 0x43)",
          "it is too short for its palette: its count and 256 colours need 770 bytes at offset 380, it "
          "has 380",
          "it is not a miptex (type 0x42)", "it is not a miptex (type 0x46)", "it is not a miptex (type 0x40)"}});
    // The reverse of the case above: a complete miptex with its palette, under a type that a WAD2
    // file does not use for miptexes.
    Cases.push_back({"wad2-with-a-half-life-miptex",
                     BuildWad({{"hltest", 0x43, BuildPalettedMipTex({"hltest", 16, 16}), 0}}),
                     "",
                     {"it is not a miptex (type 0x43)"}});
}

// The file opens in all these cases; a lump that cannot be used gets a problem of its own, and the
// good lump beside it still gets an empty one.
void skippedLumps(std::vector<HostileWad>& Cases) {
    Cases.push_back({"raw-picture-typed-miptex",
                     BuildWad({{"conchars", 0x44, rawPicture(), 0}, mipLump("wall", 16)}),
                     "",
                     {"its size, 286331153 x 286331153, has more texels than 32 bits can count", ""}});
    Cases.push_back({"lumps-that-are-no-miptex",
                     BuildWad({{"", 0x44, BuildMipTex({"x", 16, 16}), 0},
                               {"short", 0x44, Bytes(20, 1), 0},
                               {"pic", 0x42, Bytes(64, 2), 0},
                               {"palette", 0x40, Bytes(768, 3), 0},
                               {"packed", 0x44, BuildMipTex({"packed", 16, 16}), 1}}),
                     "",
                     {"it has no name", "it is too small for a miptex header (20 bytes)",
                      "it is not a miptex (type 0x42)", "it is not a miptex (type 0x40)", "it is compressed"}});
    Bytes Outside = BuildWad({mipLump("wall", 16)});
    const size_t Entry = static_cast<size_t>(GetInt32(Outside, 8));
    // An entry begins with the lump's offset. Set to the file's size, it leaves none of the 380
    // bytes inside.
    PutInt32(Outside, Entry, static_cast<int32_t>(Outside.size()));
    Cases.push_back({"lump-past-the-end",
                     Outside,
                     "",
                     {"it lies outside the WAD file (380 bytes at offset " + std::to_string(Outside.size()) + ")"}});
    Bytes Cut = BuildWad({mipLump("wall", 16)});
    // Only the size in the directory shrinks, the bytes are still in the file; the lump is judged
    // by what its entry says it has.
    PutInt32(Cut, static_cast<size_t>(GetInt32(Cut, 8)) + 4, 300);
    Cases.push_back({"miptex-cut-short", Cut, "", {"it is cut short: its 16 x 16 texels need 380 bytes, it has 300"}});
}

} // namespace

std::vector<HostileWad> HostileWads() {
    std::vector<HostileWad> Cases;
    refusedWads(Cases);
    wad3Files(Cases);
    skippedLumps(Cases);
    return Cases;
}
