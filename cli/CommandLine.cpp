/*
 * Declares the program's commands and options with CLI11 and turns a parsed command line into the
 * options of the chosen command. The constructor binds each option to a member of TCommandLine,
 * Parse fills those members and records the command, and the getters then hand out copies, some of
 * them completed with the thread count or with a name turned into an enumerator. Parse has to come
 * before Command and the getters, which otherwise give the defaults. Usage errors end in
 * UsageError, which explains them on standard error and gives the exit status.
 */
#include "cli/CommandLine.h"

#include "cli/ExitCode.h"
#include "cli/RunInParallel.h"
#include "core/ProgramVersion.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <map>

namespace {

// Used for the usage text, the version line and the error messages alike, so that they agree.
constexpr const char* ProgramName = "gralith-cli";

// Like the other Add functions, this hands CLI11 references to the fields of List, which are
// written only when the arguments are parsed. The options object must therefore live, at the same
// address, until parsing is over.
void AddList(CLI::App& Program, TListCommand::TOptions& List) {
    CLI::App* Command = Program.add_subcommand("list", "One line per texture: slot, name, size, offset in the lump, "
                                                       "kind, full-bright texels, faces and problems");
    Command->add_option("MAP", List.Map, "The map (version 23, 29 or 30, BSP2, 2PSB)")->required();
    Command->add_flag("--json", List.Json, "One JSON document with the same fields");
}

// Format receives the name as typed, because the option is bound to a string; ExtractFormatOf
// turns it into the enumerator once parsing has succeeded.
void AddExtract(CLI::App& Program, TExtractCommand::TOptions& Extract, std::string& Format) {
    CLI::App* Command = Program.add_subcommand("extract", "Every texture to a file named after it, in parallel");
    Command->add_option("MAP", Extract.Map, "The map")->required();
    CLI::Option* Folder = Command->add_option("-o,--output", Extract.Folder,
                                              "The folder to write into (default: the map's name without extension)");
    CLI::Option* Kind = Command
                            ->add_option("--format", Format,
                                         "png (8-bit indexed in the texture's palette, the default), bmp, tga or mip")
                            ->check(CLI::IsMember({"png", "bmp", "tga", "mip"}));
    CLI::Option* AllMips =
        Command->add_flag("--all-mips", Extract.AllMips, "Also sub-mips 2 to 4, as NAME_mip2 ... NAME_mip4");
    // A WAD holds whole miptexes in a single file, so a folder, a picture format or separate
    // sub-mip files have no meaning beside it. Giving --wad together with one of them is a usage
    // error; the pointers kept above serve to declare that.
    Command->add_option("--wad", Extract.Wad, "All textures into this one WAD file instead (WAD3 for version 30)")
        ->excludes(Folder)
        ->excludes(Kind)
        ->excludes(AllMips);
}

void AddReplace(CLI::App& Program, TReplaceCommand::TOptions& Replace) {
    CLI::App* Command = Program.add_subcommand("replace", "Textures from pictures in a folder, or from a WAD file");
    Command->add_option("MAP", Replace.Map, "The map")->required();
    Command->add_option("--from", Replace.From, "A folder of PNG, BMP, TGA or MIP files, or a WAD2 (WAD3) file")
        ->required();
    // Has no default set here: without the option Replace.Out keeps the value it had, and the same
    // goes for the other options that are not required.
    Command->add_option("-o,--output", Replace.Out, "The map to write (default: MAP itself)");
    Command->add_flag("--dry-run", Replace.DryRun, "Report what would be replaced, write nothing");
    Command->add_flag("--no-fullbright", Replace.NoFullBright,
                      "Match colours to the lit entries only (0 to 223 of the game's), so that nothing new glows");
    Command->add_flag("--verbose", Replace.Verbose, "Also a line for each slot kept as it was");
    Command->add_flag("--new-palette", Replace.NewPalette,
                      "A texture with a palette of its own (version 30) gets one made for its picture, instead of "
                      "its colours matched to the palette it has");
}

// The palette of another Quake-engine game for every command: its file, its colour map, or how
// many of its last entries glow.
void AddPaletteOptions(CLI::App& Program, TGamePaletteFiles& Palette) {
    // These belong to the program and not to a command; the constructor's fallthrough setting lets
    // them be given after the command's name too.
    Program.add_option("--palette", Palette.Palette,
                       "The palette the textures of a map of version 23, 29, BSP2 or 2PSB are in, instead of the "
                       "game's: raw 768 bytes (.lmp, .act), JASC-PAL, GIMP .gpl, RIFF PAL, or a picture of 256 "
                       "colours");
    Program.add_option("--colormap", Palette.ColorMap,
                       "The game's colour map (16384 or 16385 bytes): its light rows, and the entries it leaves "
                       "unlit are full-bright");
    // The range includes both ends: 0 makes no entry full-bright, 256 all of them.
    Program
        .add_option("--fullbrights", Palette.FullBrights,
                    "Without --colormap, the last N entries of --palette are full-bright (default: 0; 224 to 255 "
                    "of the game's own)")
        ->check(CLI::Range(0, 256));
}

void AddCheck(CLI::App& Program, TCheckCommand::TOptions& Check) {
    CLI::App* Command = Program.add_subcommand("check", "Broken and suspicious texture data, per map");
    // Maps is a vector, so the positional takes one map or several; required() refuses none at
    // all.
    Command->add_option("MAP", Check.Maps, "The maps")->required();
    Command->add_flag("--json", Check.Json, "One JSON document");
    Command->add_flag("--errors-only", Check.ErrorsOnly, "Report and count errors alone");
}

// JobCount's length test relies on this having four digits; a limit of five digits needs that test
// changed as well.
constexpr unsigned MostJobs = 1024;

// A count of threads, 1 to MostJobs, said in words when it is none.
CLI::Validator JobCount() {
    // A CLI11 validator returns an empty string to accept a value and the error message to refuse
    // it.
    return CLI::Validator(
        [](const std::string& Text) -> std::string {
            // Digits alone get through, which refuses "-1", "2.5" and "4x" before std::stoul sees
            // them; std::stoul would wrap the first and read only the start of the other two.
            if (Text.empty() ||
                !std::all_of(Text.begin(), Text.end(), [](char Digit) { return Digit >= '0' && Digit <= '9'; }))
                return "\"" + Text + "\" is not a number";
            // The length is tested before the conversion, so a long run of digits is refused here
            // and cannot make std::stoul throw std::out_of_range. "0" and "1025" pass the length
            // test and fail on the bounds.
            if (Text.size() > 4 || std::stoul(Text) < 1 || std::stoul(Text) > MostJobs)
                return Text + " is not between 1 and " + std::to_string(MostJobs);
            return {};
        },
        "");
}

void AddRename(CLI::App& Program, TRenameCommand::TOptions& Rename) {
    CLI::App* Command = Program.add_subcommand("rename", "A texture's name, and nothing else of the map");
    Command->add_option("MAP", Rename.Map, "The map")->required();
    Command->add_option("OLD", Rename.Old, "The texture's name (exactly, or in another case if only one has it)")
        ->required();
    // The rule for the name is only told here, with no validator attached; JudgeRename holds the
    // test.
    Command->add_option("NEW", Rename.New, "Its new name: 1 to 15 bytes of printable ASCII")->required();
    Command->add_option("-o,--output", Rename.Out, "The map to write (default: MAP itself)");
    Command->add_flag("--force", Rename.Force, "Rename also to a name another texture has");
}

// A number above 0, told so when it is not.
CLI::Validator AboveZero() {
    // CLI::Range includes its lower end, so it cannot say "above 0"; this validator refuses 0 and
    // accepts any positive fraction.
    return CLI::Validator(
        [](const std::string& Text) {
            double Value = 0;
            // Text that is no number at all gets the same message as one that is too small, since
            // a failed conversion and a value of 0 or less take the same branch.
            return CLI::detail::lexical_cast(Text, Value) && Value > 0 ? std::string()
                                                                       : "Value " + Text + " is not above 0";
        },
        "ABOVE 0");
}

void AddRender(CLI::App& Program, TRenderCommand::TOptions& Render) {
    CLI::App* Command =
        Program.add_subcommand("render", "One texture as the game draws it: a frame as PNG, or a cycle as GIF");
    Command->add_option("MAP", Render.Map, "The map")->required();
    Command->add_option("TEXTURE", Render.Texture, "The texture's name, or its file name as extract gives it")
        ->required();
    CLI::Option* Out = Command->add_option(
        "-o,--output", Render.Out, "The PNG file to write (default: the texture's file name as extract gives it)");
    // A frame goes to -o and a cycle to --gif, so the two together are a usage error.
    Command->add_option("--gif", Render.Gif, "One whole cycle as an animated GIF file instead")->excludes(Out);
    TRenderOptions& Look = Render.Look;
    Command->add_option("--time", Look.Time, "Seconds since the map started (default 0)")->check(CLI::Range(0.0, 1e9));
    // The check follows MaxTile, but the help text spells the range out, so a change of the
    // constant needs the words changed too.
    Command->add_option("--tile", Look.Tile, "The texture repeated N x N times, 1 to 8 (default 1)")
        ->check(CLI::Range(1, TTextureRenderer::MaxTile));
    // Set through a function, so LightRow is touched only when --light is given. The lambda refers
    // to Render.Look itself and not to the local name, which is why it still works after this
    // function has returned.
    Command
        ->add_option_function<int32_t>(
            "--light", [&Look](const int32_t& Row) { Look.LightRow = Row; },
            "Drawn under the colour map's light row ROW, 0 (brightest) to 63 (darkest); 31 keeps the colours")
        ->check(CLI::Range(0, 63));
    Command->add_flag("--alternate", Look.Alternate, "An animation's other set, as on a pressed button");
    Command->add_flag("--opaque-fence", Look.OpaqueFences,
                      "Index 255 of a fence in its colour, as the original engine");
    // Must be strictly positive, hence AboveZero in place of a range; the width and the field of
    // view below only matter together with it.
    Command->add_option("--distance", Look.Distance, "World units from the eye: the sub-mip the game picks there")
        ->check(AboveZero());
    Command->add_option("--screen-width", Look.ScreenWidth, "Screen width in pixels, for --distance (default 320)")
        ->check(CLI::Range(1, 100000));
    Command->add_option("--fov", Look.FieldOfView, "Field of view in degrees, for --distance (default 90)")
        ->check(CLI::Range(1.0, 179.0));
}

void AddSheet(CLI::App& Program, TSheetCommand::TOptions& Sheet, std::string& Sort) {
    CLI::App* Command = Program.add_subcommand("sheet", "Every texture of the map as one picture: a cell each, "
                                                        "with its name, size, kind and faces");
    Command->add_option("MAP", Sheet.Map, "The map")->required();
    // Required, unlike the output of render, which falls back on the texture's file name.
    Command
        ->add_option("-o,--output", Sheet.Out,
                     "The PNG file to write; a sheet taller than 16384 pixels goes on pages SHEET-1.png ...")
        ->required();
    Command->add_option("--columns", Sheet.Columns, "Cells a row (default 8)")->check(CLI::Range(1, 16384));
    // Text and check both use the constants of TSheetCommand, so they change together.
    Command
        ->add_option("--cell", Sheet.Cell,
                     "The side of each cell's picture, " + std::to_string(TSheetCommand::SmallestCell) + " to " +
                         std::to_string(TSheetCommand::LargestCell) + " pixels (default 128)")
        ->check(CLI::Range(TSheetCommand::SmallestCell, TSheetCommand::LargestCell));
    Command->add_flag("--fullbrights", Sheet.FullBrights, "Outline the full-bright texels, as the window can");
    // Sort is kept as a string and converted in SheetOptions, as extract's format is in
    // ExtractFormatOf.
    Command
        ->add_option("--sort", Sort,
                     "order (the directory's, the default), name, size (largest first) or faces "
                     "(most used first)")
        ->check(CLI::IsMember({"order", "name", "size", "faces"}));
}

TExtractCommand::TFormat ExtractFormatOf(const std::string& Name) {
    // at() throws for a name that is not listed. The names here match those --format admits, so a
    // new format has to be added in both places.
    const std::map<std::string, TExtractCommand::TFormat> Formats = {{"png", TExtractCommand::TFormat::Png},
                                                                     {"bmp", TExtractCommand::TFormat::Bmp},
                                                                     {"tga", TExtractCommand::TFormat::Tga},
                                                                     {"mip", TExtractCommand::TFormat::Mip}};
    return Formats.at(Name);
}

} // namespace

