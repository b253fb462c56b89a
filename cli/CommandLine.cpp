#include "cli/CommandLine.h"

#include "cli/ExitCode.h"
#include "cli/Parallel.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>

const char* const ProgramVersion = "gralith-cli 1.01";

namespace {

void AddList(CLI::App& Program, TListCommand::TOptions& List) {
    CLI::App* Command = Program.add_subcommand("list", "One line per texture: slot, name, size, offset in the lump, "
                                                       "kind, full-bright texels and problems");
    Command->add_option("MAP", List.Map, "The map (version 23 or 29, BSP2, 2PSB)")->required();
    Command->add_flag("--json", List.Json, "One JSON document with the same fields");
}

void AddExtract(CLI::App& Program, TExtractCommand::TOptions& Extract, std::string& Format) {
    CLI::App* Command = Program.add_subcommand("extract", "Every texture to a file named after it, in parallel");
    Command->add_option("MAP", Extract.Map, "The map")->required();
    CLI::Option* Folder = Command->add_option("-o,--output", Extract.Folder,
                                              "The folder to write into (default: the map's name without extension)");
    CLI::Option* Kind =
        Command->add_option("--format", Format, "png (8-bit indexed in the game palette, the default), bmp, tga or mip")
            ->check(CLI::IsMember({"png", "bmp", "tga", "mip"}));
    CLI::Option* AllMips =
        Command->add_flag("--all-mips", Extract.AllMips, "Also sub-mips 2 to 4, as NAME_mip2 ... NAME_mip4");
    Command->add_option("--wad", Extract.Wad, "All textures into this one WAD2 file instead")
        ->excludes(Folder)
        ->excludes(Kind)
        ->excludes(AllMips);
}

void AddReplace(CLI::App& Program, TReplaceCommand::TOptions& Replace) {
    CLI::App* Command = Program.add_subcommand("replace", "Textures from pictures in a folder, or from a WAD2 file");
    Command->add_option("MAP", Replace.Map, "The map")->required();
    Command->add_option("--from", Replace.From, "A folder of PNG, BMP, TGA or MIP files, or a WAD2 file")->required();
    Command->add_option("-o,--output", Replace.Out, "The map to write (default: MAP itself)");
    Command->add_flag("--dry-run", Replace.DryRun, "Report what would be replaced, write nothing");
    Command->add_flag("--no-fullbright", Replace.NoFullBright,
                      "Match colours to the lit entries 0 to 223 only, so that nothing new glows");
    Command->add_flag("--verbose", Replace.Verbose, "Also a line for each slot kept as it was");
}

void AddCheck(CLI::App& Program, TCheckCommand::TOptions& Check) {
    CLI::App* Command = Program.add_subcommand("check", "Broken and suspicious texture data, per map");
    Command->add_option("MAP", Check.Maps, "The maps")->required();
    Command->add_flag("--json", Check.Json, "One JSON document");
    Command->add_flag("--errors-only", Check.ErrorsOnly, "Report and count errors alone");
}

TExtractCommand::TFormat ExtractFormatOf(const std::string& Name) {
    const std::map<std::string, TExtractCommand::TFormat> Formats = {{"png", TExtractCommand::TFormat::Png},
                                                                     {"bmp", TExtractCommand::TFormat::Bmp},
                                                                     {"tga", TExtractCommand::TFormat::Tga},
                                                                     {"mip", TExtractCommand::TFormat::Mip}};
    return Formats.at(Name);
}

} // namespace

// A command's options with the --jobs given before or after its name.
template <typename TOptions> TOptions TCommandLine::WithJobs(TOptions Options) const {
    Options.Jobs = Jobs;
    return Options;
}

TCommandLine::TCommandLine()
    : Program(std::make_unique<CLI::App>("Every texture of a Quake map at once: list, extract, replace, check.",
                                         "gralith-cli")),
      Jobs(DefaultJobs()) {
    Program->set_version_flag("--version", ProgramVersion);
    Program->require_subcommand(1);
    Program->fallthrough();
    Program->add_flag("-q,--quiet", BeQuiet, "No messages but errors, no progress line");
    Program->add_option("-j,--jobs", Jobs, "Threads to use (default: one per core)")->check(CLI::Range(1u, 1024u));
    AddList(*Program, List);
    AddExtract(*Program, Extract, ExtractFormat);
    AddReplace(*Program, Replace);
    AddCheck(*Program, Check);
}

TCommandLine::~TCommandLine() = default;

std::optional<int> TCommandLine::Parse(int ArgumentCount, const char* const* Arguments) {
    try {
        Program->parse(ArgumentCount, Arguments);
    } catch (const CLI::CallForHelp& Help) {
        return Program->exit(Help);
    } catch (const CLI::CallForAllHelp& Help) {
        return Program->exit(Help);
    } catch (const CLI::CallForVersion& Shown) {
        return Program->exit(Shown);
    } catch (const CLI::ParseError& Error) {
        return UsageError(Error.what());
    }
    const std::map<std::string, TCommand> Commands = {{"list", TCommand::List},
                                                      {"extract", TCommand::Extract},
                                                      {"replace", TCommand::Replace},
                                                      {"check", TCommand::Check}};
    Chosen = Commands.at(Program->get_subcommands().front()->get_name());
    return std::nullopt;
}

int TCommandLine::UsageError(const std::string& What) const {
    const CLI::App* Command = Program.get();
    for (const CLI::App* Given : Program->get_subcommands())
        Command = Given;
    const std::vector<std::string> Unknown = Program->remaining();
    if (Command == Program.get() && !Unknown.empty())
        std::cerr << "gralith-cli: unknown command \"" << Unknown.front()
                  << "\" (the commands are list, extract, replace and check)\n\n";
    else
        std::cerr << "gralith-cli: " << What << "\n\n";
    std::cerr << Command->help();
    return static_cast<int>(TExitCode::Failed);
}

TListCommand::TOptions TCommandLine::ListOptions() const { return WithJobs(List); }

TExtractCommand::TOptions TCommandLine::ExtractOptions() const {
    TExtractCommand::TOptions Options = WithJobs(Extract);
    Options.Format = ExtractFormatOf(ExtractFormat);
    return Options;
}

TReplaceCommand::TOptions TCommandLine::ReplaceOptions() const { return WithJobs(Replace); }

TCheckCommand::TOptions TCommandLine::CheckOptions() const { return WithJobs(Check); }
