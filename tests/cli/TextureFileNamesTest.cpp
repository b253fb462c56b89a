/*
 * Tables of texture names and expected file stems check two stages: cleaning a single name, then
 * telling apart the stems that collide within one list. The second stage needs the whole list at
 * construction, because the number a texture gets depends on the names before it.
 */
#include "cli/TextureFileNames.h"

#include <gtest/gtest.h>

namespace {

TEST(TextureFileNames, AreTheNamesMadeSafeForAFolder) {
    // Separators, control characters and a leading dot turn into an underscore, and a leading
    // asterisk into a hash. In "../evil" the first dot and the slash change but the second dot
    // stays, which gives "_._evil". A name ends at its first zero byte.
    const std::vector<std::pair<std::string, std::string>> Names = {
        {"sky3", "sky3"},
        {"*lava_a1", "#lava_a1"},
        {"+0SWITCH", "+0SWITCH"},
        {"{grate", "{grate"},
        {"../evil", "_._evil"},
        {"/etc/passwd", "_etc_passwd"},
        {"a\\b", "a_b"},
        {".hidden", "_hidden"},
        {"..", "_."},
        {"", "_"},
        {"tab\there", "tab_here"},
        {"del\x7F", "del_"},
        {std::string("ab\0cd", 5), "ab"},
        {"caf\xE9", "caf\xE9"},
    };
    for (const auto& [Name, Stem] : Names)
        EXPECT_EQ(TTextureFileNames::SafeStem(Name), Stem) << Name;
}

struct CollisionCase {
    std::vector<std::string> Names;
    std::vector<std::string> Stems;
    size_t Renamed;
};

TEST(TextureFileNames, StemsThatCollideGetANumberInTheOrderOfTheTextures) {
    // Stems that differ only in case collide, and a number already taken is passed over: after
    // "wall" and "wall~2" another "wall" becomes "wall~3". A stem also collides with the sub-mip
    // names of another, whichever comes first.
    const std::vector<CollisionCase> Cases = {
        {{"wall", "floor"}, {"wall", "floor"}, 0},
        {{"Wall", "wall", "WALL"}, {"Wall", "wall~2", "WALL~3"}, 2},
        {{"wall", "wall~2", "wall"}, {"wall", "wall~2", "wall~3"}, 1},
        {{"a/b", "a_b", "a\\b"}, {"a_b", "a_b~2", "a_b~3"}, 2},
        {{"*x", "#x"}, {"#x", "#x~2"}, 1},
        {{"wall", "wall_mip2"}, {"wall", "wall_mip2~2"}, 1},
        {{"wall_mip3", "wall"}, {"wall_mip3", "wall~2"}, 1},
    };
    for (const CollisionCase& Case : Cases) {
        const TTextureFileNames FileNames(Case.Names);
        std::vector<std::string> Stems;
        for (size_t Index = 0; Index < Case.Names.size(); ++Index)
            Stems.push_back(FileNames.Stem(Index));
        EXPECT_EQ(Stems, Case.Stems);
        // The first holder of a stem keeps it and is not counted, so three spellings of "wall"
        // make two collisions.
        EXPECT_EQ(FileNames.Collisions().size(), Case.Renamed);
    }
    EXPECT_EQ(TTextureFileNames::SubMipStem("#lava", 3), "#lava_mip3");
}

} // namespace
