/*
 * Checks that TNearestColorTable finds the same palette entry as a plain search through all
 * entries, with the lowest index winning among equally near ones. scanNearest is the yardstick:
 * expectMatchesScan builds a table for a palette and compares the two on a list of colours. The
 * helpers make palettes and colours that strain the lookup, such as cell edges, close neighbours
 * of entries and exact ties. Smaller tests pin down alpha, repeated colours and the allowed
 * palette sizes with answers written by hand.
 */
#include "imaging/NearestColorTable.h"
#include "imaging/GamePalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Fills the text from the right, lowest four bits first, and stops after six digits, which leaves
// alpha out: 0xFF670000 gives 670000.
std::string hexOf(QRgb Color) {
    static const char Digits[] = "0123456789ABCDEF";
    std::string Text(6, '0');
    for (int Digit = 0; Digit < 6; ++Digit)
        Text[static_cast<size_t>(5 - Digit)] = Digits[Color >> (4 * Digit) & 0xF];
    return Text;
}

// Keeps the palette's order, because the tests compare positions in this list with the indices the
// table returns.
QVector<QRgb> gamePaletteColors() {
    QVector<QRgb> Colors;
    for (const TRgb& Entry : GamePalette())
        Colors.push_back(qRgb(Entry.Red, Entry.Green, Entry.Blue));
    return Colors;
}

// The answer by definition: every entry weighed, the first of the nearest kept.
uint8_t scanNearest(const QVector<QRgb>& Colors, QRgb Color) {
    int Best = 0;
    int BestDistance = INT32_MAX;
    for (int Index = 0; Index < Colors.size(); ++Index) {
        const int Red = qRed(Colors[Index]) - qRed(Color);
        const int Green = qGreen(Colors[Index]) - qGreen(Color);
        const int Blue = qBlue(Colors[Index]) - qBlue(Color);
        // The largest possible sum is 3 x 255 x 255 = 195075, which fits an int easily and stays
        // below the starting value, so the first entry is always accepted.
        const int Distance = Red * Red + Green * Green + Blue * Blue;
        // The strict comparison keeps the earlier entry on a tie. With reds 20 and 10 and a colour
        // of red 15, both distances are 25 and index 0 stays.
        if (Distance < BestDistance) {
            BestDistance = Distance;
            Best = Index;
        }
    }
    return static_cast<uint8_t>(Best);
}

std::vector<QRgb> randomColors(uint32_t Seed, size_t Count) {
    // The C++ standard fixes the sequence of mt19937 for a given seed, so a failing colour turns
    // up again on every run and platform.
    std::mt19937 Random(Seed);
    std::vector<QRgb> Colors(Count);
    for (QRgb& Color : Colors)
        Color = 0xFF000000U | (Random() & 0x00FFFFFFU);
    return Colors;
}

// Colours at the corners and along the edges of the table's 4 x 4 x 4 cells: each channel at a
// cell's first or last value (0, 3, 4, 7, ... 252, 255) three times in four, anywhere otherwise.
std::vector<QRgb> cellBoundaryColors(uint32_t Seed, size_t Count) {
    std::mt19937 Random(Seed);
    // Captures the generator by reference, so every call moves the same sequence on; a copy would
    // repeat the same numbers.
    const auto Channel = [&Random]() {
        const uint32_t Value = Random() & 0xFF;
        if ((Random() & 3) == 0)
            return static_cast<int>(Value);
        // Clearing the low two bits gives the cell's first value and setting them its last: 86
        // becomes 84 or 87.
        return static_cast<int>((Value & ~3U) | ((Random() & 1) != 0 ? 3U : 0U));
    };
    std::vector<QRgb> Colors(Count);
    for (QRgb& Color : Colors) {
        // Red and green are drawn in statements of their own because C++ leaves the order of
        // evaluating arguments open. With all three draws inside the call, compilers could assign
        // them to different channels.
        const int Red = Channel();
        const int Green = Channel();
        Color = qRgb(Red, Green, Channel());
    }
    return Colors;
}

