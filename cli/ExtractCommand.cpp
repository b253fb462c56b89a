/*
 * Writes the textures a map embeds either as files in a folder or as the lumps of one WAD. PlanOf
 * first puts every directory slot into one group, and only the slots in Written go on to
 * WriteFolder or WriteWad. Both do the costly work in parallel, each thread filling the element of
 * its own index, and print their results afterwards from the calling code. Skipped slots are
 * warned of before anything is written and make the outcome DoneWithProblems.
 */
#include "cli/ExtractCommand.h"

#include "bsp/MapTextures.h"
#include "cli/NamedErrors.h"
#include "cli/ProgressLine.h"
#include "cli/RunInParallel.h"
#include "cli/ShownNames.h"
#include "cli/TextureFileNames.h"
#include "core/MappedFile.h"
#include "core/OutputFolder.h"
#include "core/SafeFileWriter.h"
#include "imaging/Palette.h"
#include "imaging/PictureFile.h"
#include "imaging/SubMipPicture.h"
#include "wad/MipTexBytes.h"
#include "wad/Wad2Writer.h"

#include <filesystem>
#include <utility>

namespace {

using TFormat = TExtractCommand::TFormat;

// Only a view: Bytes must outlive the span and stay unchanged while it is in use.
std::span<const uint8_t> BytesOf(const QByteArray& Bytes) {
    return {reinterpret_cast<const uint8_t*>(Bytes.constData()), static_cast<size_t>(Bytes.size())};
}

// Mip is no picture format and would come out as Png here; FilesOf deals with it before calling
// this.
TPictureFormat PictureFormatOf(TFormat Format) {
    switch (Format) {
    case TFormat::Bmp:
        return TPictureFormat::Bmp;
    case TFormat::Tga:
        return TPictureFormat::Tga;
    default:
        return TPictureFormat::Png;
    }
}

// The map's name without its extension, in the current folder; for a map without one, its name and
// ".textures", so that the folder is not the map.
std::string DefaultFolder(const std::string& Map) {
    const std::filesystem::path Path(Map);
    // "maps/e1m1.bsp" gives "e1m1", and "maps/e1m1" gives "e1m1.textures".
    return Path.has_extension() ? Path.stem().string() : Path.filename().string() + ".textures";
}

// A texture as a miptex of its own, with its palette where it carries one: a MIP file, a WAD lump.
std::vector<uint8_t> MipTexOf(const TTextureSlot& Slot) {
    return Slot.Palette ? MipTexBytes(Slot.Entry, *Slot.Palette) : MipTexBytes(Slot.Entry);
}

// The files of one texture, each name with its bytes, pictures in Palette, the texture's.
std::vector<std::pair<std::string, QByteArray>> FilesOf(const TTextureSlot& Slot, const TPalette& Palette,
                                                        const std::string& Stem, TFormat Format, bool AllMips) {
    const TBspMipEntry& Entry = Slot.Entry;
    // A MIP file holds the whole miptex, so one file is enough and AllMips makes no difference.
    if (Format == TFormat::Mip) {
        const std::vector<uint8_t> MipTex = MipTexOf(Slot);
        return {{Stem + ".mip",
                 QByteArray(reinterpret_cast<const char*>(MipTex.data()), static_cast<qsizetype>(MipTex.size()))}};
    }
    const TPictureFormat Picture = PictureFormatOf(Format);
    const std::string Extension = "." + TPictureFile::Extension(Picture);
    std::vector<std::pair<std::string, QByteArray>> Files;
    for (int SubMip = 1; SubMip <= (AllMips ? 4 : 1); ++SubMip) {
        const int32_t Width = Entry.SubMipWidth(SubMip);
        const int32_t Height = Entry.SubMipHeight(SubMip);
        // A sub-mip without width or height gets no file; the other sizes are still written.
        if (Width <= 0 || Height <= 0)
            continue;
        const QImage Drawn = SubMipFilePicture(Entry, SubMip, &Palette, Picture);
        const std::string Name = SubMip == 1 ? Stem : TTextureFileNames::SubMipStem(Stem, SubMip);
        Files.emplace_back(Name + Extension, TPictureFile::Encode(Drawn, Picture));
    }
    return Files;
}

// What becomes of every slot of the directory: each is in exactly one of these.
struct TPlan {
    std::vector<size_t> Written; // slots, in order
    std::vector<std::string> Skipped;
    size_t NotEmbedded = 0;
    size_t InWad = 0;  // headers alone
    size_t Shared = 0; // slots that hold the offset of an earlier one
};

std::string SkipText(const TTextureLump& Lump, size_t Slot) {
    const TTextureSlot& Skipped = Lump.Slots()[Slot];
    // Called for slots PlanOf skips for their position: it names the header when that is outside
    // the lump, otherwise the bytes after it.
    return SlotSubject(Slot, SlotName(Skipped)) + " is skipped: its " +
           (Skipped.HeaderInside ? "bytes do" : "header does") + " not lie inside the texture lump (see check)";
}

TPlan PlanOf(const TTextureLump& Lump, bool ToWad) {
    TPlan Plan;
    for (size_t Slot = 0; Slot < Lump.Slots().size(); ++Slot) {
        const TTextureSlot& Texture = Lump.Slots()[Slot];
        // The order of the tests decides the group. A shared slot is counted once as such,
        // whatever is wrong with its texture, since the earlier slot tells of that. HeaderOnly
        // comes before PixelsInside, so a texture whose texels are left to a WAD is counted and
        // not warned of.
        if (!Texture.Embedded())
            ++Plan.NotEmbedded;
        else if (Lump.SharesEarlierSlot(Slot))
            ++Plan.Shared;
        else if (Texture.HeaderOnly)
            ++Plan.InWad;
        else if (!Texture.PixelsInside)
            Plan.Skipped.push_back(SkipText(Lump, Slot));
        else if (ToWad && Texture.Entry.NameText().empty()) // a lump is found by its name
            Plan.Skipped.push_back(SlotSubject(Slot, "") + " is skipped: a WAD lump needs a name");
        else
            Plan.Written.push_back(Slot);
    }
    return Plan;
}

// "6 slots: 2 textures extracted, 2 skipped, ...": every slot, by what became of it.
std::string SummaryOf(const TPlan& Plan, size_t Slots) {
    // Slots and written textures are always told, even when they are 0; the other groups appear
    // only when they hold something.
    std::string Summary = Counted(Slots, "slot") + ": " + Counted(Plan.Written.size(), "texture") + " extracted";
    if (!Plan.Skipped.empty())
        Summary += ", " + std::to_string(Plan.Skipped.size()) + " skipped";
    if (Plan.NotEmbedded > 0)
        Summary += ", " + std::to_string(Plan.NotEmbedded) + " not embedded (to be found in a WAD at run time)";
    if (Plan.InWad > 0)
        Summary += ", " + std::to_string(Plan.InWad) + " in a WAD (the map holds their headers alone)";
    if (Plan.Shared > 0)
        Summary += ", " + std::to_string(Plan.Shared) + " the same texture as an earlier slot (written once)";
    return Summary;
}

} // namespace

