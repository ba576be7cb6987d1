#include <gtest/gtest.h>

#include <filesystem>

#include "support/diagnostic_texts.h"
#include "support/error_lines.h"
#include "support/league_files.h"
#include "support/league_generator.h"
#include "support/local_date.h"
#include "support/piped_run.h"
#include "support/platform_skips.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

using test::LeagueShape;

class AcceptancePipe : public testing::TestWithParam<LeagueShape> {};

// Without a terminal each page is written once, as it stood at its key wait, a form feed
// between two pages; no key ever comes, so no wait holds the run up.
TEST_P(AcceptancePipe, WritesEachPageOnceAsPlainText) {
    const test::GeneratedLeague league = test::generateLeague(GetParam());
    ASSERT_EQ(league.expected.failure, 0);
    test::TempDir folder;
    test::writeLeagueFiles(folder, league);
    const auto before = test::folderFiles(folder);
    const std::string date = test::todayAsShown();

    const test::PipedRun::Result run = test::runThroughPipe(folder);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output, test::plainPages(test::expectedPages(league.expected, date)));
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
    EXPECT_EQ(test::folderFiles(folder), before);
}

// A run that ends in the error trap reads as its screen looked: the diagnostic once, each
// question once (answered "no", as standard input has ended), in order; why on standard error.
TEST(TrapThroughAPipe, WritesEachLineOnce) {
    VQR_SKIP_UNDER(Wine, test::skip::wineNamesWindowsPaths);
    using namespace test::diagnostic;
    test::TempDir folder;
    test::writeLeague(folder, test::madeUpPlanets(3));
    std::filesystem::remove(folder.path() / "SCORE.LST");

    const test::PipedRun::Result run = test::runThroughPipe(folder);
    EXPECT_EQ(run.status, 1);
    std::string expected;
    for (const std::string& line :
         {std::string("NETWORTH.LST"), std::string("REGIONS.LST"), std::string("SCORE.LST"),
          std::string("PERREALM.LST"), notFoundAdvice, produceAdvice, produceQuestion,
          retryQuestion, correctIt}) {
        expected += line + "\n";
    }
    EXPECT_EQ(run.output, expected);
    EXPECT_EQ(
        test::joinedErrorLines(run.errors),
        folder.withPathFor(
            "vqrinfo: SCORE.LST (line 1 of VANTALLY.DAT) was not found in {folder}\n", "{folder}"));
}

INSTANTIATE_TEST_SUITE_P(Leagues, AcceptancePipe,
                         testing::Values(LeagueShape{.seed = 301, .planets = 1},
                                         LeagueShape{.seed = 302,
                                                     .planets = 82,
                                                     .fractions = true,
                                                     .missingPercent = 10,
                                                     .lineEnds = test::LineEnds::CrOnly},
                                         LeagueShape{.seed = 303,
                                                     .planets = 300,
                                                     .negatives = true,
                                                     .duplicatePercent = 5,
                                                     .lookAlikePercent = 5,
                                                     .ctrlZ = true}));

}  // namespace
}  // namespace vqr