// Every colour within two steps along each channel of an entry of the palette.
std::vector<QRgb> colorsNextToEntries(const QVector<QRgb>& Palette) {
    std::vector<QRgb> Colors;
    // qRgb keeps only the low eight bits of a channel, so without the clamp -1 would become 255, a
    // colour far from the entry. At the limits clamping merely repeats some of the 125 colours per
    // entry.
    const auto Clamp = [](int Value) { return std::clamp(Value, 0, 255); };
    for (const QRgb Entry : Palette)
        for (int Red = -2; Red <= 2; ++Red)
            for (int Green = -2; Green <= 2; ++Green)
                for (int Blue = -2; Blue <= 2; ++Blue)
                    Colors.push_back(
                        qRgb(Clamp(qRed(Entry) + Red), Clamp(qGreen(Entry) + Green), Clamp(qBlue(Entry) + Blue)));
    return Colors;
}

// The palette needs 1 to 256 colours, or the table's constructor throws. A failed ASSERT_EQ leaves
// only this function, so a caller goes on with its next palette or list.
void expectMatchesScan(const QVector<QRgb>& Palette, const std::vector<QRgb>& Colors) {
    const TNearestColorTable Table(Palette);
    for (const QRgb Color : Colors)
        ASSERT_EQ(Table.NearestIndex(Color), scanNearest(Palette, Color)) << "colour " << hexOf(Color);
}

QVector<QRgb> randomPalette(uint32_t Seed, int Count) {
    const std::vector<QRgb> Colors = randomColors(Seed, static_cast<size_t>(Count));
    return {Colors.begin(), Colors.end()};
}

// Entries with every channel a multiple of Step below Range: on a coarse lattice many colours lie
// exactly between two or more of them; in a small range they crowd into one corner.
QVector<QRgb> latticePalette(uint32_t Seed, int Count, int Step, int Range) {
    std::mt19937 Random(Seed);
    // Range / Step is the number of values a channel can take, so Step must not exceed Range. Step
    // 32 and Range 256 give the eight values 0, 32 and so on to 224; entries may repeat.
    const auto Channel = [&]() { return static_cast<int>(Random() % static_cast<uint32_t>(Range / Step)) * Step; };
    QVector<QRgb> Colors;
    for (int Index = 0; Index < Count; ++Index) {
        const int Red = Channel();
        const int Green = Channel();
        Colors.push_back(qRgb(Red, Green, Channel()));
    }
    return Colors;
}

// An entry's index equals its level, and the nearest grey is the rounded mean of the three
// channels: 10, 20, 31 has the mean 20.3 and so belongs to entry 20.
QVector<QRgb> greyPalette() {
    QVector<QRgb> Colors;
    for (int Level = 0; Level < 256; ++Level)
        Colors.push_back(qRgb(Level, Level, Level));
    return Colors;
}

// Colours every channel of which is a multiple of Step.
std::vector<QRgb> latticeColors(int Step) {
    // Step 8 gives 32 values per channel, 0 to 248, and so 32768 colours.
    std::vector<QRgb> Colors;
    for (int Red = 0; Red < 256; Red += Step)
        for (int Green = 0; Green < 256; Green += Step)
            for (int Blue = 0; Blue < 256; Blue += Step)
                Colors.push_back(qRgb(Red, Green, Blue));
    return Colors;
}

class GamePaletteTableTest : public testing::Test {
protected:
    const QVector<QRgb> Palette = gamePaletteColors();
    // Members are initialised in the order they are declared, so Palette has to stay above Table,
    // which is built from it.
    const TNearestColorTable Table{Palette};
};

TEST_F(GamePaletteTableTest, MatchesThePlainScanOnRandomColours) {
    // Compares with NearestPaletteIndex here, not with scanNearest, so the table is also held to
    // the answers of the game palette's own search.
    for (const QRgb Color : randomColors(20240611, 300000))
        ASSERT_EQ(Table.NearestIndex(Color), NearestPaletteIndex({qRed(Color), qGreen(Color), qBlue(Color)}, 256))
            << "colour " << hexOf(Color);
}

