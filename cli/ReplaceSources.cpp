#include "cli/ReplaceSources.h"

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
    explicit TFolderIndex(const std::string& Folder) {
        for (const auto& Item : std::filesystem::directory_iterator(Folder))
            if (Item.is_regular_file())
                Files[LowerCase(Item.path().filename().string())].insert(Item.path().string());
    }

    // The one picture (or, for a whole texture, MIP file) of Stem; Unclear names them when there
    // are more.
    void Find(const std::string& Stem, bool WithMip, TTextureSource& Source, std::optional<TPictureSource>& Picture) {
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
        if (Found.size() > 1 && Source.Unclear.empty()) {
            Source.Unclear = "more than one file could be it: ";
            for (size_t Index = 0; Index < Found.size(); ++Index)
                Source.Unclear += (Index == 0 ? "" : ", ") + Found[Index];
        }
    }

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
    WadBytes = ReadNamed(From, [&] { return std::make_unique<TMappedFile>(From); });
    Wad = ReadNamed(From, [&] {
        return std::make_unique<TWad2File>(TBspMemLocation{WadBytes->Address(), WadBytes->Size()});
    });
    FindInWad(Names, Console);
}

void TReplaceSources::FindInFolder(const std::string& Path, const std::vector<std::string>& Names,
                                   const TConsole& Console) {
    const TTextureFileNames FileNames(Names);
    TFolderIndex Folder(Path);
    for (size_t Index = 0; Index < Names.size(); ++Index) {
        TTextureSource& Source = PerTexture[Index];
        Folder.Find(FileNames.Stem(Index), true, Source, Source.Picture);
        for (int SubMip = 2; SubMip <= 4; ++SubMip)
            Folder.Find(TTextureFileNames::SubMipStem(FileNames.Stem(Index), SubMip), false, Source,
                        Source.SubMips[static_cast<size_t>(SubMip - 2)]);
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
    std::map<std::string, const TWad2File::TLump*> Exact;
    for (size_t Index = 0; Index < Wad->Lumps().size(); ++Index) {
        const TWad2File::TLump& Lump = Wad->Lumps()[Index];
        if (!Lump.SkipReason.empty()) {
            ++Unusable;
            Console.Warn("lump " + std::to_string(Index) + " " + Quoted(Lump.Name) + " is skipped: " + Lump.SkipReason);
        }
        if (!Exact.emplace(Lump.Name, &Lump).second)
            Console.Warn("the WAD holds more than one lump named " + Quoted(Lump.Name) + "; the first is used");
    }
    std::set<std::string> Taken;
    for (size_t Index = 0; Index < Names.size(); ++Index) {
        const auto Found = Exact.find(Names[Index]);
        if (Names[Index].empty() || Found == Exact.end())
            continue;
        PerTexture[Index].Lump = Found->second;
        Taken.insert(Names[Index]);
    }
    std::vector<const TWad2File::TLump*> Free;
    for (const auto& [Name, Lump] : Exact)
        if (!Taken.contains(Name))
            Free.push_back(Lump);
    MatchWithoutCase(Names, Free);
}

// A texture without a lump of its exact name takes a lump no texture has by its exact name, whose
// name differs from its own in case alone, when that lump is the only such one and no texture of
// another name could take it as well.
void TReplaceSources::MatchWithoutCase(const std::vector<std::string>& Names,
                                       const std::vector<const TWad2File::TLump*>& Free) {
    std::map<std::string, std::vector<const TWad2File::TLump*>> LumpsOf;
    for (const TWad2File::TLump* Lump : Free)
        LumpsOf[LowerCase(Lump->Name)].push_back(Lump);
    std::map<std::string, std::vector<size_t>> TexturesOf;
    for (size_t Index = 0; Index < Names.size(); ++Index)
        if (!Names[Index].empty() && PerTexture[Index].Lump == nullptr)
            TexturesOf[LowerCase(Names[Index])].push_back(Index);
    for (const auto& [Lower, Textures] : TexturesOf) {
        const auto Found = LumpsOf.find(Lower);
        if (Found == LumpsOf.end())
            continue;
        const std::vector<const TWad2File::TLump*>& Lumps = Found->second;
        const std::string& First = Names[Textures.front()];
        const bool NamesDiffer =
            std::any_of(Textures.begin(), Textures.end(), [&](size_t Index) { return Names[Index] != First; });
        std::string Unclear;
        if (Lumps.size() > 1) {
            Unclear = "more than one lump could be it: ";
            for (size_t Index = 0; Index < Lumps.size(); ++Index)
                Unclear += (Index == 0 ? "" : ", ") + Quoted(Lumps[Index]->Name);
        } else if (NamesDiffer) {
            Unclear = "lump " + Quoted(Lumps.front()->Name) +
                      " could be more than one texture's (their names differ in case alone)";
        }
        for (const size_t Index : Textures) {
            PerTexture[Index].Unclear = Unclear;
            PerTexture[Index].Lump = Unclear.empty() ? Lumps.front() : nullptr;
        }
    }
}
