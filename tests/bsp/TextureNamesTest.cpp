#include "bsp/TextureNames.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <string>

namespace {

// Sets LC_CTYPE to an 8-bit locale in which the C library lowers "Ä" (0xC4), when the machine has
// one, and back to what it was at the end.
class EightBitLocale {
public:
    EightBitLocale() : Before(std::setlocale(LC_CTYPE, nullptr)) {
        for (const char* Name : {"de_DE.ISO-8859-1", "de_DE.iso88591", "en_US.ISO-8859-1", "en_US.iso88591"})
            if (std::setlocale(LC_CTYPE, Name) != nullptr && LowersAUmlaut())
                return;
        std::setlocale(LC_CTYPE, Before.c_str());
        Before.clear();
    }
    ~EightBitLocale() {
        if (!Before.empty())
            std::setlocale(LC_CTYPE, Before.c_str());
    }
    bool Set() const { return !Before.empty(); }

private:
    // Asked anew after each change of locale, which the compiler would not see for a constant.
    static bool LowersAUmlaut() {
        volatile int AUmlaut = 0xC4;
        return std::tolower(AUmlaut) == 0xE4;
    }

    std::string Before;
};

// The game lowers A to Z alone when it compares names; so do we, also under a locale of the
// desktop's (which Qt sets in the window) that would lower other bytes.
TEST(TextureNames, LowerCaseLowersTheAsciiLettersAloneWhateverTheLocale) {
    const struct {
        std::string Text;
        std::string Lower;
    } Cases[] = {
        {"WALL_01", "wall_01"},
        {"+0Button", "+0button"},
        {"*Lava@[`{", "*lava@[`{"},
        {"\xC4tzend\xDC", "\xC4tzend\xDC"},
    };
    const auto ExpectAll = [&] {
        for (const auto& Case : Cases)
            EXPECT_EQ(LowerCase(Case.Text), Case.Lower) << Case.Text;
    };
    ExpectAll();
    const EightBitLocale Latin1;
    if (!Latin1.Set())
        GTEST_SKIP() << "no 8-bit locale here to try the same names under";
    ExpectAll();
}

} // namespace
