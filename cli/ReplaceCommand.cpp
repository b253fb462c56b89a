#include "cli/ReplaceCommand.h"

#include "bsp/MapTextures.h"
#include "bsp/TextureLumpCheck.h"
#include "cli/NamedErrors.h"
#include "cli/ProgressLine.h"
#include "cli/ReadWholeInParallel.h"
#include "cli/ReplaceSources.h"
#include "cli/RunInParallel.h"
#include "cli/ShownNames.h"
#include "cli/TextureReplacement.h"
#include "core/BackgroundSave.h"
#include "core/Exception.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <utility>

namespace {

// Per slot, why it may not be written: the first error found in its texture data; of two
// textures whose bytes overlap, of both, since writing either would destroy the other. Empty for
// a slot that may be written.
std::vector<std::string> BrokenSlots(const TTextureLump& Lump) {
    std::vector<std::string> Why(Lump.Slots().size());
    const auto Mark = [&](int32_t Slot, const std::string& Text) {
        std::string& Reason = Why[static_cast<size_t>(Slot)];
        if (Reason.empty())
            Reason = Text;
    };
    for (const TTextureFinding& Finding : CheckTextureLump(Lump)) {
        if (!Finding.IsError() || Finding.Slot == TTextureFinding::WholeMap)
            continue;
        Mark(Finding.Slot, Finding.Text);
        if (Finding.Other != TTextureFinding::WholeMap)
            Mark(Finding.Other, OverlapText(static_cast<size_t>(Finding.Slot)));
    }
    return Why;
}

// What became of one directory slot.
struct TSlotOutcome {
    enum class TKind { Replaced, Skipped, Kept, Sharing, NotEmbedded, InWad, Failed };
    TKind Kind = TKind::Kept;
    std::string Text;
    std::vector<std::string> Warnings;
};

struct TTally {
    size_t Slots = 0;
    std::array<size_t, 7> ByKind{}; // by TSlotOutcome::TKind
    size_t SkippedLumps = 0;

