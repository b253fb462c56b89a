/*
 * Compares the palette loaded from the game palette picture with a table of its 256 colours, entry
 * by entry, then checks which colours occur twice. Both tests fetch the colours through
 * GamePaletteColors. Order matters as much as colour, since a texture's bytes are indices into
 * this list.
 */
#include "imaging/Palette.h"
#include "ui/GamePalettePicture.h"

#include <gtest/gtest.h>

#include <QColor>

#include <map>
#include <set>

namespace {

// The game palette, RRGGBB in index order: 224 to 239 the fire ramp, 240 and 241 the first
// full-bright colours.
const char* const ExpectedColors =
    "000000 0F0F0F 1F1F1F 2F2F2F 3F3F3F 4B4B4B 5B5B5B 6B6B6B 7B7B7B 8B8B8B 9B9B9B ABABAB "
    "BBBBBB CBCBCB DBDBDB EBEBEB 0F0B07 170F0B 1F170B 271B0F 2F2313 372B17 3F2F17 4B371B "
    "533B1B 5B431F 634B1F 6B531F 73571F 7B5F23 836723 8F6F23 0B0B0F 13131B 1B1B27 272733 "
    "2F2F3F 37374B 3F3F57 474767 4F4F73 5B5B7F 63638B 6B6B97 7373A3 7B7BAF 8383BB 8B8BCB "
    "000000 070700 0B0B00 131300 1B1B00 232300 2B2B07 2F2F07 373707 3F3F07 474707 4B4B0B "
    "53530B 5B5B0B 63630B 6B6B0F 070000 0F0000 170000 1F0000 270000 2F0000 370000 3F0000 "
    "470000 4F0000 570000 5F0000 670000 6F0000 770000 7F0000 131300 1B1B00 232300 2F2B00 "
    "372F00 433700 4B3B07 574307 5F4707 6B4B0B 77530F 835713 8B5B13 975F1B A3631F AF6723 "
    "231307 2F170B 3B1F0F 4B2313 572B17 632F1F 733723 7F3B2B 8F4333 9F4F33 AF632F BF772F "
    "CF8F2B DFAB27 EFCB1F FFF31B 0B0700 1B1300 2B230F 372B13 47331B 533723 633F2B 6F4733 "
    "7F533F 8B5F47 9B6B53 A77B5F B7876B C3937B D3A38B E3B397 AB8BA3 9F7F97 937387 8B677B "
    "7F5B6F 775363 6B4B57 5F3F4B 573743 4B2F37 43272F 371F23 2B171B 231313 170B0B 0F0707 "
    "BB739F AF6B8F A35F83 975777 8B4F6B 7F4B5F 734353 6B3B4B 5F333F 532B37 47232B 3B1F23 "
    "2F171B 231313 170B0B 0F0707 DBC3BB CBB3A7 BFA39B AF978B A3877B 977B6F 876F5F 7B6353 "
    "6B5747 5F4B3B 533F33 433327 372B1F 271F17 1B130F 0F0B07 6F837B 677B6F 5F7367 576B5F "
    "4F6357 475B4F 3F5347 374B3F 2F4337 2B3B2F 233327 1F2B1F 172317 0F1B13 0B130B 070B07 "
    "FFF31B EFDF17 DBCB13 CBB70F BBA70F AB970B 9B8307 8B7307 7B6307 6B5300 5B4700 4B3700 "
    "3B2B00 2B1F00 1B0F00 0B0700 0000FF 0B0BEF 1313DF 1B1BCF 2323BF 2B2BAF 2F2F9F 2F2F8F "
    "2F2F7F 2F2F6F 2F2F5F 2B2B4F 23233F 1B1B2F 13131F 0B0B0F 2B0000 3B0000 4B0700 5F0700 "
    "6F0F00 7F1707 931F07 A3270B B7330F C34B1B CF632B DB7F3B E3974F E7AB5F EFBF77 F7D38B "
    "A77B3B B79B37 C7C337 E7E357 7FBFFF ABE7FF D7FFFF 670000 8B0000 B30000 D70000 FF0000 "
    "FFF393 FFF7C7 FFFFFF 9F5B53";

// name gives #rrggbb in lower case; dropping the # and raising the case gives the form used in the
// table, such as A3270B.
QString Hex(QRgb Color) { return QColor(Color).name(QColor::HexRgb).mid(1).toUpper(); }

std::vector<QRgb> GamePaletteColors() {
    // Kept in a local so that begin and end below come from one container.
    const QVector<QRgb> Colors = PaletteOfPicture(LoadGamePalettePicture())->Colors();
    return {Colors.begin(), Colors.end()};
}

} // namespace

TEST(GamePaletteTest, HoldsTheGameColoursInIndexOrder) {
    const QStringList Expected = QString::fromLatin1(ExpectedColors).split(QLatin1Char(' '));
    const std::vector<QRgb> Colors = GamePaletteColors();
    // Catches a missing space between two lines of the table, which would join two colours into
    // one word, and stops before the loop indexes past the end.
    ASSERT_EQ(Expected.size(), 256);
    ASSERT_EQ(Colors.size(), 256u);
    for (size_t Index = 0; Index < 256; ++Index)
        EXPECT_EQ(Hex(Colors[Index]).toStdString(), Expected[static_cast<qsizetype>(Index)].toStdString())
            << "entry " << Index;
}

TEST(GamePaletteTest, HasTwelvePairsOfEqualColoursAndWhiteOnlyAt254) {
    const std::vector<QRgb> Colors = GamePaletteColors();
    // Indices are added in rising order, so a pair comes out lowest first, as in ExpectedPairs.
    std::map<QRgb, std::vector<int>> IndicesOf;
    for (int Index = 0; Index < 256; ++Index)
        IndicesOf[Colors[static_cast<size_t>(Index)]].push_back(Index);
    // 256 entries less 12 repeats.
    EXPECT_EQ(IndicesOf.size(), 244u);
    // Entries 0 and 48 are both 000000, for instance. Colour alone cannot tell such a pair apart,
    // so a lookup by colour cannot give back the right index for both.
    const std::set<std::vector<int>> ExpectedPairs = {{0, 48},    {16, 175},  {32, 223},  {51, 80},
                                                      {52, 81},   {53, 82},   {76, 247},  {111, 192},
                                                      {112, 207}, {141, 157}, {142, 158}, {143, 159}};
    std::set<std::vector<int>> Pairs;
    for (const auto& [Color, Indices] : IndicesOf)
        if (Indices.size() > 1)
            Pairs.insert(Indices);
    EXPECT_EQ(Pairs, ExpectedPairs);
    // operator[] adds an empty list for a colour not found, which fails here; the size was checked
    // before this could change it.
    EXPECT_EQ(IndicesOf[qRgb(255, 255, 255)], std::vector<int>{254});
}
