// gralith-cli: every texture of a map at once, from the command line. Runs with no display: it
// links the map model and the windowless picture code, and no widget.

#include "cli/CheckCommand.h"
#include "cli/CommandGuard.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "cli/ExtractCommand.h"
#include "cli/ListCommand.h"
#include "cli/Parallel.h"
#include "cli/ReplaceCommand.h"

#include <CLI/CLI.hpp>

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <iostream>
#include <map>

namespace {

const std::string Version = "gralith-cli 1.01";

struct TCommonOptions {
    bool Quiet = false;
    unsigned Jobs = DefaultJobs();
};

struct TAllOptions {
    TCommonOptions Common;
    TListCommand::TOptions List;
    TExtractCommand::TOptions Extract;
    TReplaceCommand::TOptions Replace;
    TCheckCommand::TOptions Check;
    std::string ExtractFormat = "png";
};

void AddList(CLI::App& Program, TAllOptions& Options) {
    CLI::App* List = Program.add_subcommand("list", "One line per texture: slot, name, size, offset in the lump, "
                                                    "kind, full-bright texels and problems");
    List->add_option("MAP", Options.List.Map, "The map (version 23 or 29, BSP2, 2PSB)")->required();
    List->add_flag("--json", Options.List.Json, "One JSON document with the same fields");
}

void AddExtract(CLI::App& Program, TAllOptions& Options) {
    CLI::App* Extract = Program.add_subcommand("extract", "Every texture to a file named after it, in parallel");
    Extract->add_option("MAP", Options.Extract.Map, "The map")->required();
    CLI::Option* Folder = Extract->add_option("-o,--output", Options.Extract.Folder,
                                              "The folder to write into (default: the map's name without extension)");
    CLI::Option* Format =
        Extract->add_option("--format", Options.ExtractFormat, "png (8-bit indexed in the game palette), bmp, tga, mip")
            ->check(CLI::IsMember({"png", "bmp", "tga", "mip"}));
    CLI::Option* AllMips =
        Extract->add_flag("--all-mips", Options.Extract.AllMips, "Also sub-mips 2 to 4, as NAME_mip2 ... NAME_mip4");
    Extract->add_option("--wad", Options.Extract.Wad, "All textures into this one WAD2 file instead")
        ->excludes(Folder)
        ->excludes(Format)
        ->excludes(AllMips);
}

void AddReplace(CLI::App& Program, TAllOptions& Options) {
    CLI::App* Replace = Program.add_subcommand("replace", "Textures from pictures in a folder, or from a WAD2 file");
    Replace->add_option("MAP", Options.Replace.Map, "The map")->required();
    Replace->add_option("--from", Options.Replace.From, "A folder of PNG, BMP, TGA or MIP files, or a WAD2 file")
        ->required();
    Replace->add_option("-o,--output", Options.Replace.Out, "The map to write (default: MAP itself)");
    Replace->add_flag("--dry-run", Options.Replace.DryRun, "Report what would be replaced, write nothing");
    Replace->add_flag("--no-fullbright", Options.Replace.NoFullBright,
                      "Match colours to the lit entries 0 to 223 only, so that nothing new glows");
}

void AddCheck(CLI::App& Program, TAllOptions& Options) {
    CLI::App* Check = Program.add_subcommand("check", "Broken and suspicious texture data, per map");
    Check->add_option("MAP", Options.Check.Maps, "The maps")->required();
    Check->add_flag("--json", Options.Check.Json, "One JSON document");
    Check->add_flag("--errors-only", Options.Check.ErrorsOnly, "Report and count errors alone");
}

TExtractCommand::TFormat ExtractFormatOf(const std::string& Name) {
    const std::map<std::string, TExtractCommand::TFormat> Formats = {{"png", TExtractCommand::TFormat::Png},
                                                                     {"bmp", TExtractCommand::TFormat::Bmp},
                                                                     {"tga", TExtractCommand::TFormat::Tga},
                                                                     {"mip", TExtractCommand::TFormat::Mip}};
    return Formats.at(Name);
}

TExitCode RunCommand(const CLI::App& Program, TAllOptions& Options, const TConsole& Console) {
    const unsigned Jobs = Options.Common.Jobs;
    if (Program.got_subcommand("list")) {
        Options.List.Jobs = Jobs;
        return TListCommand(Options.List, Console).Run();
    }
    if (Program.got_subcommand("extract")) {
        Options.Extract.Jobs = Jobs;
        Options.Extract.Format = ExtractFormatOf(Options.ExtractFormat);
        return TExtractCommand(Options.Extract, Console).Run();
    }
    if (Program.got_subcommand("replace")) {
        Options.Replace.Jobs = Jobs;
        return TReplaceCommand(Options.Replace, Console).Run();
    }
    Options.Check.Jobs = Jobs;
    return TCheckCommand(Options.Check, Console).Run();
}

// A usage error names what was wrong, then the usage of the command it was given to.
int UsageError(const CLI::App& Program, const CLI::ParseError& Error) {
    const CLI::App* Command = &Program;
    for (const CLI::App* Given : Program.get_subcommands())
        Command = Given;
    const std::vector<std::string> Unknown = Program.remaining();
    if (Command == &Program && !Unknown.empty())
        std::cerr << "gralith-cli: unknown command \"" << Unknown.front()
                  << "\" (the commands are list, extract, replace and check)\n\n"
                  << Program.help();
    else
        std::cerr << "gralith-cli: " << Error.what() << "\n\n" << Command->help();
    return static_cast<int>(TExitCode::Failed);
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    QCoreApplication::setLibraryPaths({}); // PNG and BMP are built in: no picture plugin to load
    CLI::App Program("Every texture of a Quake map at once: list, extract, replace, check.", "gralith-cli");
    Program.set_version_flag("--version", Version);
    Program.require_subcommand(1);
    Program.fallthrough();
    TAllOptions Options;
    Program.add_flag("-q,--quiet", Options.Common.Quiet, "No messages but errors, no progress line");
    Program.add_option("-j,--jobs", Options.Common.Jobs, "Threads to use (default: one per core)")
        ->check(CLI::Range(1u, 1024u));
    AddList(Program, Options);
    AddExtract(Program, Options);
    AddReplace(Program, Options);
    AddCheck(Program, Options);
    try {
        Program.parse(ArgumentCount, Arguments);
    } catch (const CLI::CallForHelp& Help) {
        return Program.exit(Help);
    } catch (const CLI::CallForAllHelp& Help) {
        return Program.exit(Help);
    } catch (const CLI::CallForVersion& Shown) {
        return Program.exit(Shown);
    } catch (const CLI::ParseError& Error) {
        return UsageError(Program, Error);
    }
    const TConsole Console(Options.Common.Quiet);
    return static_cast<int>(RunGuarded(Console, [&] { return RunCommand(Program, Options, Console); }));
}
