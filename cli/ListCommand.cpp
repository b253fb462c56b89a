/*
 * Surveys a map once, then prints what the survey holds either as a table or as a single JSON
 * document. Both forms walk the slots by index and look up faces, full-bright counts and findings
 * under that same index. They part where a value is unknown or does not apply: the table shows
 * "-", while JSON has null or leaves the key out. Names and problems come from the map's own
 * bytes, so names are escaped for the table and JSON strings are converted to UTF-8.
 */
#include "cli/ListCommand.h"

#include "bsp/TextureAnimations.h"
#include "bsp/TextureKind.h"
#include "cli/FindingText.h"
#include "cli/MapSurvey.h"
#include "cli/NamedErrors.h"
#include "cli/ShownNames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

const std::string InWadText = "in a WAD";

// The columns of a line: slot, name, width, height, offset, kind, palette, full-bright texels and
// faces, each as text; the problems follow. The name's column is as wide as the longest name shown, at
// least 16: a name of escaped bytes is up to four times its length on screen.
class TColumns {
public:
    // Measures the escaped form of each name, the one that is printed. A slot without a readable
    // header has an empty name and so never widens the column.
    explicit TColumns(const TMapSurvey& Survey) {
        for (const TTextureSlot& Slot : Survey.Slots())
            NameWidth = std::max(NameWidth, PrintableName(SlotName(Slot)).size());
    }

    std::string Line(const std::string& Slot, const std::string& Name, const std::string& Width,
                     const std::string& Height, const std::string& Offset, const std::string& Kind,
                     const std::string& Palette, const std::string& FullBright, const std::string& Faces) const {
        // The fixed columns and gaps take 79 characters besides the name, so 128 leaves 49 for the
        // terminating null and for values wider than their column. The palette's length is added
        // because its name may be longer than its 12 columns. snprintf cuts a line that would
        // still not fit instead of writing past the buffer.
        std::vector<char> Text(128 + NameWidth + Palette.size());
        std::snprintf(Text.data(), Text.size(), "%5s  %-*s%6s%7s%10s  %-12s  %-12s%11s%8s  ", Slot.c_str(),
                      static_cast<int>(NameWidth), Name.c_str(), Width.c_str(), Height.c_str(), Offset.c_str(),
                      Kind.c_str(), Palette.c_str(), FullBright.c_str(), Faces.c_str());
        return Text.data();
    }

private:
    size_t NameWidth = TBspMipEntry::NameSize;
};

// "-" where the map's kind does not tell (version 23) or its faces cannot be read.
std::string FacesText(const TMapSurvey& Survey, size_t Index) {
    // PerSlot is indexed only once the counts are known to exist.
    return Survey.Faces().Known() ? std::to_string(Survey.Faces().PerSlot()[Index]) : "-";
}

// Null keeps an unknown count apart from 0, a texture that no face uses.
nlohmann::json FacesJson(const TMapSurvey& Survey, size_t Index) {
    return Survey.Faces().Known() ? nlohmann::json(Survey.Faces().PerSlot()[Index]) : nlohmann::json(nullptr);
}

// Joins the slot's findings in the survey's order, as "severity: text; severity: text", or gives
// "-" when there are none.
std::string ProblemsOf(const TMapSurvey& Survey, size_t Index) {
    std::string Problems;
    for (const TTextureFinding& Finding : Survey.FindingsOf(Index)) {
        Problems += (Problems.empty() ? "" : "; ") + SeverityName(Finding.Severity) + ": " + Finding.Text;
    }
    return Problems.empty() ? "-" : Problems;
}

// What the kind column says of a texture: what its name makes it, "in a WAD" for a header alone.
std::string KindText(const TMapSurvey& Survey, const TTextureSlot& Slot) {
    // Comes before the look at the name, so a header alone never shows the kind its name would
    // give it.
    if (Slot.HeaderOnly)
        return InWadText;
    return TextureKindName(TextureKindOf(Slot.Entry.NameText(), Survey.Textures().Lump().NameRules()));
}

// The palette a texture's texels are drawn in: "own", or the map's by its name; "-" for one whose
// texels are not in the map.
std::string PaletteText(const TMapSurvey& Survey, size_t Index) {
    const TTextureSlot& Slot = Survey.Slots()[Index];
    // Where textures carry palettes, a missing or unusable one must end here: PaletteOf would
    // otherwise answer with the map's palette, which is not the texture's own.
    if (Slot.HeaderOnly ||
        (Survey.Textures().Lump().TexturesCarryPalettes() && !(Slot.Palette && Slot.Palette->Usable())))
        return "-";
    return Survey.PaletteOf(Index).Name;
}

// The order of the checks matters. A slot that is not embedded has no header to show, and one
// whose header lies outside the lump has only its offset and problems; Entry is used only after
// both are ruled out. The face count is shown in all three cases, since faces can refer to a slot
// whatever its state.
std::string TextLine(const TMapSurvey& Survey, const TColumns& Columns, size_t Index) {
    const TTextureSlot& Slot = Survey.Slots()[Index];
    const std::string Number = std::to_string(Index);
    const std::string Faces = FacesText(Survey, Index);
    if (!Slot.Embedded())
        return Columns.Line(Number, "-", "-", "-", "-1", "not embedded", "-", "-", Faces) + "-";
    if (!Slot.HeaderInside)
        return Columns.Line(Number, "-", "-", "-", std::to_string(Slot.Offset), "-", "-", "-", Faces) +
               ProblemsOf(Survey, Index);
    const std::string Name = Slot.Entry.NameText();
    // A header alone shows "-" for full-bright texels, because the survey's 0 would read as a
    // count that was made.
    return Columns.Line(Number, PrintableName(Name), std::to_string(Slot.Entry.Width),
                        std::to_string(Slot.Entry.Height), std::to_string(Slot.Offset), KindText(Survey, Slot),
                        PaletteText(Survey, Index), Slot.HeaderOnly ? "-" : std::to_string(Survey.FullBrights()[Index]),
                        Faces) +
           ProblemsOf(Survey, Index);
}

