#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/bulletin_leagues.h"
#include "support/headless_browser.h"
#include "support/html_screens.h"
#include "support/league_files.h"
#include "support/platform_skips.h"
#include "support/program_run_posix.h"
#include "support/screen_snapshot.h"
#include "support/temp_dir.h"
#include "support/terminal_screens.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;
using test::BulletinLeague;
using test::HtmlPage;
using test::ScreenSnapshot;
using test::TempDir;

// The program's web page of the league in `folder`, written beside it and read by the browser.
HtmlPage pageInBrowser(const TempDir& folder, const TempDir& site) {
    const test::ProgramResult run = test::runProgram(folder.path(), {"--format=html"});
    // A run that ends after a failure says why on standard error; a report says nothing there.
    EXPECT_EQ(run.errors.empty(), run.status == 0) << run.errors;
    const fs::path page = site.write("vqrstats.html", run.output);
    return test::readHtmlPage(test::dumpDom(page));
}

class HtmlBulletinRun : public testing::TestWithParam<BulletinLeague> {};

// The browser's DOM holds one <pre> per screen of the report, in order, each character in the
// colour class of the colour the report drew it in; a heading and the title; nothing else.
TEST_P(HtmlBulletinRun, ShowsTheReportsScreensInABrowser) {
    const BulletinLeague& league = GetParam();
    VQR_SKIP_WHERE(test::programRunsUnder(test::Emulator::Wine) && league.screensFromTheTerminal,
                   test::skip::wineOwnsTheTerminal);
    TempDir folder;
    league.write(folder);
    const std::vector<ScreenSnapshot> expected = league.screens(folder);
    TempDir site;
    const HtmlPage page = pageInBrowser(folder, site);

    EXPECT_EQ(page.title, "VQR Statistics, " + test::todayAsShown());
    EXPECT_EQ(page.heading, "VQR Statistics");
    ASSERT_EQ(page.screens.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(test::snapshotDifference(page.screens[n], expected[n]), "")
            << "screen " << n + 1 << " of " << expected.size();
    }
    std::vector<std::string> kinds = page.elements;
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::string>{"body", "h1", "head", "html", "meta", "pre", "span",
                                               "style", "title"}));
}

INSTANTIATE_TEST_SUITE_P(Leagues, HtmlBulletinRun, testing::ValuesIn(test::bulletinLeagues));

// Names that hold markup, references, quotes, escape sequences and control bytes show in the
// browser as the terminal shows them, as text; the page gains no element from them.
TEST(HtmlBulletinRun, ShowsHostileNamesAsText) {
    VQR_SKIP_UNDER(Wine, test::skip::wineOwnsTheTerminal);
    TempDir folder;
    std::vector<test::LeaguePlanet> planets = test::madeUpPlanets(4);
    planets[0].name = "<script>alert(1)</script>";
    planets[1].name = "<b>Tom & \"Q\" 'S' &amp;</b>";
    planets[2].name = "\x1b[2J\x1b]0;owned\x07\x1b[31mEsc";
    planets[3].name = "Ctl \x01\x02\x03\x08\x09\x0b\x0c\x1b\x1f\x7f";
    test::writeLeague(folder, planets);
    const std::vector<ScreenSnapshot> expected = test::terminalScreens(folder.path());
    TempDir site;
    const HtmlPage page = pageInBrowser(folder, site);

    ASSERT_EQ(page.screens.size(), 1u);
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_EQ(test::snapshotDifference(page.screens.front(), expected.front()), "");
    std::string shown;
    for (const ScreenSnapshot::Row& row : page.screens.front().rows) {
        shown += row.text + "\n";
    }
    EXPECT_NE(shown.find("<script>alert(1)</scrip"), std::string::npos) << shown;
    EXPECT_NE(shown.find("<b>Tom & \"Q\" 'S' &amp;<"), std::string::npos) << shown;
    EXPECT_EQ(std::count(page.elements.begin(), page.elements.end(), "script"), 0);
    EXPECT_EQ(std::count(page.elements.begin(), page.elements.end(), "b"), 0);
}

// The browser draws the page: a PNG of the window's size.
TEST(HtmlBulletinRun, RendersAsAScreenshot) {
    TempDir folder;
    test::writeSampleLeague(folder);
    const test::ProgramResult run = test::runProgram(folder.path(), {"--format=html"});
    TempDir site;
    const fs::path page = site.write("vqrstats.html", run.output);
    const fs::path png = site.path() / "vqrstats.png";
    test::screenshot(page, png, 900, 700);
    const std::string image = site.read("vqrstats.png");
    ASSERT_GT(image.size(), 24u);
    EXPECT_EQ(image.substr(0, 8), "\x89PNG\r\n\x1a\n");
    const auto bigEndian = [&](std::size_t at) {
        unsigned value = 0;
        for (std::size_t n = 0; n < 4; ++n) {
            value = value << 8 | static_cast<unsigned char>(image[at + n]);
        }
        return value;
    };
    EXPECT_EQ(image.substr(12, 4), "IHDR");
    EXPECT_EQ(bigEndian(16), 900u);
    EXPECT_EQ(bigEndian(20), 700u);
}

}  // namespace
}  // namespace vqr