TEST_F(GamePaletteTableTest, GivesEachEntryItsOwnColoursFirstIndex) {
    for (int Index = 0; Index < Palette.size(); ++Index) {
        // The palette holds some colours more than once. find stops at the first of them, and that
        // is the index expected for the later ones too.
        const int First = static_cast<int>(std::find(Palette.begin(), Palette.end(), Palette[Index]) - Palette.begin());
        EXPECT_EQ(Table.NearestIndex(Palette[Index]), First) << "entry " << Index;
    }
}

TEST_F(GamePaletteTableTest, MatchesThePlainScanNextToEntriesAndOnCellBoundaries) {
    expectMatchesScan(Palette, colorsNextToEntries(Palette));
    expectMatchesScan(Palette, cellBoundaryColors(7, 200000));
}

TEST_F(GamePaletteTableTest, GivesTheLowerOfTwoEntriesOfOneColour) {
    struct TCase {
        QRgb Color;
        int Expected;
    };
    // Expected names the first entry of the same colour, so the colour of entry 48 has to give 0.
    // These numbers belong to this palette and would need changing along with it.
    const TCase Cases[] = {
        {qRgb(0, 0, 0), 0}, {Palette[48], 0},   {qRgb(0x67, 0, 0), 76}, {Palette[247], 76},
        {Palette[175], 16}, {Palette[223], 32}, {Palette[159], 143},    {Palette[192], 111},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(Table.NearestIndex(Case.Color), Case.Expected) << "colour " << hexOf(Case.Color);
}

TEST_F(GamePaletteTableTest, IgnoresTheAlphaOfColoursLookedUp) {
    for (const QRgb Color : randomColors(99, 2000)) {
        const uint8_t Opaque = Table.NearestIndex(Color);
        for (const QRgb Alpha : {0x00000000U, 0x01000000U, 0x80000000U, 0xFE000000U})
            ASSERT_EQ(Table.NearestIndex((Color & 0x00FFFFFFU) | Alpha), Opaque) << "colour " << hexOf(Color);
    }
}

// Entries that differ in alpha alone are one colour, so the first of them wins.
TEST(NearestColorTableTest, IgnoresTheAlphaOfEntries) {
    // Entries 0 and 1 are the same red and entries 2 and 3 the same green. The lookup of
    // 0x0000FF00 equals entry 3 bit for bit, yet 2 is expected because alpha does not count.
    const TNearestColorTable Table({0x00FF0000U, 0xFFFF0000U, 0x8000FF00U, 0x0000FF00U, 0xFF0000FFU});
    struct TCase {
        QRgb Color;
        int Expected;
    };
    const TCase Cases[] = {{0xFFFF0000U, 0}, {0xFFF00000U, 0}, {0x0000FF00U, 2}, {0xFF00F000U, 2}, {0x000000FFU, 4}};
    for (const TCase& Case : Cases)
        EXPECT_EQ(Table.NearestIndex(Case.Color), Case.Expected) << "colour " << hexOf(Case.Color);
}

TEST(NearestColorTableTest, GivesEntryZeroForEveryColourWithOneEntry) {
    const TNearestColorTable Table({qRgb(0x12, 0x34, 0x56)});
    for (const QRgb Color : {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0x12, 0x34, 0x56), qRgb(255, 0, 128)})
        EXPECT_EQ(Table.NearestIndex(Color), 0) << "colour " << hexOf(Color);
    for (const QRgb Color : randomColors(5, 10000))
        ASSERT_EQ(Table.NearestIndex(Color), 0) << "colour " << hexOf(Color);
}

