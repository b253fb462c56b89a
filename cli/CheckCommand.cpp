/*
 * Surveys the texture data of several maps in parallel and reports the findings as lines or as one
 * JSON document. CheckMap gathers everything about one map into a TMapCheck and prints nothing
 * itself. Run shares the threads out, lets Tell send each map's note or error as soon as the maps
 * before it are done, and prints the results after all the work, in the order the maps were given.
 * The exit status is the worst outcome of any map.
 */
#include "cli/CheckCommand.h"

#include "cli/FindingText.h"
#include "cli/MapSurvey.h"
#include "cli/RunInParallel.h"
#include "cli/ShownNames.h"
#include "core/Exception.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

struct TCounts {
    int64_t Errors = 0;
    int64_t Warnings = 0;
};

} // namespace

// What was found in one map: its lines, its report, and the note or error to tell of it.
struct TCheckCommand::TMapCheck {
    TExitCode Outcome = TExitCode::Done;
    std::vector<std::string> Lines;
    nlohmann::json Report;
    std::string Note;
    std::string Failure;
};

TCheckCommand::TCheckCommand(TOptions Given, const TConsole& Output) : Options(std::move(Given)), Console(Output) {}

// Several maps are checked side by side, a map's texels on the threads left to it, so that many
// small maps keep every thread busy and one large map all of them; each map is told of in order.
TExitCode TCheckCommand::Run() const {
    const size_t Count = Options.Maps.size();
    // Side is the number of maps checked at once, JobsEach the threads each gets. With 8 jobs, 3
    // maps give 3 and 2, one map gives 1 and 8, and 20 maps give 8 and 1. The lower bounds of 1
    // keep the division valid with no maps or zero jobs.
    const auto Side = static_cast<unsigned>(std::clamp<size_t>(Count, 1, std::max(1u, Options.Jobs)));
    const unsigned JobsEach = std::max(1u, Options.Jobs / Side);
    std::vector<TMapCheck> Checks(Count);
    // Neighbouring elements of a vector<bool> share bytes, so threads may set them only under the
    // lock; the elements of Checks are separate objects and need none.
    std::vector<bool> Checked(Count, false);
    size_t Told = 0;
    std::mutex Telling;
    RunInParallel(
        Count, Side,
        [&](size_t Index) {
            Checks[Index] = CheckMap(Options.Maps[Index], JobsEach);
            const std::lock_guard Lock(Telling);
            Checked[Index] = true;
            // Told is the first map not yet told of. If maps finish in the order 2, 0, 1, the
            // first tells nothing, the second tells 0, and the third tells 1 and 2.
            for (; Told < Count && Checked[Told]; ++Told)
                Tell(Checks[Told]);
        },
        TCallingThread::Works);
    TExitCode Outcome = TExitCode::Done;
    nlohmann::json Reports = nlohmann::json::array();
    for (TMapCheck& Check : Checks) {
        Outcome = Worse(Outcome, Check.Outcome);
        // Moves the report out, which leaves Lines in place for the plain output below.
        Reports.push_back(std::move(Check.Report));
    }
    if (Options.Json) {
        Console.Result(nlohmann::json{{"maps", std::move(Reports)}}.dump(2));
    } else {
        for (const TMapCheck& Check : Checks)
            for (const std::string& Line : Check.Lines)
                Console.Result(Line);
    }
    return Outcome;
}

void TCheckCommand::Tell(const TMapCheck& Check) const {
    if (!Check.Failure.empty())
        Console.Fail(Check.Failure);
    else
        Console.Note(Check.Note);
}

TCheckCommand::TMapCheck TCheckCommand::CheckMap(const std::string& Map, unsigned Jobs) const {
    TMapCheck Check;
    // Set before the try, so a map that cannot be read still has its entry in the JSON.
    Check.Report = {{"map", JsonText(Map)}};
    try {
        const TMapSurvey Survey(Map, Jobs, Options.MapPalette);
        const TTextureLump& Lump = Survey.Textures().Lump();
        TCounts Counts;
        nlohmann::json Findings = nlohmann::json::array();
        for (const TTextureFinding& Finding : Survey.Findings()) {
            // Skipped before counting, so with ErrorsOnly a map that has warnings alone ends as
            // Done.
            if (Options.ErrorsOnly && !Finding.IsError())
                continue;
            ++(Finding.IsError() ? Counts.Errors : Counts.Warnings);
            Check.Lines.push_back(Map + ": " + SeverityName(Finding.Severity) + ": " + FindingSubject(Finding, Lump) +
                                  ": " + Finding.Text);
            Findings.push_back(FindingJson(Finding, Lump));
        }
        Check.Report["format"] = Survey.Textures().Reader().FormatName();
        Check.Report["textures"] = Survey.Slots().size();
        Check.Report["errors"] = Counts.Errors;
        Check.Report["warnings"] = Counts.Warnings;
        Check.Report["findings"] = std::move(Findings);
        Check.Note = Map + ": " + Counted(static_cast<size_t>(Counts.Errors), "error") + ", " +
                     Counted(static_cast<size_t>(Counts.Warnings), "warning") + " in " +
                     Counted(Survey.Slots().size(), "texture slot");
        Check.Outcome = Counts.Errors + Counts.Warnings == 0 ? TExitCode::Done : TExitCode::DoneWithProblems;
    } catch (const Exception& Error) {
        // The error stays with its map, so the other maps are still checked.
        Check.Failure = Map + ": " + Error.Message();
        Check.Report["unreadable"] = JsonText(Error.Message());
        Check.Outcome = TExitCode::Failed;
    }
    return Check;
}