    void Count(TSlotOutcome::TKind Kind) { ++ByKind[static_cast<size_t>(Kind)]; }
    size_t Of(TSlotOutcome::TKind Kind) const { return ByKind[static_cast<size_t>(Kind)]; }
};

TSlotOutcome::TKind SlotKindOf(TTextureReplacement::TKind Kind) {
    switch (Kind) {
    case TTextureReplacement::TKind::Replaced:
        return TSlotOutcome::TKind::Replaced;
    case TTextureReplacement::TKind::Skipped:
        return TSlotOutcome::TKind::Skipped;
    case TTextureReplacement::TKind::Kept:
        break;
    }
    return TSlotOutcome::TKind::Kept;
}

// Where a replaced texture's new bytes go: Keep(Bytes, NewBytes), Bytes the texture's bytes in the
// map as ReplaceTexture was given them.
using TKeep = std::function<void(std::span<const uint8_t> Bytes, std::span<const uint8_t> NewBytes)>;

TSlotOutcome ReplaceSlot(const TTextureLump& Lump, const TTextureSlot& Slot, const TTextureSource& Source,
                         const TReplaceRules& Rules, const std::string& NoSource, const TKeep& Keep) {
    if (!Source.Given())
        return {TSlotOutcome::TKind::Kept, NoSource, {}};
    try {
        const TTextureLump::TExtent Extent = Lump.ExtentOf(Slot);
        const std::span<const uint8_t> Bytes(Lump.Lump().Address + Extent.Start,
                                             static_cast<size_t>(Extent.End - Extent.Start));
        TTextureReplacement Done = ReplaceTexture(Slot, Bytes, Source, Rules);
        if (Done.Kind == TTextureReplacement::TKind::Replaced)
            Keep(Bytes, Done.Bytes);
        return {SlotKindOf(Done.Kind), std::move(Done.Text), std::move(Done.Warnings)};
    } catch (const Exception& Error) {
        return {TSlotOutcome::TKind::Failed, Error.Message(), {}};
    }
}

// Every slot's outcome: the textures with a source get it on Jobs threads, each replaced one's
// new bytes handed to Keep as soon as they are made; a broken slot is skipped whether or not it
// has a source.
std::vector<TSlotOutcome> ReplaceAll(const TTextureLump& Lump, const std::vector<size_t>& Textures,
                                     const TReplaceSources& Sources, const TReplaceRules& Rules, unsigned Jobs,
                                     const TConsole& Console, const TKeep& Keep) {
    const std::vector<std::string> Broken = BrokenSlots(Lump);
    std::vector<TSlotOutcome> Outcomes(Lump.Slots().size());
    for (size_t Slot = 0; Slot < Outcomes.size(); ++Slot) {
        if (!Lump.Slots()[Slot].Embedded())
            Outcomes[Slot] = {TSlotOutcome::TKind::NotEmbedded, "not embedded (to be found in a WAD at run time)", {}};
        else if (Lump.Slots()[Slot].HeaderOnly && Broken[Slot].empty())
            Outcomes[Slot] = {TSlotOutcome::TKind::InWad, "in a WAD (the map holds its header alone)", {}};
        else if (Lump.SharesEarlierSlot(Slot))
            Outcomes[Slot] = {TSlotOutcome::TKind::Sharing,
                              "the texture of slot " + std::to_string(Lump.Slots()[Slot].FirstAtOffset),
                              {}};
        else if (!Broken[Slot].empty())
            Outcomes[Slot] = {TSlotOutcome::TKind::Skipped, "its texture data is broken: " + Broken[Slot], {}};
    }
    const std::string NoSource = Sources.FromWad() ? "no lump for it" : "no file for it";
    TProgressLine Progress(Console, "replace", Textures.size());
    RunInParallel(
        Textures.size(), Jobs,
        [&](size_t Index) {
            const size_t Slot = Textures[Index];
            if (Broken[Slot].empty())
                Outcomes[Slot] = ReplaceSlot(Lump, Lump.Slots()[Slot], Sources.Of(Index), Rules, NoSource, Keep);
            Progress.Advance();
        },
        TCallingThread::OnlyWaits);
    return Outcomes;
}

// The line of a slot that was replaced or skipped, or with Verbose left as it was.
std::optional<std::string> LineOf(const TSlotOutcome& Outcome, const std::string& Subject,
                                  const TReplaceCommand::TOptions& Options) {
    switch (Outcome.Kind) {
    case TSlotOutcome::TKind::Replaced:
        return (Options.DryRun ? "would replace " : "replaced ") + Subject + " " + Outcome.Text;
    case TSlotOutcome::TKind::Skipped:
        return "skipped  " + Subject + ": " + Outcome.Text;
    case TSlotOutcome::TKind::Kept:
    case TSlotOutcome::TKind::Sharing:
    case TSlotOutcome::TKind::NotEmbedded:
    case TSlotOutcome::TKind::InWad:
        if (!Options.Verbose)
            return std::nullopt;
        break;
    case TSlotOutcome::TKind::Failed:
        return std::nullopt;
    }
    const char* Word = Outcome.Kind == TSlotOutcome::TKind::Kept      ? "kept     "
                       : Outcome.Kind == TSlotOutcome::TKind::Sharing ? "sharing  "
                       : Outcome.Kind == TSlotOutcome::TKind::InWad   ? "in a WAD "
                                                                      : "absent   ";
    return Word + Subject + ": " + Outcome.Text;
}

// Every slot counted; its warnings, then its line, a failure as an error.
TTally Report(const TTextureLump& Lump, const std::vector<TSlotOutcome>& Outcomes,
              const TReplaceCommand::TOptions& Options, const TConsole& Console) {
    TTally Tally;
    Tally.Slots = Outcomes.size();
    for (size_t Slot = 0; Slot < Outcomes.size(); ++Slot) {
        const TSlotOutcome& Outcome = Outcomes[Slot];
        const std::string Subject = Lump.Slots()[Slot].Embedded() ? SlotSubject(Slot, SlotName(Lump.Slots()[Slot]))
                                                                  : "slot " + std::to_string(Slot);
        Tally.Count(Outcome.Kind);
        for (const std::string& Warning : Outcome.Warnings)
            Console.Warn(Subject + ": " + Warning);
        if (Outcome.Kind == TSlotOutcome::TKind::Failed)
            Console.Fail(Subject + ": " + Outcome.Text);
        else if (const std::optional<std::string> Line = LineOf(Outcome, Subject, Options))
            Console.Result(*Line);
    }
    return Tally;
}

// "9 slots: 1 replaced, 1 skipped, 4 kept as they were, 2 sharing another slot's texture, 1 not
// embedded; 3 lumps of the WAD skipped", the last three only when there are any.
std::string SummaryOf(const TTally& Tally, bool DryRun) {
    using TKind = TSlotOutcome::TKind;
    const auto Number = [&](TKind Kind) { return std::to_string(Tally.Of(Kind)); };
    std::string Summary = Counted(Tally.Slots, "slot") + ": " + Number(TKind::Replaced) +
                          (DryRun ? " would be replaced, " : " replaced, ") + Number(TKind::Skipped) + " skipped, " +
                          Number(TKind::Kept) + " kept as they were";
    if (Tally.Of(TKind::Sharing) > 0)
        Summary += ", " + Number(TKind::Sharing) + " sharing another slot's texture";
    if (Tally.Of(TKind::NotEmbedded) > 0)
        Summary += ", " + Number(TKind::NotEmbedded) + " not embedded";
    if (Tally.Of(TKind::InWad) > 0)
        Summary += ", " + Number(TKind::InWad) + " in a WAD";
    if (Tally.SkippedLumps > 0)
        Summary += "; " + Counted(Tally.SkippedLumps, "lump") + " of the WAD skipped";
    return Summary;
}

// A WAD2 file's miptexes are in the game's palette, a WAD3 file's carry their own: each goes only
// into a map whose textures are alike.
void RequireWadOfMapsKind(const TReplaceSources& Sources, bool MapCarriesPalettes) {
    if (Sources.WadCarriesPalettes() == MapCarriesPalettes)
        return;
    throw Exception(MapCarriesPalettes
                        ? "a WAD2 file's textures are in the game's palette, and this version-30 map's textures "
                          "carry palettes of their own: give a WAD3 file"
                        : "a WAD3 file's textures carry palettes of their own, and this map's are drawn in the "
                          "map's palette: give a WAD2 file");
}

} // namespace

