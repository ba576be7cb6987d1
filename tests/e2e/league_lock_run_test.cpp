#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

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

// Two runs started side by side in one league folder, over and over: without the league's lock
// they would write and read each other's work files and show wrong figures without a word.
TEST(LeagueLockRun, TwoRunsAtOnceEachShowTheRightReport) {
    VQR_SKIP_UNDER(Wine,
                   "under Wine each run takes about a second to start and to take the lock, so "
                   "the two hundred pairs of runs outlast the suite's time limit");
    const test::GeneratedLeague league =
        test::generateLeague({.seed = 401, .planets = 82, .fractions = true});
    test::TempDir folder;
    test::writeLeagueFiles(folder, league);
    const auto before = test::folderFiles(folder);
    const std::string report =
        test::plainPages(test::expectedPages(league.expected, test::todayAsShown()));

    constexpr int pairs = 200;
    int wrong = 0;
    for (int pair = 0; pair < pairs && wrong == 0; ++pair) {
        test::PipedRun first(folder);
        test::PipedRun second(folder);
        for (const auto& run : {first.finish(), second.finish()}) {
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.errors, "");
            if (run.output != report) {
                ++wrong;
                ADD_FAILURE() << "pair " << pair << " showed:\n" << run.output;
            }
        }
    }
    EXPECT_EQ(test::folderFiles(folder), before);
}

// The league is held as a run holds it (its folder locked), and meanwhile the configuration is
// replaced as `cp VANTALLY.DAT x && mv x VANTALLY.DAT` does: the new file is no way past the lock.
TEST(LeagueLockRun, ALeagueHeldLongerThanTheWaitEndsInTheErrorTrap) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    const test::GeneratedLeague league = test::generateLeague({.seed = 402, .planets = 3});
    test::TempDir folder;
    test::writeLeagueFiles(folder, league);
    const int held = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    folder.write("x", folder.read("VANTALLY.DAT"));
    std::filesystem::rename(folder.path() / "x", folder.path() / "VANTALLY.DAT");
    const auto before = test::folderFiles(folder);

    const test::PipedRun::Result run = test::runThroughPipe(folder);
    ::close(held);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(test::diagnostic::unknownError(70)), std::string::npos) << run.output;
    EXPECT_EQ(test::joinedErrorLines(run.errors),
              folder.withPathFor("vqrinfo: another vqrinfo is using the league in {folder}\n",
                                 "{folder}"));
    // The lock comes before the first work file.
    EXPECT_EQ(test::folderFiles(folder), before);
}

}  // namespace
}  // namespace vqr
