#include "cli/CheckCommand.h"

#include "cli/FindingText.h"
#include "cli/MapSurvey.h"
#include "core/Exception.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace {

struct TCounts {
    int64_t Errors = 0;
    int64_t Warnings = 0;
};

std::string Counted(int64_t Count, const std::string& What) {
    return std::to_string(Count) + " " + What + (Count == 1 ? "" : "s");
}

} // namespace

TCheckCommand::TCheckCommand(TOptions Given, const TConsole& Output) : Options(std::move(Given)), Console(Output) {}

TExitCode TCheckCommand::Run() const {
    TExitCode Outcome = TExitCode::Done;
    std::vector<std::string> Lines;
    QJsonArray Reports;
    for (const std::string& Map : Options.Maps)
        Outcome = Worse(Outcome, CheckMap(Map, Lines, Reports));
    if (Options.Json) {
        QJsonObject Root;
        Root.insert(QStringLiteral("maps"), Reports);
        Console.Result(QJsonDocument(Root).toJson(QJsonDocument::Indented).trimmed().toStdString());
    } else {
        for (const std::string& Line : Lines)
            Console.Result(Line);
    }
    return Outcome;
}

TExitCode TCheckCommand::CheckMap(const std::string& Map, std::vector<std::string>& Lines, QJsonArray& Reports) const {
    QJsonObject Report;
    Report.insert(QStringLiteral("map"), QString::fromStdString(Map));
    try {
        const TMapSurvey Survey(Map, Options.Jobs);
        const TTextureLump& Lump = Survey.Textures().Lump();
        TCounts Counts;
        QJsonArray Findings;
        for (const TTextureFinding& Finding : Survey.Findings()) {
            if (Options.ErrorsOnly && !Finding.IsError())
                continue;
            ++(Finding.IsError() ? Counts.Errors : Counts.Warnings);
            Lines.push_back(Map + ": " + SeverityName(Finding.Severity) + ": " + FindingSubject(Finding, Lump) + ": " +
                            Finding.Text);
            Findings.append(FindingJson(Finding, Lump));
        }
        Report.insert(QStringLiteral("format"), QString::fromStdString(Survey.Textures().Reader().FormatName()));
        Report.insert(QStringLiteral("textures"), static_cast<qint64>(Survey.Slots().size()));
        Report.insert(QStringLiteral("errors"), static_cast<qint64>(Counts.Errors));
        Report.insert(QStringLiteral("warnings"), static_cast<qint64>(Counts.Warnings));
        Report.insert(QStringLiteral("findings"), Findings);
        Reports.append(Report);
        Console.Note(Map + ": " + Counted(Counts.Errors, "error") + ", " + Counted(Counts.Warnings, "warning") +
                     " in " + Counted(static_cast<int64_t>(Survey.Slots().size()), "texture slot"));
        return Counts.Errors + Counts.Warnings == 0 ? TExitCode::Done : TExitCode::DoneWithProblems;
    } catch (const Exception& Error) {
        Console.Fail(Map + ": " + Error.Message());
        Report.insert(QStringLiteral("unreadable"), QString::fromStdString(Error.Message()));
        Reports.append(Report);
        return TExitCode::Failed;
    }
}
