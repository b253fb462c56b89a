/*
 * Opens a catalogue of malformed maps through a file on disk and compares the stage and message of
 * a failure with the fixture. Where a map opens, its textures go through the bounds check one by
 * one, and those that pass have their bytes read. The file object and the directory belong to the
 * test body, as the entries point into the loaded image.
 */
#include "bsp/BspExceptions.h"
#include "bsp/BspFile.h"
#include "bsp/MapOpening.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TextureReading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

// Test names show the fixture's name instead of its bytes.
void PrintTo(const HostileMap& Case, std::ostream* Out) { *Out << Case.Name; }

namespace {

// What opening a map gave: the first error and where it came, or the texture directory.
struct Opening {
    MapOutcome Stage;
    std::string Message;
};

// The error alone does not tell the stage, so the file object is asked afterwards: without an
// image, loading was refused; with one, the directory was. A missing texture lump is a result of
// its own and raises nothing.
Opening openLikeTheWindow(const std::string& Path, TBspFile& File, TBspMipHeader& Directory) {
    try {
        if (!OpenMap(File, Path, Directory))
            return {MapOutcome::NoTextureLump, ""};
    } catch (const Exception& Error) {
        TBspMemLocation Image;
        File.GiveMemLocation(Image);
        return {Image.Address == nullptr ? MapOutcome::RefusedWhenLoaded : MapOutcome::RefusedWhenRead,
                Error.Message()};
    }
    return {MapOutcome::Opens, ""};
}

class HostileMapTest : public testing::TestWithParam<HostileMap> {};

// Every malformed map fails where and how its fixture says; nothing is ever read outside the
// image (the sanitizer build watches the reads of every allowed byte).
TEST_P(HostileMapTest, OpensOrFailsAsItsFixtureSays) {
    const HostileMap& Case = GetParam();
    TestFolder Folder;
    TBspFile File;
    TBspMipHeader Directory;
    const Opening Opened = openLikeTheWindow(Folder.Write("hostile.bsp", Case.Image), File, Directory);

    const bool ExpectOpen = Case.Outcome == MapOutcome::Opens || Case.Outcome == MapOutcome::TextureOutside ||
                            Case.Outcome == MapOutcome::OpensWithGarbage;
    // A plain Refused in the fixture leaves the stage open, so either refusal will do; the message
    // is still compared below.
    const bool AnyRefusal = Case.Outcome == MapOutcome::Refused && Opened.Stage != MapOutcome::Opens &&
                            Opened.Stage != MapOutcome::NoTextureLump;
    if (!AnyRefusal) {
        ASSERT_EQ(Opened.Stage, ExpectOpen ? MapOutcome::Opens : Case.Outcome) << Opened.Message;
    }
    if (!ExpectOpen) {
        EXPECT_EQ(Opened.Message, Case.Message);
        return;
    }
    for (int Index = 0; Index < static_cast<int>(Directory.Entries.size()); ++Index) {
        SCOPED_TRACE("texture " + std::to_string(Index));
        // The directory holds at most 256 entries, so the index fits in a byte.
        const auto Texture = static_cast<uint8_t>(Index);
        std::optional<std::string> Refusal;
        try {
            Directory.CheckInsideImage(Texture);
        } catch (const EBspBoundsException& Error) {
            Refusal = Error.Message();
        }
        // One named texture must fail and the rest must pass. For garbage maps both results are
        // accepted, and the check merely decides whether reading follows.
        if (Case.Outcome == MapOutcome::TextureOutside && Index == Case.OutsideTexture) {
            EXPECT_EQ(Refusal.value_or("it passed"), Case.Message);
        } else if (Case.Outcome != MapOutcome::OpensWithGarbage) {
            EXPECT_EQ(Refusal, std::nullopt);
        }
        if (!Refusal)
            ReadEveryTextureByte(Directory.GetEntry(Texture));
    }
}

std::string caseName(const testing::TestParamInfo<HostileMap>& Info) {
    std::string Name = Info.param.Name;
    // googletest accepts letters, digits and underscores in parameter names, so "a-b c" becomes
    // "a_b_c". The cast keeps negative char values away from isalnum, where they are undefined.
    std::replace_if(
        Name.begin(), Name.end(), [](char Letter) { return !std::isalnum(static_cast<unsigned char>(Letter)); }, '_');
    return Name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, HostileMapTest, testing::ValuesIn(HostileMaps()), caseName);

} // namespace
