// check and the engine agree over maps broken on purpose: each refusal of the engine, check reports
// as an error in the engine's own text (those of animations once check knows them); where the
// engine loads the map, check reports neither of its refusals. Each row breaks the real start map
// (its slots from 3 on: 3 "black" 16 x 16; 4 "tsl_crate3", 5 "tsl_crate2top", 6 "boards", 7
// "long_boards" and 8 "wood", all 64 x 64; 23 "swire4", the last in the lump) and says what the
// engine does with it and what check says.

#include "tests/engine/EngineExpectations.h"
#include "tests/engine/GralithCli.h"
#include "tests/engine/TextureLumpEdits.h"
#include "tests/support/GameEngine.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

// Whether check reports the engine's refusals of animations, "Missing frame I of NAME" and "Bad
// animating texture NAME", yet. Once it does, make this true: every row whose check side is
// AnimationRefusal then holds check to the engine's text.
constexpr bool CheckKnowsAnimationRefusals = true;

const std::vector<std::string> EngineRefusalStarts = {"Missing frame ", "Bad animating texture "};

enum class CheckSays {
    // An error whose text is the engine's refusal, once CheckKnowsAnimationRefusals; until then
    // check does not report it.
    AnimationRefusal,
    // An error about Slot, in check's own words.
    AnErrorAboutTheSlot,
    // A warning about Slot, and no error.
    AWarningAboutTheSlot,
    // An error about the map as a whole, in check's own words: what the original engine refuses
    // and the engine of these tests takes.
    AnErrorAboutTheMap,
    // No finding at all.
    Nothing,
};

struct BrokenMap {
    const char* Name;
    std::function<void(Bytes&)> Break;
    // The engine's last line: EngineLoadedTheMap, or its refusal.
    std::string EngineEnds;
    // What the engine says of the broken map beyond what it says of the start map, in order.
    std::vector<std::string> EngineWarnings;
    CheckSays Check;
    int Slot = -1;
};

void PrintTo(const BrokenMap& Broken, std::ostream* Out) { *Out << Broken.Name; }

std::string refused(const std::string& Reason) { return EngineErrorMark + Reason; }

std::function<void(Bytes&)> renamed(const std::vector<std::pair<int, std::string>>& Names) {
    return [Names](Bytes& Map) {
        for (const auto& [Slot, Name] : Names)
            RenameTexture(Map, Slot, Name);
    };
}

