#include "cli/ExtractCommand.h"

#include "bsp/MapTextures.h"
#include "bsp/MipTexBytes.h"
#include "bsp/Wad2Writer.h"
#include "cli/CommandGuard.h"
#include "cli/FindingText.h"
#include "cli/Parallel.h"
#include "cli/ProgressLine.h"
#include "cli/TextureFileNames.h"
#include "core/MappedFile.h"
#include "core/OutputFolder.h"
#include "core/SafeFileWriter.h"
#include "imaging/Palette.h"
#include "imaging/PictureFile.h"
#include "imaging/SubMipPicture.h"

#include <filesystem>
#include <utility>

namespace {

using TFormat = TExtractCommand::TFormat;

std::span<const uint8_t> BytesOf(const QByteArray& Bytes) {
    return {reinterpret_cast<const uint8_t*>(Bytes.constData()), static_cast<size_t>(Bytes.size())};
}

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

std::string DefaultFolder(const std::string& Map) { return std::filesystem::path(Map).stem().string(); }

// The files of one texture, each name with its bytes.
std::vector<std::pair<std::string, QByteArray>> FilesOf(const TBspMipEntry& Entry, const std::string& Stem,
                                                        TFormat Format, bool AllMips) {
    if (Format == TFormat::Mip) {
        const std::vector<uint8_t> MipTex = MipTexBytes(Entry);
        return {{Stem + ".mip",
                 QByteArray(reinterpret_cast<const char*>(MipTex.data()), static_cast<qsizetype>(MipTex.size()))}};
    }
    const TPictureFormat Picture = PictureFormatOf(Format);
    const std::string Extension = "." + TPictureFile::Extension(Picture);
    std::vector<std::pair<std::string, QByteArray>> Files;
    for (int SubMip = 1; SubMip <= (AllMips ? 4 : 1); ++SubMip) {
        const int32_t Width = Entry.SubMipWidth(SubMip);
        const int32_t Height = Entry.SubMipHeight(SubMip);
        if (Width <= 0 || Height <= 0)
            continue;
        const QImage Drawn = SubMipFilePicture(Entry, SubMip, &TheGamePalette(), Picture);
        const std::string Name = SubMip == 1 ? Stem : TTextureFileNames::SubMipStem(Stem, SubMip);
        Files.emplace_back(Name + Extension, TPictureFile::Encode(Drawn, Picture));
    }
    return Files;
}

struct TPlan {
    std::vector<size_t> Written; // slots, in order
    size_t NotEmbedded = 0;
    std::vector<std::string> Skipped;
};

TPlan PlanOf(const TTextureLump& Lump, bool ToWad) {
    TPlan Plan;
    for (const TTextureSlot& Slot : Lump.Slots())
        Plan.NotEmbedded += Slot.Embedded() ? 0 : 1;
    for (const size_t Slot : Lump.DistinctTextures()) {
        if (ToWad && Lump.Slots()[Slot].Entry.NameText().empty()) // a lump is found by its name
            Plan.Skipped.push_back(SlotSubject(Slot, "") + " is skipped: a WAD lump needs a name");
        else if (Lump.Slots()[Slot].PixelsInside)
            Plan.Written.push_back(Slot);
        else
            Plan.Skipped.push_back(SlotSubject(Slot, SlotName(Lump.Slots()[Slot])) +
                                   " is skipped: its bytes do not lie inside the texture lump (see check)");
    }
    return Plan;
}

} // namespace

TExtractCommand::TExtractCommand(TOptions Given, const TConsole& Output) : Options(std::move(Given)), Console(Output) {}

TExitCode TExtractCommand::Run() const {
    const TMappedFile File = ReadNamed(Options.Map, [&] { return TMappedFile(Options.Map); });
    const TMapTextures Map = ReadNamed(Options.Map, [&] { return TMapTextures({File.Address(), File.Size()}); });
    const TPlan Plan = PlanOf(Map.Lump(), !Options.Wad.empty());
    for (const std::string& Skip : Plan.Skipped)
        Console.Warn(Skip);
    if (Plan.NotEmbedded > 0)
        Console.Note(Counted(Plan.NotEmbedded, "slot") +
                     " naming a texture the map does not embed (to be found in a WAD at run time); skipped");
    if (Options.Wad.empty())
        WriteFolder(Map.Lump(), Plan.Written);
    else
        WriteWad(Map.Lump(), Plan.Written);
    Console.Note(Counted(Plan.Written.size(), "texture") + " extracted");
    return Plan.Skipped.empty() ? TExitCode::Done : TExitCode::DoneWithProblems;
}

void TExtractCommand::WriteWad(const TTextureLump& Lump, const std::vector<size_t>& Slots) const {
    TProgressLine Progress(Console, "extract", Slots.size());
    std::vector<std::vector<uint8_t>> Lumps(Slots.size());
    RunInParallel(Slots.size(), Options.Jobs, [&](size_t Index) {
        Lumps[Index] = MipTexBytes(Lump.Slots()[Slots[Index]].Entry);
        Progress.Advance();
    });
    TWad2Writer Writer;
    for (std::vector<uint8_t>& MipTex : Lumps)
        Writer.Add(std::move(MipTex));
    WriteFileSafely(Options.Wad, Writer.Bytes());
    Console.Result(PrintableName(Options.Wad));
}

void TExtractCommand::WriteFolder(const TTextureLump& Lump, const std::vector<size_t>& Slots) const {
    const TTextureFileNames FileNames(Lump.TextureNames(Slots));
    for (const std::string& Collision : FileNames.Collisions())
        Console.Warn(Collision);
    const TOutputFolder Folder(Options.Folder.empty() ? DefaultFolder(Options.Map) : Options.Folder);
    TProgressLine Progress(Console, "extract", Slots.size());
    std::vector<std::vector<std::string>> Written(Slots.size());
    RunInParallel(Slots.size(), Options.Jobs, [&](size_t Index) {
        const TBspMipEntry& Entry = Lump.Slots()[Slots[Index]].Entry;
        for (const auto& [Name, Bytes] : FilesOf(Entry, FileNames.Stem(Index), Options.Format, Options.AllMips)) {
            Folder.Write(Name, BytesOf(Bytes));
            Written[Index].push_back(Name);
        }
        Progress.Advance();
    });
    for (const std::vector<std::string>& Files : Written)
        for (const std::string& Name : Files)
            Console.Result(PrintableName((std::filesystem::path(Folder.Path()) / Name).string()));
}