TReplaceCommand::TReplaceCommand(TOptions Given, const TConsole& Output) : Options(std::move(Given)), Console(Output) {}

// The map is read into a block of its own, which the textures' new bytes then go into. Unless this
// is a dry run, the block goes to the map's new file from the first texture replaced on (from the
// start with -o), while the others are still being made, and the file takes its place once every
// picture is read; a picture that fails leaves the file unused and the map as it was.
TExitCode TReplaceCommand::Run() const {
    TMemoryBlock Image = ReadNamed(Options.Map, [&] { return ReadWholeInParallel(Options.Map, Options.Jobs); });
    std::optional<TBackgroundSave> Save;
    if (!Options.DryRun)
        Save.emplace(OutputName(), std::span(Image.Address(), static_cast<size_t>(Image.Size())));
    if (Save && !Options.Out.empty())
        Save->Start();
    const TMapTextures Map = ReadNamed(Options.Map, [&] { return TMapTextures(LocationOf(Image)); });
    const TTextureLump& Lump = Map.Lump();
    const std::vector<size_t> Textures = Lump.ReadableTextures();
    const TReplaceSources Sources(Options.From, Lump.TextureNames(Textures), Console);
    if (Sources.FromWad())
        ReadNamed(Options.From, [&] { RequireWadOfMapsKind(Sources, Lump.TexturesCarryPalettes()); });
    const TPalette MapPalette = PaletteObjectOf(Options.MapPalette);
    const bool GamePalette = Options.MapPalette.Rgb == GameTexturePalette().Rgb &&
                             Options.MapPalette.FullBright == GameTexturePalette().FullBright;
    const TReplaceRules Rules{Options.NoFullBright ? TPaletteEntries::LitOnly : TPaletteEntries::All,
                              Options.NewPalette, GamePalette ? &TheGamePalette() : &MapPalette};
    const std::vector<TSlotOutcome> Outcomes =
        ReplaceAll(Lump, Textures, Sources, Rules, Options.Jobs, Console,
                   [&](std::span<const uint8_t> Bytes, std::span<const uint8_t> NewBytes) {
                       if (!Save)
                           return;
                       Save->Start();
                       Save->Change(static_cast<size_t>(Bytes.data() - Image.Address()), NewBytes);
                   });
    TTally Tally = Report(Lump, Outcomes, Options, Console);
    Tally.SkippedLumps = Sources.UnusableLumps();
    Console.Note(SummaryOf(Tally, Options.DryRun));
    if (const size_t Failed = Tally.Of(TSlotOutcome::TKind::Failed); Failed > 0) {
        Console.Fail("nothing written: " + Counted(Failed, "texture") + " could not be read or converted");
        return TExitCode::Failed;
    }
    Write(Save ? &*Save : nullptr, Tally.Of(TSlotOutcome::TKind::Replaced) > 0);
    return Tally.Of(TSlotOutcome::TKind::Skipped) + Tally.SkippedLumps > 0 ? TExitCode::DoneWithProblems
                                                                           : TExitCode::Done;
}

std::string TReplaceCommand::OutputName() const { return Options.Out.empty() ? Options.Map : Options.Out; }

void TReplaceCommand::Write(TBackgroundSave* Save, bool Changed) const {
    const std::string Out = OutputName();
    if (Options.DryRun) {
        Console.Note("dry run: " + Out + " not written");
    } else if (Changed || !Options.Out.empty()) {
        WriteNamed(Out, [&] { Save->Finish(); });
        Console.Note("wrote " + Out);
    }
}
