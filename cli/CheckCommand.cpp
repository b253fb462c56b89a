#include "cli/CheckCommand.h"

#include "cli/FindingText.h"
#include "cli/MapSurvey.h"
#include "cli/ShownNames.h"
#include "core/Exception.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace {

struct TCounts {
    int64_t Errors = 0;
    int64_t Warnings = 0;
};

} // namespace

TCheckCommand::TCheckCommand(TOptions Given, const TConsole& Output) : Options(std::move(Given)), Console(Output) {}

TExitCode TCheckCommand::Run() const {
    TExitCode Outcome = TExitCode::Done;
    std::vector<std::string> Lines;
    nlohmann::json Reports = nlohmann::json::array();
    for (const std::string& Map : Options.Maps)
        Outcome = Worse(Outcome, CheckMap(Map, Lines, Reports));
    if (Options.Json) {
        Console.Result(nlohmann::json{{"maps", std::move(Reports)}}.dump(2));
    } else {
        for (const std::string& Line : Lines)
            Console.Result(Line);
    }
    return Outcome;
}

TExitCode TCheckCommand::CheckMap(const std::string& Map, std::vector<std::string>& Lines,
                                  nlohmann::json& Reports) const {
    nlohmann::json Report = {{"map", JsonText(Map)}};
    try {
        const TMapSurvey Survey(Map, Options.Jobs, Options.MapPalette);
        const TTextureLump& Lump = Survey.Textures().Lump();
        TCounts Counts;
        nlohmann::json Findings = nlohmann::json::array();
        for (const TTextureFinding& Finding : Survey.Findings()) {
            if (Options.ErrorsOnly && !Finding.IsError())
                continue;
            ++(Finding.IsError() ? Counts.Errors : Counts.Warnings);
            Lines.push_back(Map + ": " + SeverityName(Finding.Severity) + ": " + FindingSubject(Finding, Lump) + ": " +
                            Finding.Text);
            Findings.push_back(FindingJson(Finding, Lump));
        }
        Report["format"] = Survey.Textures().Reader().FormatName();
        Report["textures"] = Survey.Slots().size();
        Report["errors"] = Counts.Errors;
        Report["warnings"] = Counts.Warnings;
        Report["findings"] = std::move(Findings);
        Reports.push_back(std::move(Report));
        Console.Note(Map + ": " + Counted(static_cast<size_t>(Counts.Errors), "error") + ", " +
                     Counted(static_cast<size_t>(Counts.Warnings), "warning") + " in " +
                     Counted(Survey.Slots().size(), "texture slot"));
        return Counts.Errors + Counts.Warnings == 0 ? TExitCode::Done : TExitCode::DoneWithProblems;
    } catch (const Exception& Error) {
        Console.Fail(Map + ": " + Error.Message());
        Report["unreadable"] = JsonText(Error.Message());
        Reports.push_back(std::move(Report));
        return TExitCode::Failed;
    }
}
