#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/league_files.h"
#include "support/league_generator.h"
#include "support/local_date.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

using test::ExpectedScreen;
using test::LeagueShape;

// A screen as plain text: each row and a line end, up to the last row that holds text.
std::string plainText(const ExpectedScreen& screen) {
    std::string text;
    std::size_t keep = 0;
    for (const std::string& row : screen.rows) {
        text += row + "\n";
        if (!row.empty()) {
            keep = text.size();
        }
    }
    return text.substr(0, keep);
}

struct PipeRun {
    std::string output;
    int status = -1;
};

// `vqrinfo </dev/null | cat` in `folder`, as from a shell.
PipeRun runThroughPipe(const test::TempDir& folder) {
    const char* binary = std::getenv("VQRINFO_BINARY");
    EXPECT_NE(binary, nullptr);
    const std::string command = "cd '" + folder.path().string() + "' && TERM=xterm timeout 20 '" +
                                (binary != nullptr ? binary : "vqrinfo") + "' </dev/null | cat";
    PipeRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
        run.output.append(chunk, got);
    }
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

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

    const PipeRun run = runThroughPipe(folder);
    EXPECT_EQ(run.status, 0);
    std::string expected;
    for (const ExpectedScreen& page : test::expectedPages(league.expected, date)) {
        expected += (expected.empty() ? "" : "\f\n") + plainText(page);
    }
    EXPECT_EQ(run.output, expected);
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
    EXPECT_EQ(test::folderFiles(folder), before);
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