// Colours exactly as near to two or more different entries; the lowest of their indices wins,
// wherever the entries and the colour fall among the table's cells.
TEST(NearestColorTableTest, GivesTheLowestIndexOfEquallyNearEntries) {
    struct TCase {
        const char* Name;
        QVector<QRgb> Palette;
        QRgb Color;
        int Expected;
    };
    // In the four-way case every entry is at distance 1 from the colour, so index 0 wins; once the
    // last entry is the colour itself, its distance of 0 beats the tie and gives 3. In the case
    // far from both, each distance is 97538.
    const TCase Cases[] = {
        {"midway, lower entry first", {qRgb(10, 0, 0), qRgb(20, 0, 0)}, qRgb(15, 0, 0), 0},
        {"midway, upper entry first", {qRgb(20, 0, 0), qRgb(10, 0, 0)}, qRgb(15, 0, 0), 0},
        {"midway after a farther entry", {qRgb(200, 200, 200), qRgb(20, 0, 0), qRgb(10, 0, 0)}, qRgb(15, 0, 0), 1},
        {"on a cell's first value", {qRgb(5, 0, 0), qRgb(3, 0, 0)}, qRgb(4, 0, 0), 0},
        {"on a cell's last value", {qRgb(0, 9, 0), qRgb(0, 5, 0)}, qRgb(0, 7, 0), 0},
        {"in a cell of neither", {qRgb(8, 8, 8), qRgb(0, 0, 0)}, qRgb(4, 4, 4), 0},
        {"far from both", {qRgb(255, 255, 0), qRgb(255, 0, 255)}, qRgb(0, 128, 128), 0},
        {"four ways", {qRgb(2, 0, 0), qRgb(1, 1, 0), qRgb(0, 0, 0), qRgb(1, 0, 1)}, qRgb(1, 0, 0), 0},
        {"four ways, but an exact one last",
         {qRgb(2, 0, 0), qRgb(1, 1, 0), qRgb(0, 0, 0), qRgb(1, 0, 0)},
         qRgb(1, 0, 0),
         3},
        {"along the grey line", {qRgb(255, 255, 255), qRgb(100, 100, 100), qRgb(0, 0, 0)}, qRgb(50, 50, 50), 1},
    };
    for (const TCase& Case : Cases) {
        const TNearestColorTable Table(Case.Palette);
        EXPECT_EQ(Table.NearestIndex(Case.Color), Case.Expected) << Case.Name;
        // Holds the scan to the answer written by hand as well, since the other tests rely on it.
        EXPECT_EQ(Table.NearestIndex(Case.Color), scanNearest(Case.Palette, Case.Color)) << Case.Name;
    }
}

// Palettes unlike the game's: few entries, many, clustered, all one colour, all grey, and ones on a
// lattice, where colours lie exactly between entries by the thousand.
TEST(NearestColorTableTest, MatchesThePlainScanForOtherPalettes) {
    struct TCase {
        const char* Name;
        QVector<QRgb> Palette;
    };
    const TCase Cases[] = {
        {"two random", randomPalette(1, 2)},
        {"three random", randomPalette(2, 3)},
        {"seventeen random", randomPalette(3, 17)},
        {"255 random", randomPalette(4, 255)},
        {"256 random", randomPalette(5, 256)},
        {"black and white", {qRgb(0, 0, 0), qRgb(255, 255, 255)}},
        {"all one colour", QVector<QRgb>(256, qRgb(10, 20, 30))},
        {"grey ramp", greyPalette()},
        {"clustered near black", latticePalette(6, 256, 1, 16)},
        {"lattice of 32, 64 entries", latticePalette(7, 64, 32, 256)},
        {"lattice of 16, 256 entries", latticePalette(8, 256, 16, 256)},
    };
    std::vector<QRgb> Colors = randomColors(11, 50000);
    const std::vector<QRgb> Boundaries = cellBoundaryColors(12, 20000);
    // Multiples of 8 fall halfway between the entries of a lattice of 16, as 8 does between 0 and
    // 16, which is where ties come from.
    const std::vector<QRgb> Lattice = latticeColors(8);
    Colors.insert(Colors.end(), Boundaries.begin(), Boundaries.end());
    Colors.insert(Colors.end(), Lattice.begin(), Lattice.end());
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        expectMatchesScan(Case.Palette, Colors);
    }
}

// Without entries there is no nearest one, and 256 is the most that an index of type uint8_t can
// tell apart, so 257 is the first size refused.
TEST(NearestColorTableTest, RefusesNoColoursAndMoreThan256) {
    EXPECT_THROW(TNearestColorTable{QVector<QRgb>()}, std::invalid_argument);
    EXPECT_THROW(TNearestColorTable{QVector<QRgb>(257, qRgb(1, 2, 3))}, std::invalid_argument);
    EXPECT_NO_THROW(TNearestColorTable{QVector<QRgb>(256, qRgb(1, 2, 3))});
}

} // namespace
