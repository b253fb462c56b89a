#include "bsp/TextureNames.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* Latin1Locale = "en_US.ISO-8859-1";

// LC_CTYPE set to an 8-bit locale in which the C library lowers "Ä" (0xC4), the machine's own or
// one made for the test with localedef, and back to what it was at the end.
class EightBitLocale {
public:
    EightBitLocale() : Before(std::setlocale(LC_CTYPE, nullptr)) {
        if (Take())
            return;
        const std::string Made = Folder.PathOf(Latin1Locale);
        const std::string Command = "localedef -i en_US -f ISO-8859-1 '" + Made + "' >/dev/null 2>&1";
        if (std::system(Command.c_str()) == 0) {
            setenv("LOCPATH", Folder.Path().c_str(), 1);
            const bool Taken = Take();
            unsetenv("LOCPATH");
            if (Taken)
                return;
        }
        Restore();
        Before.clear();
    }
    ~EightBitLocale() { Restore(); }
    bool Set() const { return !Before.empty(); }

private:
    bool Take() const { return std::setlocale(LC_CTYPE, Latin1Locale) != nullptr && LowersAUmlaut(); }
    void Restore() const {
        if (!Before.empty())
            std::setlocale(LC_CTYPE, Before.c_str());
    }
    // Asked anew after each change of locale, which the compiler would not see for a constant.
    static bool LowersAUmlaut() {
        volatile int AUmlaut = 0xC4;
        return std::tolower(AUmlaut) == 0xE4;
    }

    TestFolder Folder;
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
        GTEST_SKIP() << "no 8-bit locale here, and localedef could not make one (Debian's locales package)";
    ExpectAll();
}

} // namespace
