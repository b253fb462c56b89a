#include "cli/ListCommand.h"

#include "bsp/TextureAnimations.h"
#include "bsp/TextureKind.h"
#include "cli/CommandGuard.h"
#include "cli/FindingText.h"
#include "cli/MapSurvey.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <utility>

namespace {

// The columns of a line: slot, name, width, height, offset, kind and full-bright texels, each as
// text; the problems follow.
constexpr const char* Columns = "%5s  %-16s%6s%7s%10s  %-12s%11s  ";

std::string Line(const std::string& Slot, const std::string& Name, const std::string& Width, const std::string& Height,
                 const std::string& Offset, const std::string& Kind, const std::string& FullBright) {
    char Text[256];
    std::snprintf(Text, sizeof Text, Columns, Slot.c_str(), Name.c_str(), Width.c_str(), Height.c_str(), Offset.c_str(),
                  Kind.c_str(), FullBright.c_str());
    return Text;
}

std::string ProblemsOf(const TMapSurvey& Survey, size_t Index) {
    std::string Problems;
    for (const TTextureFinding& Finding : Survey.FindingsOf(Index)) {
        Problems += (Problems.empty() ? "" : "; ") + SeverityName(Finding.Severity) + ": " + Finding.Text;
    }
    return Problems.empty() ? "-" : Problems;
}

std::string TextLine(const TMapSurvey& Survey, size_t Index) {
    const TTextureSlot& Slot = Survey.Slots()[Index];
    const std::string Number = std::to_string(Index);
    if (!Slot.Embedded())
        return Line(Number, "-", "-", "-", "-1", "not embedded", "-") + "-";
    if (!Slot.HeaderInside)
        return Line(Number, "-", "-", "-", std::to_string(Slot.Offset), "-", "-") + ProblemsOf(Survey, Index);
    const std::string Name = Slot.Entry.NameText();
    return Line(Number, PrintableName(Name), std::to_string(Slot.Entry.Width), std::to_string(Slot.Entry.Height),
                std::to_string(Slot.Offset), TextureKindName(TextureKindOf(Name)),
                std::to_string(Survey.FullBrights()[Index])) +
           ProblemsOf(Survey, Index);
}

nlohmann::json TextureJson(const TMapSurvey& Survey, size_t Index) {
    const TTextureSlot& Slot = Survey.Slots()[Index];
    nlohmann::json Texture = {{"slot", Index}, {"offset", Slot.Offset}, {"embedded", Slot.Embedded()}};
    if (Slot.HeaderInside) {
        const std::string Name = Slot.Entry.NameText();
        Texture["name"] = JsonText(Name);
        Texture["width"] = Slot.Entry.Width;
        Texture["height"] = Slot.Entry.Height;
        Texture["kind"] = TextureKindName(TextureKindOf(Name));
        if (const std::optional<TAnimationFrame> Frame = AnimationFrameOf(Name))
            Texture["animation"] = {
                {"base", JsonText(Frame->Base)}, {"set", AnimationSetName(Frame->Set)}, {"frame", Frame->Number}};
        Texture["fullbright"] = Survey.FullBrights()[Index];
        Texture["staleness"] = Survey.Staleness()[Index];
    }
    nlohmann::json Problems = nlohmann::json::array();
    for (const TTextureFinding& Finding : Survey.FindingsOf(Index))
        Problems.push_back(FindingJson(Finding, Survey.Textures().Lump()));
    Texture["problems"] = std::move(Problems);
    return Texture;
}

std::string JsonDocument(const TMapSurvey& Survey, const std::string& Map) {
    nlohmann::json Textures = nlohmann::json::array();
    for (size_t Index = 0; Index < Survey.Slots().size(); ++Index)
        Textures.push_back(TextureJson(Survey, Index));
    nlohmann::json MapProblems = nlohmann::json::array();
    for (const TTextureFinding& Finding : Survey.MapFindings())
        MapProblems.push_back(FindingJson(Finding, Survey.Textures().Lump()));
    const nlohmann::json Root = {{"map", JsonText(Map)},
                                 {"format", Survey.Textures().Reader().FormatName()},
                                 {"textures", std::move(Textures)},
                                 {"problems", std::move(MapProblems)}};
    return Root.dump(2);
}

} // namespace

TListCommand::TListCommand(TOptions Given, const TConsole& Output) : Options(std::move(Given)), Console(Output) {}

TExitCode TListCommand::Run() const {
    const TMapSurvey Survey = ReadNamed(Options.Map, [&] { return TMapSurvey(Options.Map, Options.Jobs); });
    if (Options.Json) {
        Console.Result(JsonDocument(Survey, Options.Map));
    } else {
        Console.Result(Line("slot", "name", "width", "height", "offset", "kind", "full-bright") + "problems");
        for (size_t Index = 0; Index < Survey.Slots().size(); ++Index)
            Console.Result(TextLine(Survey, Index));
        for (const TTextureFinding& Finding : Survey.MapFindings())
            Console.Result("map: " + SeverityName(Finding.Severity) + ": " + Finding.Text);
    }
    return Survey.Findings().empty() ? TExitCode::Done : TExitCode::DoneWithProblems;
}
