/*
 * Puts new texels into a copy of the map held in memory and writes the file only at the end. Run
 * reads the map whole, finds sources for its readable textures in a folder or a WAD, and lets
 * worker threads write over the texels inside that block, which Write then saves. Outcomes are
 * gathered by texture and reported in order once the threads are done. One failed texture stops
 * the run before anything is written, while skipped ones do not.
 */
#include "cli/ReplaceCommand.h"

#include "bsp/BspMipEntry.h"
#include "bsp/MapTextures.h"
#include "bsp/TextFormat.h"
#include "bsp/TextureLumpCheck.h"
#include "bsp/Wad2File.h"
#include "cli/CommandGuard.h"
#include "cli/FindingText.h"
#include "cli/Parallel.h"
#include "cli/ProgressLine.h"
#include "cli/TextureFileNames.h"
#include "core/Exception.h"
#include "core/InputFile.h"
#include "core/MappedFile.h"
#include "core/SafeFileWriter.h"
#include "imaging/PictureFile.h"
#include "imaging/SubMipSampling.h"
#include "imaging/SubMipWriting.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace {

std::string SizeText(int32_t Width, int32_t Height) { return std::to_string(Width) + " x " + std::to_string(Height); }

// One picture file found for a texture or one of its sub-mips.
struct TPictureSource {
    std::string Path;
    TPictureFormat Format = TPictureFormat::Png;
};

// Where a texture's new texels come from, if from anywhere.
struct TSource {
    // The picture of sub-mip 1. FromPictures reads it without a check, so it must be set whenever
    // Given() holds and none of the other three sources or marks is.
    std::optional<TPictureSource> Picture;
    std::array<std::optional<TPictureSource>, 3> SubMips; // sub-mips 2 to 4 as pictures of their own
    std::string MipFile;
    // Points into the WAD kept by TFoundSources, which must outlive it.
    const TWad2File::TLump* Lump = nullptr;
    std::string Ambiguous; // the files, when more than one could be the texture

    // An ambiguous source counts as given, so that the texture is reported as skipped and not as
    // kept. SubMips need no test here, because FindInFolder marks sub-mip pictures without a main
    // source as ambiguous.
    bool Given() const { return Picture || !MipFile.empty() || Lump != nullptr || !Ambiguous.empty(); }
};

// What became of one texture. Skipped leaves the texture alone and lets the run go on to write the
// others; Failed keeps the whole map from being written.
struct TOutcome {
    enum class TKind { Kept, Replaced, Skipped, Failed };
    TKind Kind = TKind::Kept;
    std::string Text;
};

QImage LoadPicture(const TPictureSource& Source) {
    return ReadNamed(Source.Path, [&] { return TPictureFile::Load(Source.Path, Source.Format); });
}

// The byte counts are those of To, so both entries must have the same width and height; FromMipTex
// checks that first.
void CopySubMips(const TBspMipEntry& From, const TBspMipEntry& To) {
    for (int SubMip = 1; SubMip <= 4; ++SubMip)
        std::memcpy(To.SubMipAddress(SubMip), From.SubMipAddress(SubMip),
                    static_cast<size_t>(To.SubMipByteCount(SubMip)));
}

TOutcome Skipped(std::string Why) { return {TOutcome::TKind::Skipped, std::move(Why)}; }

