#include "cli/ListCommand.h"

#include "bsp/TextureKind.h"
#include "cli/FindingText.h"
#include "cli/MapSurvey.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <utility>

namespace {

std::string Column(const std::string& Text, int Width) {
    char Line[512];
    std::snprintf(Line, sizeof Line, "%*s", Width, Text.c_str());
    return Line;
}

std::string LeftColumn(const std::string& Text, int Width) {
    char Line[512];
    std::snprintf(Line, sizeof Line, "%-*s", Width, Text.c_str());
    return Line;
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
    const std::string Problems = ProblemsOf(Survey, Index);
    std::string Line = Column(std::to_string(Index), 5) + "  ";
    if (!Slot.Embedded())
        return Line + LeftColumn("-", 16) + Column("-", 6) + Column("-", 7) + Column("-1", 10) + "  not embedded";
    if (!Slot.HeaderInside)
        return Line + LeftColumn("-", 16) + Column("-", 6) + Column("-", 7) + Column(std::to_string(Slot.Offset), 10) +
               "  " + LeftColumn("-", 12) + Column("-", 11) + "  " + Problems;
    const std::string Name = Slot.Entry.NameText();
    return Line + LeftColumn(PrintableName(Name), 16) + Column(std::to_string(Slot.Entry.Width), 6) +
           Column(std::to_string(Slot.Entry.Height), 7) + Column(std::to_string(Slot.Offset), 10) + "  " +
           LeftColumn(TextureKindName(TextureKindOf(Name)), 12) +
           Column(std::to_string(Survey.FullBrights()[Index]), 11) + "  " + Problems;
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
    const TMapSurvey Survey(Options.Map, Options.Jobs);
    if (Options.Json) {
        Console.Result(JsonDocument(Survey, Options.Map));
    } else {
        Console.Result(Column("slot", 5) + "  " + LeftColumn("name", 16) + Column("width", 6) + Column("height", 7) +
                       Column("offset", 10) + "  " + LeftColumn("kind", 12) + Column("full-bright", 11) + "  problems");
        for (size_t Index = 0; Index < Survey.Slots().size(); ++Index)
            Console.Result(TextLine(Survey, Index));
        for (const TTextureFinding& Finding : Survey.MapFindings())
            Console.Result("map: " + SeverityName(Finding.Severity) + ": " + Finding.Text);
    }
    return Survey.Findings().empty() ? TExitCode::Done : TExitCode::DoneWithProblems;
}
