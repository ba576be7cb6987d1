/*
 * Runs the program on a pseudo-terminal under several locale settings and checks which bytes its
 * output holds for glyphs outside ASCII. The fixture writes a three-planet league whose first
 * planet has the odd name, and each parameterised test then starts the program in that folder with
 * one locale and a terminal type. Screen checks read what the emulated terminal shows, while byte
 * checks read the raw output or a report file after the program has exited. A last test makes the
 * same league itself and expects UTF-8 glyphs instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "support/child_environment_posix.h"
#include "support/league_files.h"
#include "support/platform_skips.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

using test::Ending;
using test::PtyOptions;
using test::PtySession;
using test::VTermScreen;

// A planet name holding "═" twice, "╝" and "é": in UTF-8 each would carry bytes that a Latin-1
// terminal takes for C1 controls (0x90 starts a device control string, 0x9D an operating-system
// command).
const std::string oddName = "Rim \xCD\xCD Gate \xBC\x82";
// One ASCII character stands for each byte of the odd name, so both are 14 long and the columns
// after the name keep their places: 0xCD becomes '=', 0xBC '+' and 0x82 'e'.
const std::string oddNameInAscii = "Rim == Gate +e";
// The rule under the column heads.
const std::string ruleInAscii = std::string(5, '-') + std::string(15, '=') + std::string(60, '-');

// The label serves twice, as the printed parameter and, once cleaned up, as the end of the test's
// name.
struct LocaleCase {
    const char* label;
    test::EnvironmentEntries environment;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LocaleCase.
void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << c.label;
}

// The cast matters where char is signed: 0xCD would be -51 there and never reach 128.
bool anyByteAbove127(const std::string& bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) >= 128; });
}

// GoogleTest builds a new fixture for each test and locale, so no run sees a report that another
// left in the folder.
struct NonUtf8Locale : testing::TestWithParam<LocaleCase> {
    NonUtf8Locale() {
        std::vector<test::LeaguePlanet> planets = test::madeUpPlanets(3);
        planets[0].name = oddName;
        test::writeLeague(folder, planets);
    }
    PtyOptions options(const char* term) const {
        PtyOptions o;
        o.directory = folder.path();
        o.environment = GetParam().environment;
        o.environment.emplace_back("TERM", term);
        return o;
    }
    test::TempDir folder;
};

TEST_P(NonUtf8Locale, TheTerminalGetsOnlyAscii) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    PtySession session(options("xterm-256color"));
    // Both conditions are needed: the summary text can be on the screen while output is still
    // arriving, and the cursor's place shows that drawing has finished.
    ASSERT_TRUE(session.waitFor([](const VTermScreen& screen) {
        return screen.contains("Total for 3 Planets") &&
               screen.cursor() == test::ScreenPosition{11, 1};
    }));
    EXPECT_TRUE(session.screen().contains(ruleInAscii));
    EXPECT_TRUE(session.screen().contains(oddNameInAscii));
    session.send("x");
    EXPECT_EQ(session.waitExit(), Ending::exited(0));
    // Checked on the raw bytes after the exit, so that whatever the program sends while ending
    // counts too, even if the screen shows nothing of it.
    EXPECT_FALSE(anyByteAbove127(session.output()));
}

TEST_P(NonUtf8Locale, ThePlainTextIsOnlyAscii) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    PtySession session(options("dumb"));
    // No key is sent: with this terminal type the run must end by itself.
    EXPECT_EQ(session.waitExit(), Ending::exited(0));
    const std::string& text = session.output();
    EXPECT_FALSE(anyByteAbove127(text));
    // The rule is 5 + 15 + 60 = 80 characters, and the line end after it proves that nothing
    // follows on its line.
    EXPECT_NE(text.find(ruleInAscii + "\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(oddNameInAscii), std::string::npos) << text;
}

// The report written in a format follows the locale as the plain-text mode does: text to a file,
// and an ANSI bulletin shown on the terminal, only in ASCII; an ANSI bulletin in a file keeps the
// code page 437 bytes of its format.
TEST_P(NonUtf8Locale, TheFormatsFollowItAsThePlainTextModeDoes) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    PtyOptions text = options("xterm-256color");
    text.arguments = {"--format=text", "--output=" + (folder.path() / "report.txt").string()};
    PtySession textRun(text);
    EXPECT_EQ(textRun.waitExit(), Ending::exited(0));
    // Read only after the exit, when the report is complete.
    const std::string written = folder.read("report.txt");
    EXPECT_FALSE(anyByteAbove127(written));
    EXPECT_NE(written.find(oddNameInAscii), std::string::npos) << written;

    PtyOptions shown = options("xterm-256color");
    shown.arguments = {"--format=ansi"};
    PtySession shownRun(shown);
    EXPECT_EQ(shownRun.waitExit(), Ending::exited(0));
    EXPECT_FALSE(anyByteAbove127(shownRun.output()));
    EXPECT_NE(shownRun.output().find("Rim == Gate +e"), std::string::npos);

    PtyOptions file = options("xterm-256color");
    file.arguments = {"--format=ansi", "--output=" + (folder.path() / "report.ans").string()};
    PtySession fileRun(file);
    EXPECT_EQ(fileRun.waitExit(), Ending::exited(0));
    // The search is for the original bytes CD CD BC 82, so a report turned into ASCII or UTF-8
    // would fail here.
    EXPECT_NE(folder.read("report.ans").find(oddName), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Locales, NonUtf8Locale,
                         testing::Values(LocaleCase{"LC_ALL=C", {{"LC_ALL", "C"}}},
                                         LocaleCase{"LC_ALL=POSIX", {{"LC_ALL", "POSIX"}}},
                                         LocaleCase{"LANG=C", {{"LC_ALL", ""}, {"LANG", "C"}}},
                                         LocaleCase{"an unknown locale",
                                                    {{"LC_ALL", "xx_YY.ISO-8859-1"}}}),
                         [](const testing::TestParamInfo<LocaleCase>& shown) {
                             std::string name = shown.param.label;
                             // GoogleTest takes only letters, digits and underscores here, so
                             // "LC_ALL=C" becomes "LC_ALL_C". Labels must still differ after this,
                             // as test names in a suite must be unique.
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); },
                                 '_');
                             return name;
                         });

// The UTF-8 locale keeps the glyphs as they are.
TEST(Utf8Locale, TheTerminalGetsTheGlyphs) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    test::TempDir folder;
    std::vector<test::LeaguePlanet> planets = test::madeUpPlanets(3);
    planets[0].name = oddName;
    test::writeLeague(folder, planets);
    PtyOptions o;
    o.directory = folder.path();
    o.environment = {{"LC_ALL", "C.UTF-8"}, {"TERM", "dumb"}};
    PtySession session(o);
    EXPECT_EQ(session.waitExit(), Ending::exited(0));
    // The league file holds the same single bytes as in the other tests; here 0xCD must come out
    // as U+2550, 0xBC as U+255D and 0x82 as U+00E9.
    EXPECT_NE(session.output().find("Rim \u2550\u2550 Gate \u255D\u00E9"), std::string::npos)
        << session.output();
}

}  // namespace
}  // namespace vqr