// Loads and checks the pictures before the first texel is written, so a texture that is skipped,
// or whose picture fails to load, keeps its old texels.
TOutcome FromPictures(const TBspMipEntry& Entry, const TSource& Source, TPaletteEntries Entries) {
    const QImage Main = LoadPicture(*Source.Picture);
    if (Main.width() != Entry.Width || Main.height() != Entry.Height)
        return Skipped(Source.Picture->Path + " is " + SizeText(Main.width(), Main.height()) + ", the texture is " +
                       SizeText(Entry.Width, Entry.Height));
    std::array<QImage, 3> Levels;
    bool Resampled = false;
    for (int SubMip = 2; SubMip <= 4; ++SubMip) {
        // Sub-mips 2, 3 and 4 lie in elements 0, 1 and 2.
        const std::optional<TPictureSource>& Given = Source.SubMips[static_cast<size_t>(SubMip - 2)];
        const int32_t Width = Entry.SubMipWidth(SubMip);
        const int32_t Height = Entry.SubMipHeight(SubMip);
        if (!Given) {
            // A missing level calls for resampling only if it has texels; one with a zero width or
            // height needs none.
            Resampled = Resampled || (Width > 0 && Height > 0);
            continue;
        }
        QImage& Level = Levels[static_cast<size_t>(SubMip - 2)];
        Level = LoadPicture(*Given);
        if (Level.width() != Width || Level.height() != Height)
            return Skipped(Given->Path + " is " + SizeText(Level.width(), Level.height()) + ", sub-mip " +
                           std::to_string(SubMip) + " is " + SizeText(Width, Height));
    }
    // Must come before the first write, or a skipped texture would be left with a new sub-mip 1
    // and old smaller ones.
    if (Resampled && !CanSampleSubMips(Entry.Width, Entry.Height))
        return Skipped("sub-mips 2 to 4 of a " + SizeText(Entry.Width, Entry.Height) +
                       " texture cannot be made from sub-mip 1; give them as _mip2 to _mip4 pictures");
    WriteSubMipPicture(Main, Entry, 1, Entries);
    // Works from the entry itself, so sub-mip 1 has to be in place by now.
    if (Resampled)
        ResampleSubMips(Entry, Entries);
    // Given pictures go in after the resampling, so they win over whatever it made for their
    // levels. With just a _mip3 picture, sub-mip 3 comes from that file and sub-mips 2 and 4 from
    // the resampling.
    for (int SubMip = 2; SubMip <= 4; ++SubMip)
        if (!Levels[static_cast<size_t>(SubMip - 2)].isNull())
            WriteSubMipPicture(Levels[static_cast<size_t>(SubMip - 2)], Entry, SubMip, Entries);
    return {TOutcome::TKind::Replaced,
            "from " + Source.Picture->Path + (Resampled ? " (sub-mips made again from it)" : " (sub-mips as given)")};
}

// Copies palette indices as they are, with no colour conversion, so the choice of palette entries
// plays no part for MIP files and WAD lumps.
TOutcome FromMipTex(const TBspMipEntry& Entry, const TBspMipEntry& MipTex, const std::string& Where) {
    if (MipTex.Width != Entry.Width || MipTex.Height != Entry.Height)
        return Skipped(Where + " is " + SizeText(MipTex.Width, MipTex.Height) + ", the texture is " +
                       SizeText(Entry.Width, Entry.Height));
    CopySubMips(MipTex, Entry);
    return {TOutcome::TKind::Replaced, "from " + Where + " (with its own sub-mips)"};
}

TOutcome FromMipFile(const TBspMipEntry& Entry, const std::string& Path) {
    // Declared before MipTex and so destroyed after it: the bytes stay in place until the texels
    // have been copied.
    const TMemoryBlock Bytes = ReadNamed(Path, [&] { return TInputFile(Path).ReadWhole(); });
    TBspMipEntry MipTex;
    ReadNamed(Path, [&] { MipTex.LoadFromMemory(LocationOf(Bytes)); });
    return FromMipTex(Entry, MipTex, Path);
}

// Ambiguity is tested first because Find may have filled Picture or MipFile with one of several
// candidates, and that choice must not be used.
TOutcome ReplaceOne(const TBspMipEntry& Entry, const TSource& Source, TPaletteEntries Entries) {
    if (!Source.Ambiguous.empty())
        return Skipped("more than one file could be it: " + Source.Ambiguous);
    if (Source.Lump != nullptr) {
        const std::string Where = "lump \"" + PrintableName(Source.Lump->Name) + "\"";
        if (!Source.Lump->SkipReason.empty())
            return Skipped(Where + " is skipped: " + Source.Lump->SkipReason);
        return FromMipTex(Entry, Source.Lump->MipTex, Where);
    }
    if (!Source.MipFile.empty())
        return FromMipFile(Entry, Source.MipFile);
    return FromPictures(Entry, Source, Entries);
}

