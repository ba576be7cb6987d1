#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "support/diagnostic_texts.h"
#include "support/league_files.h"
#include "support/league_generator.h"
#include "support/local_date.h"
#include "support/piped_run.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

// Two runs started side by side in one league folder, over and over: without the league's lock
// they would write and read each other's work files and show wrong figures without a word.
TEST(LeagueLockRun, TwoRunsAtOnceEachShowTheRightReport) {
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
            if (run.output != report) {
                ++wrong;
                ADD_FAILURE() << "pair " << pair << " showed:\n" << run.output;
            }
        }
    }
    EXPECT_EQ(test::folderFiles(folder), before);
}

TEST(LeagueLockRun, ALeagueHeldLongerThanTheWaitEndsInTheErrorTrap) {
    const test::GeneratedLeague league = test::generateLeague({.seed = 402, .planets = 3});
    test::TempDir folder;
    test::writeLeagueFiles(folder, league);
    const auto before = test::folderFiles(folder);
    const int held = ::open((folder.path() / "VANTALLY.DAT").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    const test::PipedRun::Result run = test::runThroughPipe(folder);
    ::close(held);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find(test::diagnostic::unknownError(70)), std::string::npos) << run.output;
    // The lock comes before the first work file.
    EXPECT_EQ(test::folderFiles(folder), before);
}

}  // namespace
}  // namespace vqr