TExtractCommand::TExtractCommand(TOptions Given, const TConsole& Output) : Options(std::move(Given)), Console(Output) {}

TExitCode TExtractCommand::Run() const {
    // Declared before Map, which is given the address of its bytes, so the mapping is released
    // after Map is gone.
    const TMappedFile File = ReadNamed(Options.Map, [&] { return TMappedFile(Options.Map); });
    const TMapTextures Map = ReadNamed(Options.Map, [&] { return TMapTextures({File.Address(), File.Size()}); });
    const TPlan Plan = PlanOf(Map.Lump(), !Options.Wad.empty());
    for (const std::string& Skip : Plan.Skipped)
        Console.Warn(Skip);
    if (Options.Wad.empty())
        WriteFolder(Map.Lump(), Plan.Written);
    else
        WriteWad(Map.Lump(), Plan.Written);
    Console.Note(SummaryOf(Plan, Map.Lump().Slots().size()));
    // Only skipped slots count as a problem; slots that are shared, not embedded or held in a WAD
    // leave the outcome Done.
    return Plan.Skipped.empty() ? TExitCode::Done : TExitCode::DoneWithProblems;
}

void TExtractCommand::WriteWad(const TTextureLump& Lump, const std::vector<size_t>& Slots) const {
    TProgressLine Progress(Console, "extract", Slots.size());
    // Sized in advance so that each thread stores into its own element without a lock, and the
    // lumps can be added below in slot order, whichever thread finished first.
    std::vector<std::vector<uint8_t>> Lumps(Slots.size());
    RunInParallel(
        Slots.size(), Options.Jobs,
        [&](size_t Index) {
            Lumps[Index] = MipTexOf(Lump.Slots()[Slots[Index]]);
            Progress.Advance();
        },
        TCallingThread::Works);
    TWad2Writer Writer(Lump.TexturesCarryPalettes());
    for (std::vector<uint8_t>& MipTex : Lumps)
        Writer.Add(std::move(MipTex));
    // The file is written only once all lumps are ready, and its name is printed only if that
    // succeeded.
    WriteNamed(Options.Wad, [&] { WriteFileSafely(Options.Wad, Writer.Bytes()); });
    Console.Result(PrintableName(Options.Wad));
}

void TExtractCommand::WriteFolder(const TTextureLump& Lump, const std::vector<size_t>& Slots) const {
    // All names are settled before the threads start, so they do not depend on which texture is
    // finished first.
    const TTextureFileNames FileNames(Lump.TextureNames(Slots));
    for (const std::string& Collision : FileNames.Collisions())
        Console.Warn(Collision);
    const TOutputFolder Folder(Options.Folder.empty() ? DefaultFolder(Options.Map) : Options.Folder);
    TProgressLine Progress(Console, "extract", Slots.size());
    std::vector<std::vector<std::string>> Written(Slots.size());
    // Converted once and then only read by the threads.
    const TPalette MapPalette = PaletteObjectOf(Options.MapPalette);
    RunInParallel(
        Slots.size(), Options.Jobs,
        [&](size_t Index) {
            // Index is a place in Slots, not a slot number: with Slots holding 0 and 3, Index 1 is
            // slot 3. FileNames and Written go by Index too.
            const TTextureSlot& Slot = Lump.Slots()[Slots[Index]];
            // A palette the texture carries takes precedence over the one for the map.
            const TPalette Palette = Slot.Palette ? PaletteObjectOf(OwnPaletteOf(*Slot.Palette)) : MapPalette;
            for (const auto& [Name, Bytes] :
                 FilesOf(Slot, Palette, FileNames.Stem(Index), Options.Format, Options.AllMips)) {
                Folder.Write(Name, BytesOf(Bytes));
                // Noted after the write has returned, so the list holds finished files alone.
                Written[Index].push_back(Name);
            }
            Progress.Advance();
        },
        TCallingThread::OnlyWaits);
    // Printed after the parallel part, so the paths come in slot order and not in the order of
    // completion.
    for (const std::vector<std::string>& Files : Written)
        for (const std::string& Name : Files)
            Console.Result(PrintableName(Folder.PathOf(Name)));
}