// The files of a folder by their names in lower case; names that differ in case alone share one.
class TFolderIndex {
public:
    explicit TFolderIndex(const std::string& Folder) {
        // Subfolders are not entered. The set keeps paths that share a name sorted, so messages do
        // not depend on the order in which the folder is read.
        for (const auto& Item : std::filesystem::directory_iterator(Folder))
            if (Item.is_regular_file())
                Files[LowerCase(Item.path().filename().string())].insert(Item.path().string());
    }

    // The one picture (or, for a whole texture, MIP file) of Stem; Ambiguous names them when
    // there are more.
    void Find(const std::string& Stem, bool WithMip, TSource& Source, std::optional<TPictureSource>& Picture) {
        // Gathers candidates over all formats before judging. For wall.png and wall.bmp, Picture
        // ends up as the BMP, but Ambiguous lists both, PNG first, and stops either from being
        // used.
        std::vector<std::string> Found;
        for (const TPictureFormat Format : {TPictureFormat::Png, TPictureFormat::Bmp, TPictureFormat::Tga}) {
            for (const std::string& File : Take(Stem + "." + TPictureFile::Extension(Format))) {
                Picture = TPictureSource{File, Format};
                Found.push_back(File);
            }
        }
        if (WithMip) {
            for (const std::string& File : Take(Stem + ".mip")) {
                Source.MipFile = File;
                Found.push_back(File);
            }
        }
        if (Found.size() > 1) {
            // Appends, since Find is called up to four times for one source: a doubled sub-mip
            // picture joins the same list.
            for (const std::string& File : Found)
                Source.Ambiguous += (Source.Ambiguous.empty() ? "" : ", ") + File;
        }
    }

    // Counts paths, not names, that Find has not taken; it means something only after every
    // texture has been looked up.
    size_t Unused() const {
        size_t Count = 0;
        for (const auto& [Name, Paths] : Files)
            Count += Paths.size();
        return Count;
    }

private:
    // The files of Name in any case, none once taken.
    std::set<std::string> Take(const std::string& Name) {
        const auto Found = Files.find(LowerCase(Name));
        if (Found == Files.end())
            return {};
        // Taking the entry out keeps Unused() right and gives a file to one lookup at most.
        std::set<std::string> Paths = std::move(Found->second);
        Files.erase(Found);
        return Paths;
    }

    std::map<std::string, std::set<std::string>> Files;
};

// Names are compared in lower case. Map textures with the same name share one lump, and the
// sources keep pointers into Wad, so it must stay alive while they are used.
void FindInWad(const TWad2File& Wad, const std::vector<std::string>& Names, std::vector<TSource>& Sources,
               const TConsole& Console) {
    std::map<std::string, const TWad2File::TLump*> ByName;
    for (const TWad2File::TLump& Lump : Wad.Lumps())
        if (!ByName.emplace(LowerCase(Lump.Name), &Lump).second)
            Console.Warn("the WAD holds more than one lump named \"" + PrintableName(Lump.Name) +
                         "\"; the first is used");
    for (size_t Index = 0; Index < Names.size(); ++Index) {
        const auto Found = ByName.find(LowerCase(Names[Index]));
        if (Found != ByName.end())
            Sources[Index].Lump = Found->second;
    }
}

void FindInFolder(const std::string& Path, const std::vector<std::string>& Names, std::vector<TSource>& Sources,
                  const TConsole& Console) {
    const TTextureFileNames FileNames(Names);
    TFolderIndex Folder(Path);
    for (size_t Index = 0; Index < Names.size(); ++Index) {
        TSource& Source = Sources[Index];
        Folder.Find(FileNames.Stem(Index), true, Source, Source.Picture);
        for (int SubMip = 2; SubMip <= 4; ++SubMip)
            Folder.Find(TTextureFileNames::SubMipStem(FileNames.Stem(Index), SubMip), false, Source,
                        Source.SubMips[static_cast<size_t>(SubMip - 2)]);
        // Without this, Given() would be false and the texture would be reported as having no
        // file, though pictures for its sub-mips are there.
        const bool SubMipsAlone = !Source.Picture && Source.MipFile.empty() &&
                                  std::any_of(Source.SubMips.begin(), Source.SubMips.end(),
                                              [](const auto& Level) { return Level.has_value(); });
        if (SubMipsAlone && Source.Ambiguous.empty())
            Source.Ambiguous = "sub-mip pictures without one of sub-mip 1";
    }
    if (Folder.Unused() > 0)
        Console.Note(Counted(Folder.Unused(), "file") + " in " + Path + " match no texture of the map");
}

