#include <gtest/gtest.h>

#include <string>

#include "support/diagnostic_texts.h"
#include "support/league_files.h"
#include "support/league_generator.h"
#include "support/platform_skips.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

using namespace std::chrono_literals;
using test::Ending;
using test::PtyOptions;
using test::PtySession;

struct SmallTerminal {
    int columns;
    int rows;
};
void PrintTo(const SmallTerminal& size, std::ostream* out) {
    *out << size.columns << " x " << size.rows;
}

class TooSmallTerminal : public testing::TestWithParam<SmallTerminal> {};

// The report cannot be shown: failure 5 comes after the extraction, so the work files stay.
TEST_P(TooSmallTerminal, SaysSoEndsAndLeavesTheWorkFilesOfTheLeague) {
    VQR_SKIP_UNDER(Wine, test::skip::wineOwnsTheTerminal);
    const SmallTerminal size = GetParam();
    const test::GeneratedLeague league = test::generateLeague(
        {.seed = 201, .planets = 45, .lineEnds = test::LineEnds::Mixed, .nulBytes = true});
    test::TempDir folder;
    test::writeLeagueFiles(folder, league);
    auto expectedFiles = test::folderFiles(folder);
    expectedFiles.insert(league.expected.workFiles.begin(), league.expected.workFiles.end());

    PtyOptions options;
    options.rows = size.rows;
    options.columns = size.columns;
    options.directory = folder.path();
    PtySession session(options);
    EXPECT_EQ(session.waitExit(5s), Ending::exited(1));

    EXPECT_EQ(session.runScreen().rowText(1), test::diagnostic::unknownError(5));
    EXPECT_EQ(session.runScreen().cellColor(1, 1), 12);
    // The cause comes on standard error, which is the same terminal here, on the shell's screen
    // that comes back (blank here); it is longer than a row, so it goes on in the next.
    EXPECT_EQ(session.rowText(1) + session.rowText(2),
              "vqrinfo: the terminal is " + std::to_string(size.columns) + " x " +
                  std::to_string(size.rows) + ", the report needs 80 x 50: try vqrinfo | less");
    for (int row = 3; row <= size.rows; ++row) {
        EXPECT_EQ(session.rowText(row), "") << "row " << row;
    }
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_TRUE(session.settingsUnchanged());
    EXPECT_EQ(test::folderFiles(folder), expectedFiles);
}

// The last two sizes each miss the needed 80 x 50 by one, in rows and then in columns, so each
// limit is tested at its edge.
INSTANTIATE_TEST_SUITE_P(Sizes, TooSmallTerminal,
                         testing::Values(SmallTerminal{80, 24}, SmallTerminal{80, 49},
                                         SmallTerminal{79, 50}));

}  // namespace
}  // namespace vqr