const std::vector<BrokenMap> BrokenMaps = {
    // Animations: the engine groups "+" textures by the name after the frame character, in
    // directory order; frames 0 to 9 and A to J (either case: the alternate set) must each run
    // from the first without a gap, and the refusal names the group's first texture in the
    // directory.
    {"AnAnimationAndItsAlternates",
     renamed({{4, "+0x"}, {5, "+1x"}, {6, "+ax"}, {7, "+bx"}}),
     EngineLoadedTheMap,
     {},
     CheckSays::Nothing},
    {"AlternatesAlone", renamed({{4, "+ax"}, {5, "+bx"}}), EngineLoadedTheMap, {}, CheckSays::Nothing},
    {"AlternatesInEitherCase",
     renamed({{4, "+0x"}, {5, "+Ax"}, {6, "+bx"}}),
     EngineLoadedTheMap,
     {},
     CheckSays::Nothing},
    {"AGapInTheFrames",
     renamed({{4, "+0x"}, {5, "+2x"}}),
     refused("Missing frame 1 of +0x"),
     {},
     CheckSays::AnimationRefusal},
    {"AGapInTheAlternates",
     renamed({{4, "+0x"}, {5, "+ax"}, {6, "+cx"}}),
     refused("Missing frame 1 of +0x"),
     {},
     CheckSays::AnimationRefusal},
    {"AGapNamedByTheFirstInTheDirectory",
     renamed({{4, "+ax"}, {5, "+0x"}, {6, "+cx"}}),
     refused("Missing frame 1 of +ax"),
     {},
     CheckSays::AnimationRefusal},
    {"NoFirstFrame", renamed({{4, "+bx"}}), refused("Missing frame 0 of +bx"), {}, CheckSays::AnimationRefusal},
    {"NamesThatDifferInCaseAreTwoAnimations",
     renamed({{4, "+0X"}, {5, "+1x"}}),
     refused("Missing frame 0 of +1x"),
     {},
     CheckSays::AnimationRefusal},
    {"AFrameLeftOut",
     [](Bytes& Map) {
         renamed({{4, "+0x"}, {5, "+1x"}, {6, "+2x"}})(Map);
         LeaveOutTexture(Map, 5);
     },
     refused("Missing frame 1 of +0x"),
     {},
     CheckSays::AnimationRefusal},
    {"AFrameOfNoSize",
     [](Bytes& Map) {
         renamed({{4, "+0x"}, {5, "+1x"}, {6, "+2x"}})(Map);
         ResizeTexture(Map, 5, 0, 0);
     },
     refused("Missing frame 1 of +0x"),
     {"Warning: Zero sized texture +1x in maps/NAME.bsp!"},
     CheckSays::AnimationRefusal},
    {"AFrameOutsideTheDigitsAndAToJ",
     renamed({{4, "+kx"}}),
     refused("Bad animating texture +kx"),
     {},
     CheckSays::AnimationRefusal},
    {"ALaterFrameOutside",
     renamed({{4, "+0x"}, {5, "+kx"}}),
     refused("Bad animating texture +0x"),
     {},
     CheckSays::AnimationRefusal},
    {"APlusAlone", renamed({{4, "+"}}), refused("Bad animating texture +"), {}, CheckSays::AnimationRefusal},

    // Sizes and slots.
    {"NotAlignedTo16",
     [](Bytes& Map) { ResizeTexture(Map, 4, 56, 56); },
     EngineLoadedTheMap,
     {"Warning: Texture tsl_crate3 (56 x 56) is not 16 aligned"},
     CheckSays::AWarningAboutTheSlot,
     4},
    {"SlotsLeftOut",
     [](Bytes& Map) {
         LeaveOutTexture(Map, 4);
         LeaveOutTexture(Map, 5);
     },
     EngineLoadedTheMap,
     {"Mod_LoadTexinfo: 75 texture(s) missing from BSP file"},
     CheckSays::Nothing},
    {"AWidthOf0",
     [](Bytes& Map) { ResizeTexture(Map, 4, 0, 64); },
     EngineLoadedTheMap,
     {"Warning: Zero sized texture tsl_crate3 in maps/NAME.bsp!",
      "Mod_LoadTexinfo: 59 texture(s) missing from BSP file"},
     CheckSays::AnErrorAboutTheSlot,
     4},
    {"NoSizeAndNoName",
     [](Bytes& Map) {
         RenameTexture(Map, 4, "");
         ResizeTexture(Map, 4, 0, 0);
     },
     EngineLoadedTheMap,
     {"Warning: Zero sized texture  in maps/NAME.bsp!", "Mod_LoadTexinfo: 59 texture(s) missing from BSP file"},
     CheckSays::AnErrorAboutTheSlot,
     4},
    // The engine's words here are its memory allocator's (the size it was asked for, less its own
    // record): check says what is wrong with the texture instead.
    {"ANegativeWidth",
     [](Bytes& Map) { ResizeTexture(Map, 4, -16, 64); },
     refused("Hunk_Alloc: bad size: -912"),
     {},
     CheckSays::AnErrorAboutTheSlot,
     4},
    {"TexelsPastTheLump",
     [](Bytes& Map) { ResizeTexture(Map, 23, 64, 4096); },
     EngineLoadedTheMap,
     {},
     CheckSays::AnErrorAboutTheSlot,
     23},
    // Texinfos that name slots the directory does not hold: this engine draws their faces as
    // missing, the original stops ("miptex >= numtextures"), which check reports.
    {"NoTextures",
     [](Bytes& Map) { SetTextureCount(Map, 0); },
     EngineLoadedTheMap,
     {"Mod_LoadTexinfo: 2391 texture(s) missing from BSP file"},
     CheckSays::AnErrorAboutTheMap},
    {"NoTextureLump",
     EmptyTextureLump,
     EngineLoadedTheMap,
     {"Mod_LoadTextures: no textures in bsp file", "Mod_LoadTexinfo: 2391 texture(s) missing from BSP file"},
     CheckSays::Nothing},

    // Names.
    {"ANameWithoutItsZero",
     renamed({{4, "tsl_crate3xxxxxx"}}),
     EngineLoadedTheMap,
     {},
     CheckSays::AnErrorAboutTheSlot,
     4},
    {"TwoTexturesOfOneName", renamed({{4, "wood"}}), EngineLoadedTheMap, {}, CheckSays::AWarningAboutTheSlot, 8},
    {"ANameOutsideAscii", renamed({{4, "tsl\xE9_crate"}}), EngineLoadedTheMap, {}, CheckSays::AWarningAboutTheSlot, 4},
};