// Per slot, the first error found in its texture data; empty for a texture without one.
std::vector<std::string> BrokenTextures(const TTextureLump& Lump) {
    std::vector<std::string> Why(Lump.Slots().size());
    // Findings of the whole map are left out because their Slot is a marker, not an index into
    // Why.
    for (const TTextureFinding& Finding : CheckTextureLump(Lump))
        if (Finding.IsError() && Finding.Slot != TTextureFinding::WholeMap &&
            Why[static_cast<size_t>(Finding.Slot)].empty())
            Why[static_cast<size_t>(Finding.Slot)] = Finding.Text;
    return Why;
}

// Replaced tells Write whether the image changed, Skipped decides the exit code, and Failed
// decides whether Write is reached.
struct TTally {
    size_t Replaced = 0;
    size_t Skipped = 0;
    size_t Kept = 0;
    size_t Failed = 0;
};

// Outcomes, Textures and Names run side by side: with Textures 0, 2, 5, index 1 is about slot 2.
// It runs on the calling thread after the work, so lines come in texture order whatever the number
// of threads.
TTally Report(const std::vector<TOutcome>& Outcomes, const std::vector<size_t>& Textures,
              const std::vector<std::string>& Names, const TConsole& Console) {
    TTally Tally;
    for (size_t Index = 0; Index < Outcomes.size(); ++Index) {
        const std::string Subject = SlotSubject(Textures[Index], Names[Index]);
        const TOutcome& Outcome = Outcomes[Index];
        switch (Outcome.Kind) {
        case TOutcome::TKind::Replaced:
            ++Tally.Replaced;
            Console.Result("replaced " + Subject + " " + Outcome.Text);
            break;
        case TOutcome::TKind::Skipped:
            ++Tally.Skipped;
            Console.Result("skipped  " + Subject + ": " + Outcome.Text);
            break;
        case TOutcome::TKind::Kept:
            ++Tally.Kept;
            Console.Result("kept     " + Subject + ": " + Outcome.Text);
            break;
        case TOutcome::TKind::Failed:
            ++Tally.Failed;
            Console.Fail(Subject + ": " + Outcome.Text);
            break;
        }
    }
    return Tally;
}

// The sources found for each texture, and the WAD they may point into.
struct TFoundSources {
    // Declared before Wad so that it is destroyed after it, as Wad is built over these bytes. Both
    // are held by pointer, so moving this struct leaves the lumps that the sources point to where
    // they are.
    std::unique_ptr<TMappedFile> WadBytes;
    std::unique_ptr<TWad2File> Wad;
    std::vector<TSource> PerTexture;
};

TFoundSources FindSources(const std::string& From, const std::vector<std::string>& Names, const TConsole& Console) {
    TFoundSources Found;
    Found.PerTexture.resize(Names.size());
    // Anything that is not a folder is opened as a WAD. For a folder, WadBytes and Wad stay null.
    if (std::filesystem::is_directory(From)) {
        FindInFolder(From, Names, Found.PerTexture, Console);
        return Found;
    }
    Found.WadBytes = ReadNamed(From, [&] { return std::make_unique<TMappedFile>(From); });
    Found.Wad = ReadNamed(From, [&] {
        return std::make_unique<TWad2File>(TBspMemLocation{Found.WadBytes->Address(), Found.WadBytes->Size()});
    });
    FindInWad(*Found.Wad, Names, Found.PerTexture, Console);
    return Found;
}

