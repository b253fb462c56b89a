/*
 * Runs the command-line program with a limit of 60 seconds and turns the JSON report of its check
 * command into findings.
 */
#include "tests/engine/GralithCli.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

ProgramRun RunGralithCli(const std::vector<std::string>& Arguments) {
    std::vector<std::string> Command{GRALITH_CLI};
    Command.insert(Command.end(), Arguments.begin(), Arguments.end());
    return RunProgram(Command, std::chrono::seconds(60));
}

std::vector<CheckFinding> CheckFindings(const std::string& Path) {
    const ProgramRun Checked = RunGralithCli({"check", "--json", Path});
    // Exit codes 0 and 1 both go on to the report; with others the output is not parsed.
    if (Checked.ExitCode != 0 && Checked.ExitCode != 1)
        throw std::runtime_error(Checked.Described());
    const nlohmann::json Report = nlohmann::json::parse(Checked.Out);
    std::vector<CheckFinding> Findings;
    // One path was given, so only the first map is read.
    for (const nlohmann::json& Finding : Report.at("maps").at(0).at("findings")) {
        const nlohmann::json& Slot = Finding.at("slot");
        Findings.push_back({Finding.at("severity").get<std::string>(), Slot.is_null() ? -1 : Slot.get<int>(),
                            Finding.at("text").get<std::string>()});
    }
    return Findings;
}