// Slot, offset, embedded, faces and problems are present for every slot; the rest needs a header
// inside the lump. A reader must therefore expect "name" and its companions to be absent.
nlohmann::json TextureJson(const TMapSurvey& Survey, size_t Index) {
    const TTextureSlot& Slot = Survey.Slots()[Index];
    nlohmann::json Texture = {
        {"slot", Index}, {"offset", Slot.Offset}, {"embedded", Slot.Embedded()}, {"faces", FacesJson(Survey, Index)}};
    if (Slot.HeaderInside) {
        const std::string Name = Slot.Entry.NameText();
        Texture["name"] = JsonText(Name);
        Texture["width"] = Slot.Entry.Width;
        Texture["height"] = Slot.Entry.Height;
        const TNameRules Rules = Survey.Textures().Lump().NameRules();
        Texture["kind"] = TextureKindName(TextureKindOf(Name, Rules));
        Texture["in_wad"] = Slot.HeaderOnly;
        // The table's "-" stands for no palette and becomes null here, so both outputs follow the
        // same rule.
        Texture["palette"] = PaletteText(Survey, Index) == "-" ? nlohmann::json(nullptr)
                                                               : nlohmann::json(JsonText(PaletteText(Survey, Index)));
        // The key is left out when the name is not that of an animation frame. A random frame has
        // "random" as its set; only the others have their set named.
        if (const std::optional<TAnimationFrame> Frame = AnimationFrameOf(Name, Rules))
            Texture["animation"] = {{"base", JsonText(Frame->Base)},
                                    {"set", Frame->Random ? "random" : AnimationSetName(Frame->Set)},
                                    {"frame", Frame->Number}};
        // These are the survey's numbers unchanged, so 0 also stands for texels that cannot be
        // read.
        Texture["fullbright"] = Survey.FullBrights()[Index];
        Texture["staleness"] = Survey.Staleness()[Index];
    }
    nlohmann::json Problems = nlohmann::json::array();
    for (const TTextureFinding& Finding : Survey.FindingsOf(Index))
        Problems.push_back(FindingJson(Finding, Survey.Textures().Lump()));
    Texture["problems"] = std::move(Problems);
    return Texture;
}

// Textures are added in slot order, so an element's position in the array equals its "slot".
// Findings about the whole map go into the outer "problems", apart from those inside each texture.
std::string JsonDocument(const TMapSurvey& Survey, const std::string& Map) {
    nlohmann::json Textures = nlohmann::json::array();
    for (size_t Index = 0; Index < Survey.Slots().size(); ++Index)
        Textures.push_back(TextureJson(Survey, Index));
    nlohmann::json MapProblems = nlohmann::json::array();
    for (const TTextureFinding& Finding : Survey.MapFindings())
        MapProblems.push_back(FindingJson(Finding, Survey.Textures().Lump()));
    nlohmann::json Wads = nlohmann::json::array();
    for (const std::string& Wad : Survey.Wads())
        Wads.push_back(JsonText(Wad));
    const nlohmann::json Root = {{"map", JsonText(Map)},
                                 {"format", Survey.Textures().Reader().FormatName()},
                                 {"palette", JsonText(Survey.MapPalette().Name)},
                                 {"wads", std::move(Wads)},
                                 {"textures", std::move(Textures)},
                                 {"problems", std::move(MapProblems)}};
    // Indents by two spaces. dump raises an error on a string that is not valid UTF-8, which is
    // why the map's path, palette name and WAD names pass through JsonText first.
    return Root.dump(2);
}

} // namespace

TListCommand::TListCommand(TOptions Given, const TConsole& Output) : Options(std::move(Given)), Console(Output) {}

TExitCode TListCommand::Run() const {
    // An error from opening or surveying the map is raised again with the map's path in front. The
    // survey is built directly in this variable, since the lambda and ReadNamed both return a
    // temporary.
    const TMapSurvey Survey =
        ReadNamed(Options.Map, [&] { return TMapSurvey(Options.Map, Options.Jobs, Options.MapPalette); });
    if (Options.Json) {
        Console.Result(JsonDocument(Survey, Options.Map));
    } else {
        // Built before the heading is printed, so that the heading and all the slots' lines share
        // one name width.
        const TColumns Columns(Survey);
        Console.Result(
            Columns.Line("slot", "name", "width", "height", "offset", "kind", "palette", "full-bright", "faces") +
            "problems");
        for (size_t Index = 0; Index < Survey.Slots().size(); ++Index)
            Console.Result(TextLine(Survey, Columns, Index));
        // The WADs are mentioned only for maps whose textures carry palettes and only when some
        // are listed; the JSON form has its "wads" array in every case, even if empty.
        if (Survey.Textures().Lump().TexturesCarryPalettes() && !Survey.Wads().empty()) {
            std::string Wads;
            for (const std::string& Wad : Survey.Wads())
                Wads += (Wads.empty() ? "" : "; ") + PrintableName(Wad);
            Console.Result("map: textures in a WAD are looked up in " + Wads);
        }
        // Findings about the whole map belong to no line of the table, so they follow it, each led
        // by "map: ".
        for (const TTextureFinding& Finding : Survey.MapFindings())
            Console.Result("map: " + SeverityName(Finding.Severity) + ": " + Finding.Text);
    }
    return TExitCode::Done;
}
