/*
 * Finds where each texture's replacement comes from, once, while the object is built; later calls
 * only read the result. A folder is indexed by lower-case file name, and each texture in turn
 * takes its files out of the index, so what remains at the end matched nothing. Any other path is
 * opened as a WAD: exact names are paired first, then the leftovers on both sides. A doubtful
 * match leaves a reason in Unclear instead of raising an error.
 */
#include "cli/ReplaceSources.h"

#include "bsp/TextureNameMatch.h"
#include "bsp/TextureNames.h"
#include "cli/NamedErrors.h"
#include "cli/ShownNames.h"
#include "cli/TextureFileNames.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

namespace {

// The files of a folder by their names in lower case; names that differ in case alone share one.
class TFolderIndex {
public:
    // Subfolders are not searched and only regular files are listed. The full path is kept as the
    // value, since the lower-case key may not open the file where case matters.
    explicit TFolderIndex(const std::string& Folder) {
        for (const auto& Item : std::filesystem::directory_iterator(Folder))
            if (Item.is_regular_file())
                Files[LowerCase(Item.path().filename().string())].insert(Item.path().string());
    }

    // The one picture (or, for a whole texture, MIP file) of Stem; Unclear names them when there
    // are more.
    void Find(const std::string& Stem, bool WithMip, TTextureSource& Source, std::optional<TPictureSource>& Picture) {
        // Collects files of all the formats before judging, so wall.png beside wall.bmp is
        // noticed, as is Wall.png beside wall.png. With several, Picture holds the last one found,
        // so Unclear has to be looked at before it.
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
        // A reason already set is kept: the calls for the sub-mips share Source with the call for
        // the whole texture, and the first doubt is the one told.
        if (Found.size() > 1 && Source.Unclear.empty()) {
            Source.Unclear = "more than one file could be it: ";
            for (size_t Index = 0; Index < Found.size(); ++Index)
                Source.Unclear += (Index == 0 ? "" : ", ") + Found[Index];
        }
    }

    // Counts paths, not keys, so two files whose names differ in case alone count as two.
    // Meaningful only after every texture has taken its files.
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
        // Moved out before the erase, which destroys the entry the set lives in.
        std::set<std::string> Paths = std::move(Found->second);
        Files.erase(Found);
        return Paths;
    }

    std::map<std::string, std::set<std::string>> Files;
};

std::string Quoted(const std::string& Name) { return "\"" + PrintableName(Name) + "\""; }

} // namespace

TReplaceSources::TReplaceSources(const std::string& From, const std::vector<std::string>& Names,
                                 const TConsole& Console)
    : PerTexture(Names.size()) {
    if (std::filesystem::is_directory(From)) {
        FindInFolder(From, Names, Console);
        return;
    }
    // The bytes are mapped first because Wad is given their address. WadBytes is also declared
    // before Wad, so it is destroyed after it; keep that order.
    WadBytes = ReadNamed(From, [&] { return std::make_unique<TMappedFile>(From); });
    Wad = ReadNamed(From, [&] {
        return std::make_unique<TWad2File>(TBspMemLocation{WadBytes->Address(), WadBytes->Size()});
    });
    FindInWad(Names, Console);
}

void TReplaceSources::FindInFolder(const std::string& Path, const std::vector<std::string>& Names,
                                   const TConsole& Console) {
    // Built from the whole list of names, since a stem depends on the names before it: the same
    // list in the same order gives the same stems.
    const TTextureFileNames FileNames(Names);
    TFolderIndex Folder(Path);
    for (size_t Index = 0; Index < Names.size(); ++Index) {
        TTextureSource& Source = PerTexture[Index];
        Folder.Find(FileNames.Stem(Index), true, Source, Source.Picture);
        // Sub-mips 2 to 4 go to elements 0 to 2. No MIP file is looked for here, as one stands for
        // a whole texture.
        for (int SubMip = 2; SubMip <= 4; ++SubMip)
            Folder.Find(TTextureFileNames::SubMipStem(FileNames.Stem(Index), SubMip), false, Source,
                        Source.SubMips[static_cast<size_t>(SubMip - 2)]);
        // For example, wall_mip2.png with neither wall.png nor wall.mip. The texture is marked
        // unclear rather than left as if nothing had been given for it.
        const bool SubMipsAlone = !Source.Picture && Source.MipFile.empty() &&
                                  std::any_of(Source.SubMips.begin(), Source.SubMips.end(),
                                              [](const auto& Level) { return Level.has_value(); });
        if (SubMipsAlone && Source.Unclear.empty())
            Source.Unclear = "sub-mip pictures without one of sub-mip 1";
    }
    if (Folder.Unused() > 0)
        Console.Note(Counted(Folder.Unused(), "file") + " in " + Path + " match no texture of the map");
}