// Every texture with a source gets it, on Jobs threads, each writing only its own texels.
std::vector<TOutcome> ReplaceAll(const TTextureLump& Lump, const std::vector<size_t>& Textures,
                                 const std::vector<TSource>& Sources, TPaletteEntries Entries, unsigned Jobs,
                                 const TConsole& Console) {
    // Checked once, before the workers start changing texels.
    const std::vector<std::string> Broken = BrokenTextures(Lump);
    std::vector<TOutcome> Outcomes(Textures.size());
    TProgressLine Progress(Console, "replace", Textures.size());
    // Sources and Outcomes go by position in Textures, Broken and Slots() by slot number; mixing
    // the two would give a texture another one's data.
    RunInParallel(Textures.size(), Jobs, [&](size_t Index) {
        const size_t Slot = Textures[Index];
        TOutcome& Outcome = Outcomes[Index];
        if (!Sources[Index].Given())
            Outcome = {TOutcome::TKind::Kept, "no file for it"};
        else if (!Broken[Slot].empty())
            Outcome = Skipped("its texture data is broken: " + Broken[Slot]);
        else
            try {
                // An Exception becomes this texture's outcome, so the rest are still tried and
                // reported. One of another type passes to RunInParallel, which stops the work and
                // raises it again, and Run ends without writing.
                Outcome = ReplaceOne(Lump.Slots()[Slot].Entry, Sources[Index], Entries);
            } catch (const Exception& Error) {
                Outcome = {TOutcome::TKind::Failed, Error.Message()};
            }
        Progress.Advance();
    });
    return Outcomes;
}

} // namespace

TReplaceCommand::TReplaceCommand(TOptions Given, const TConsole& Output) : Options(std::move(Given)), Console(Output) {}

TExitCode TReplaceCommand::Run() const {
    // Edits go to this block and do not reach the file until Write. Map is laid over it, so Image
    // must outlive Map.
    const TMemoryBlock Image = ReadNamed(Options.Map, [&] { return ReadWholeInParallel(Options.Map, Options.Jobs); });
    const TMapTextures Map = ReadNamed(Options.Map, [&] { return TMapTextures(LocationOf(Image)); });
    const std::vector<size_t> Textures = Map.Lump().ReadableTextures();
    const std::vector<std::string> Names = Map.Lump().TextureNames(Textures);
    // Kept in a variable of its own because the WAD inside must live until ReplaceAll is done.
    const TFoundSources Sources = FindSources(Options.From, Names, Console);
    const TPaletteEntries Entries = Options.NoFullBright ? TPaletteEntries::LitOnly : TPaletteEntries::All;
    const TTally Tally = Report(ReplaceAll(Map.Lump(), Textures, Sources.PerTexture, Entries, Options.Jobs, Console),
                                Textures, Names, Console);
    Console.Note(Counted(Tally.Replaced, "texture") + " replaced, " + std::to_string(Tally.Skipped) + " skipped, " +
                 std::to_string(Tally.Kept) + " kept as they were");
    // By now Image may hold some new texels; returning here drops them, which makes the run all or
    // nothing for the file.
    if (Tally.Failed > 0) {
        Console.Fail("nothing written: " + Counted(Tally.Failed, "texture") + " could not be read or converted");
        return TExitCode::Failed;
    }
    // A dry run has done all the loading and converting by this point, and it returns the same
    // exit code as a real one.
    Write(Image, Tally.Replaced > 0);
    return Tally.Skipped > 0 ? TExitCode::DoneWithProblems : TExitCode::Done;
}

void TReplaceCommand::Write(const TMemoryBlock& Image, bool Changed) const {
    // With an output name given, the map is written there even if nothing changed, so the caller
    // gets the file asked for. Without one, an unchanged map is not rewritten.
    const std::string Out = Options.Out.empty() ? Options.Map : Options.Out;
    if (Options.DryRun) {
        Console.Note("dry run: " + Out + " not written");
    } else if (Changed || !Options.Out.empty()) {
        WriteFileSafely(Out, {Image.Address(), static_cast<size_t>(Image.Size())});
        Console.Note("wrote " + Out);
    }
}