// A command's options with the --jobs given before or after its name.
template <typename TOptions> TOptions TCommandLine::WithJobs(TOptions Options) const {
    // Options is a copy, so the parsed member stays unchanged. Done on request and not in the
    // constructor, because Jobs has its final value only after parsing.
    Options.Jobs = Jobs;
    return Options;
}

TCommandLine::TCommandLine()
    : Program(std::make_unique<CLI::App>("Every texture of a Quake map at once: list, extract, replace, check, rename, "
                                         "sheet; one as the game draws it: render.",
                                         ProgramName)),
      Jobs(DefaultJobs()) {
    // Handled by CLI11, which throws CallForVersion during the parse; Parse catches it.
    Program->set_version_flag("--version", std::string(ProgramName) + " " + ProgramVersion);
    // Exactly one command must be given. Parse relies on this when it takes the front of the list
    // of parsed commands.
    Program->require_subcommand(1);
    // CLI11 copies this setting into a subcommand when the subcommand is created, so it has to
    // stand before the Add calls below. Without it, -q or -j after the command's name would be
    // refused.
    Program->fallthrough();
    Program->add_flag("-q,--quiet", BeQuiet, "No messages but errors, no progress line");
    Program
        ->add_option("-j,--jobs", Jobs, "Threads to use, 1 to " + std::to_string(MostJobs) + " (default: one per core)")
        ->check(JobCount());
    AddPaletteOptions(*Program, Palette);
    AddList(*Program, List);
    AddExtract(*Program, Extract, ExtractFormat);
    AddReplace(*Program, Replace);
    AddCheck(*Program, Check);
    AddRename(*Program, Rename);
    AddRender(*Program, Render);
    AddSheet(*Program, Sheet, SheetSort);
}