void TReplaceSources::FindInWad(const std::vector<std::string>& Names, const TConsole& Console) {
    // The pointers lead into the lumps of Wad, so they, and those kept in PerTexture, hold only as
    // long as Wad does.
    std::map<std::string, const TWad2File::TLump*> Exact;
    for (size_t Index = 0; Index < Wad->Lumps().size(); ++Index) {
        const TWad2File::TLump& Lump = Wad->Lumps()[Index];
        // The lump is counted and told of but still takes part in the matching below, so a
        // texture's source can be a lump with a SkipReason.
        if (!Lump.SkipReason.empty()) {
            ++Unusable;
            Console.Warn("lump " + std::to_string(Index) + " " + Quoted(Lump.Name) + " is skipped: " + Lump.SkipReason);
        }
        // emplace leaves an existing entry alone, which is what makes the first lump of a name
        // win.
        if (!Exact.emplace(Lump.Name, &Lump).second)
            Console.Warn("the WAD holds more than one lump named " + Quoted(Lump.Name) + "; the first is used");
    }
    std::set<std::string> Taken;
    std::vector<std::string> Left; // the names of the textures without a lump of their exact name, each once
    for (size_t Index = 0; Index < Names.size(); ++Index) {
        // An empty name can't tell one texture from another, so such a texture gets no lump.
        if (Names[Index].empty())
            continue;
        // Several textures of one name all get the same lump; the lump stays in Exact and is only
        // noted as taken.
        if (const auto Found = Exact.find(Names[Index]); Found != Exact.end()) {
            PerTexture[Index].Lump = Found->second;
            Taken.insert(Names[Index]);
        } else if (std::find(Left.begin(), Left.end(), Names[Index]) == Left.end()) {
            Left.push_back(Names[Index]);
        }
    }
    // Gathered after all textures have had their exact match, so that a near match can't take a
    // lump another texture names exactly.
    std::vector<const TWad2File::TLump*> Free;
    for (const auto& [Name, Lump] : Exact)
        if (!Taken.contains(Name))
            Free.push_back(Lump);
    MatchLeftOver(Names, Free, Left);
}

// What is left over on both sides is matched by the rule of names, both ways, so that a lump goes
// to one texture only: a texture without a lump of its exact name takes the lump its name finds
// among the lumps no texture has by its exact name (MatchTextureName), when that lump's name finds
// the texture's name again among the names left.
void TReplaceSources::MatchLeftOver(const std::vector<std::string>& Names,
                                    const std::vector<const TWad2File::TLump*>& Free,
                                    const std::vector<std::string>& Left) {
    // Runs parallel to Free: an index found in FreeNames is used in Free as well.
    std::vector<std::string> FreeNames;
    for (const TWad2File::TLump* Lump : Free)
        FreeNames.push_back(Lump->Name);
    for (size_t Index = 0; Index < Names.size(); ++Index) {
        TTextureSource& Source = PerTexture[Index];
        if (Names[Index].empty() || Source.Lump != nullptr)
            continue;
        // With the lump WALL free and only Wall left, each finds the other and they are paired.
        // With Wall and wall both left, WALL can't tell them apart, so both textures are marked
        // unclear. With lumps WALL and wall free for a texture Wall, the first search is already
        // ambiguous.
        const TNameMatch Lump = MatchTextureName(FreeNames, Names[Index]);
        if (!Lump.Ambiguous.empty()) {
            Source.Unclear = "more than one lump could be it: ";
            for (size_t Candidate = 0; Candidate < Lump.Ambiguous.size(); ++Candidate)
                Source.Unclear += (Candidate == 0 ? "" : ", ") + Quoted(FreeNames[Lump.Ambiguous[Candidate]]);
        } else if (Lump.Found && MatchTextureName(Left, FreeNames[*Lump.Found]).Found) {
            Source.Lump = Free[*Lump.Found];
        } else if (Lump.Found) {
            Source.Unclear = "lump " + Quoted(FreeNames[*Lump.Found]) +
                             " could be more than one texture's (their names differ in case alone)";
        }
    }
}
