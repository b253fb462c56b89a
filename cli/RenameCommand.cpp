/*
 * Renames one texture by overwriting the name field in a copy of the map held in memory, then
 * writes that whole copy out. Run finds the slot, has JudgeRename weigh the new name against the
 * others, edits the copy and saves it last, so an error raised before the save leaves the file as
 * it was. Textures and Names run side by side: the same index serves both, but the values in
 * Textures are slot numbers.
 */
#include "cli/RenameCommand.h"

#include "bsp/MapTextures.h"
#include "bsp/TextureRename.h"
#include "cli/NamedErrors.h"
#include "cli/ReadWholeInParallel.h"
#include "cli/ShownNames.h"
#include "cli/TextureLookup.h"
#include "core/Exception.h"
#include "core/SafeFileWriter.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The slot of the one texture Wanted names, among Textures (named Names).
size_t SlotNamed(const std::vector<size_t>& Textures, const std::vector<std::string>& Names,
                 const std::string& Wanted) {
    // The look-up answers with a position in Textures, which is turned into a slot number here.
    if (const std::optional<size_t> Found = LookUpTexture(Names, Textures, Wanted))
        return Textures[*Found];
    throw Exception("No texture is named \"" + PrintableName(Wanted) + "\"");
}

std::vector<TNamedTexture> NamedTextures(const std::vector<size_t>& Textures, const std::vector<std::string>& Names) {
    std::vector<TNamedTexture> Named;
    for (size_t Index = 0; Index < Textures.size(); ++Index)
        Named.push_back({Textures[Index], Names[Index]});
    return Named;
}

// "slot 3" and the later slots that share its miptex: "slots 3 and 7".
std::string SlotsOf(const TTextureLump& Lump, size_t Slot) {
    std::vector<size_t> Sharing;
    // Slot counts itself here, being the first at its offset, so a single find means that no other
    // slot shares the texture.
    for (size_t Other = 0; Other < Lump.Slots().size(); ++Other)
        if (Lump.Slots()[Other].Embedded() && Lump.Slots()[Other].FirstAtOffset == Slot)
            Sharing.push_back(Other);
    if (Sharing.size() == 1)
        return "slot " + std::to_string(Slot);
    std::string Text = "slots ";
    // Slots 3, 7 and 9 give "slots 3, 7 and 9": a comma before each but the first and the last.
    for (size_t Index = 0; Index < Sharing.size(); ++Index)
        Text += (Index == 0 ? "" : Index + 1 == Sharing.size() ? " and " : ", ") + std::to_string(Sharing[Index]);
    return Text;
}

} // namespace

TRenameCommand::TRenameCommand(TOptions Given, const TConsole& Output) : Options(std::move(Given)), Console(Output) {}

TExitCode TRenameCommand::Run() const {
    TMemoryBlock Image =
        ReadNamed(Options.Map, [&] { return ReadWholeInParallel(Options.Map, Options.Jobs); }); // renamed in place
    // Map's addresses point into Image, so Image must outlive it and stay where it is.
    const TMapTextures Map = ReadNamed(Options.Map, [&] { return TMapTextures(LocationOf(Image)); });
    const std::vector<size_t> Textures = Map.Lump().DistinctTextures();
    const std::vector<std::string> Names = Map.Lump().TextureNames(Textures);
    const size_t Slot = ReadNamed(Options.Map, [&] { return SlotNamed(Textures, Names, Options.Old); });
    // Back from the slot to its position, which JudgeRename and Names go by. It is always found,
    // since SlotNamed returns an element of Textures.
    const auto Target = static_cast<size_t>(std::find(Textures.begin(), Textures.end(), Slot) - Textures.begin());
    const TRenameVerdict Verdict = JudgeRename(NamedTextures(Textures, Names), Target, Options.New);
    // Force does not help against a bad name; it only turns a clash into a warning.
    if (!Verdict.BadName.empty())
        throw Exception(Verdict.BadName);
    if (!Verdict.Clash.empty() && !Options.Force)
        throw Exception(Options.Map + ": " + Verdict.Clash + "; --force renames it all the same");
    if (!Verdict.Clash.empty())
        Console.Warn(Verdict.Clash);
    if (!Verdict.KindChange.empty())
        Console.Warn(Verdict.KindChange);
    uint8_t* Header = Map.Lump().Slots()[Slot].Entry.Address;
    // The old field is kept because the next write destroys it. All its bytes are compared
    // afterwards, those past the name's end included.
    char Before[TBspMipEntry::NameSize];
    std::memcpy(Before, Header, sizeof Before);
    // One write serves every slot that shares this miptex, which is why the result line names them
    // all.
    WriteTextureName(Header, Options.New);
    const bool Changed = std::memcmp(Before, Header, sizeof Before) != 0;
    Console.Result((Changed ? "renamed " : "kept ") + SlotsOf(Map.Lump(), Slot) + " \"" + PrintableName(Names[Target]) +
                   "\"" + (Changed ? " to \"" + Options.New + "\"" : ": its name field holds that name already"));
    const std::string Out = Options.Out.empty() ? Options.Map : Options.Out;
    // With -o the file is written even when the name was there already; without it, an unchanged
    // map is not rewritten.
    if (Changed || !Options.Out.empty()) {
        WriteNamed(Out, [&] { WriteFileSafely(Out, {Image.Address(), static_cast<size_t>(Image.Size())}); });
        Console.Note("wrote " + Out);
    }
    return TExitCode::Done;
}