// Defined here because the header only declares CLI::App, and the unique_ptr needs the complete
// type to delete it.
TCommandLine::~TCommandLine() = default;

std::optional<int> TCommandLine::Parse(int ArgumentCount, const char* const* Arguments) {
    try {
        // CLI11 reports help and version by exceptions derived from ParseError, so their handlers
        // must stand ahead of the one for ParseError, or --help would be told as a usage error.
        // For these, exit() prints the text and returns 0.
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
    const std::map<std::string, TCommand> Commands = {{"list", TCommand::List},       {"extract", TCommand::Extract},
                                                      {"replace", TCommand::Replace}, {"check", TCommand::Check},
                                                      {"rename", TCommand::Rename},   {"render", TCommand::Render},
                                                      {"sheet", TCommand::Sheet}};
    // The keys must equal the names given to add_subcommand: a command missing from the map would
    // parse and then make at() throw.
    Chosen = Commands.at(Program->get_subcommands().front()->get_name());
    return std::nullopt;
}

// One line of what was wrong, and where to read more: the help of the command it was given to, whose
// usage line names the program as the user calls it.
int TCommandLine::UsageError(const std::string& What) const {
    const CLI::App* Command = Program.get();
    // Holds the commands recognised before the error, so Command ends as the last of them, or
    // stays the program itself when there was none.
    for (const CLI::App* Given : Program->get_subcommands())
        Command = Given;
    // The inner parentheses make a std::string first, since two character pointers cannot be
    // added. An error in replace gives "gralith-cli replace".
    const std::string Name = Command == Program.get() ? ProgramName : ProgramName + (" " + Command->get_name());
    const std::vector<std::string> Unknown = Program->remaining();
    // Without a recognised command, the first argument left over is taken for a mistyped one: "lst
    // a.bsp" is told as unknown command "lst", where CLI11's own message would only say that a
    // command is missing.
    if (Command == Program.get() && !Unknown.empty())
        std::cerr << ProgramName << ": unknown command \"" << Unknown.front()
                  << "\" (the commands are list, extract, replace, check, rename, render and sheet)\n";
    else
        std::cerr << ProgramName << ": " << What << "\n";
    std::cerr << "see " << Name << " --help\n";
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

TRenameCommand::TOptions TCommandLine::RenameOptions() const { return WithJobs(Rename); }
TRenderCommand::TOptions TCommandLine::RenderOptions() const { return Render; }

TSheetCommand::TOptions TCommandLine::SheetOptions() const {
    TSheetCommand::TOptions Options = WithJobs(Sheet);
    // Dereferenced without a test: the default is "order" and --sort admits only its four names,
    // so SheetSortNamed must know each of these.
    Options.Sort = *SheetSortNamed(SheetSort);
    return Options;
}