// The lines of Broken that Source does not hold, each line of Source matching once.
std::vector<std::string> beyond(const std::vector<std::string>& Broken, std::vector<std::string> Source) {
    std::vector<std::string> Extra;
    for (const std::string& Line : Broken) {
        const auto Found = std::find(Source.begin(), Source.end(), Line);
        if (Found == Source.end())
            Extra.push_back(Line);
        else
            Source.erase(Found);
    }
    return Extra;
}

bool reports(const std::vector<CheckFinding>& Findings, const std::function<bool(const CheckFinding&)>& Which) {
    return std::any_of(Findings.begin(), Findings.end(), Which);
}

bool isEngineRefusal(const std::string& Text) {
    return std::any_of(EngineRefusalStarts.begin(), EngineRefusalStarts.end(),
                       [&](const std::string& Start) { return Text.starts_with(Start); });
}

std::string listed(const std::vector<CheckFinding>& Findings) {
    std::string Text;
    for (const CheckFinding& Finding : Findings)
        Text += "\n  " + Finding.Severity + " of slot " + std::to_string(Finding.Slot) + ": " + Finding.Text;
    return Findings.empty() ? " nothing" : Text;
}

void expectCheckSide(const BrokenMap& Broken, const std::vector<CheckFinding>& Findings) {
    const std::string Refusal = Broken.EngineEnds.substr(EngineErrorMark.size());
    const auto IsTheRefusal = [&](const CheckFinding& F) { return F.Severity == "error" && F.Text == Refusal; };
    const auto IsAnError = [](const CheckFinding& F) { return F.Severity == "error"; };
    const auto AboutTheSlot = [&](const std::string& Severity) {
        return [&Broken, Severity](const CheckFinding& F) { return F.Severity == Severity && F.Slot == Broken.Slot; };
    };
    SCOPED_TRACE("check found:" + listed(Findings));
    switch (Broken.Check) {
    case CheckSays::AnimationRefusal:
        if (CheckKnowsAnimationRefusals) {
            EXPECT_TRUE(reports(Findings, IsTheRefusal)) << "check must report the engine's refusal";
        } else {
            EXPECT_FALSE(reports(Findings, IsTheRefusal))
                << "check reports the engine's refusal now: make CheckKnowsAnimationRefusals true";
        }
        break;
    case CheckSays::AnErrorAboutTheSlot:
        EXPECT_TRUE(reports(Findings, AboutTheSlot("error")));
        break;
    case CheckSays::AWarningAboutTheSlot:
        EXPECT_TRUE(reports(Findings, AboutTheSlot("warning")));
        EXPECT_FALSE(reports(Findings, IsAnError));
        break;
    case CheckSays::AnErrorAboutTheMap:
        EXPECT_TRUE(reports(Findings, [](const CheckFinding& F) { return F.Severity == "error" && F.Slot == -1; }));
        break;
    case CheckSays::Nothing:
        EXPECT_TRUE(Findings.empty());
        break;
    }
    if (Broken.EngineEnds == EngineLoadedTheMap) {
        EXPECT_FALSE(reports(Findings, [](const CheckFinding& F) { return isEngineRefusal(F.Text); }))
            << "check reports a refusal of a map the engine loads";
    }
}

class CheckAgreementTest : public testing::TestWithParam<std::tuple<MapKind, BrokenMap>> {};

} // namespace

TEST_P(CheckAgreementTest, CheckAndTheEngineAgreeOverABrokenStartMap) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    SKIP_WITHOUT_GAME_ENGINE();
    const auto& [Kind, Broken] = GetParam();
    const TestFolder Folder;
    const Bytes Start = StartMapOf(Kind);
    Bytes Map = Start;
    Broken.Break(Map);

    GameEngine& Engine = GameEngine::ForThisRun();
    const EngineLoad FromStart = Engine.Load(Folder.Write("start.bsp", Start));
    ASSERT_EQ(FromStart.LastLine, EngineLoadedTheMap);
    const std::string Path = Folder.Write("broken.bsp", Map);
    const EngineLoad FromBroken = Engine.Load(Path);
    EXPECT_EQ(FromBroken.LastLine, Broken.EngineEnds);
    EXPECT_EQ(beyond(FromBroken.Messages, FromStart.Messages), Broken.EngineWarnings);

    expectCheckSide(Broken, CheckFindings(Path));
}

INSTANTIATE_TEST_SUITE_P(Engine, CheckAgreementTest,
                         testing::Combine(testing::Values(MapKind::Version29, MapKind::Bsp2),
                                          testing::ValuesIn(BrokenMaps)),
                         KindAndRowName<BrokenMap>);
