#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/diagnostic_texts.h"
#include "support/league_files.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"
#include "trap_run.h"

namespace vqr {
namespace {

using test::Ending;
using test::PtyOptions;
using test::PtySession;
using namespace test::diagnostic;

struct ClosedCase {
    const char* what;
    int closed;         // the descriptor the program starts without
    const char* shows;  // what the terminal shows while the program waits or once it ended
    bool waitsForKey;   // a key is typed to end it; otherwise it ends by itself at once
};
void PrintTo(const ClosedCase& c, std::ostream* out) {
    *out << c.what;
}

class ClosedDescriptor : public testing::TestWithParam<ClosedCase> {
  protected:
    ClosedDescriptor() { test::writeLeague(folder, test::madeUpPlanets(3)); }
    PtyOptions options(std::vector<int> closed) const {
        PtyOptions o;
        o.directory = folder.path();
        o.closedDescriptors = std::move(closed);
        return o;
    }
    test::TempDir folder;
};

// A descriptor the program starts without is opened on /dev/null before anything else, so that
// none of the program's own files takes its number: the run ends as on a terminal, a closed
// input reading as at its end, and the folder holds what it held before.
TEST_P(ClosedDescriptor, IsReplacedAndTheRunEndsNormally) {
    const ClosedCase& c = GetParam();
    const auto before = test::folderFiles(folder);
    PtySession session(options({c.closed}));
    if (c.waitsForKey) {
        ASSERT_TRUE(session.waitForText(c.shows, test::screenWait));
        session.send("x");
    }
    EXPECT_EQ(session.waitExit(test::screenWait), Ending::exited(0));
    if (*c.shows != '\0') {
        EXPECT_TRUE(session.screen().contains(c.shows)) << session.output();
    } else {
        EXPECT_EQ(session.output(), "") << "standard output goes to /dev/null";
    }
    EXPECT_TRUE(session.settingsUnchanged());
    EXPECT_EQ(test::folderFiles(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    Descriptors, ClosedDescriptor,
    testing::Values(ClosedCase{"StandardInput", STDIN_FILENO, "Total for 3 Planets", false},
                    ClosedCase{"StandardOutput", STDOUT_FILENO, "", false},
                    ClosedCase{"StandardError", STDERR_FILENO, "Total for 3 Planets", true}),
    [](const testing::TestParamInfo<ClosedCase>& param) { return std::string(param.param.what); });

// Without standard input every question of the error trap is answered N at once.
TEST_F(ClosedDescriptor, AClosedInputAnswersEveryQuestionNo) {
    std::filesystem::remove(folder.path() / "SCORE.LST");
    PtySession session(options({STDIN_FILENO}));
    EXPECT_EQ(session.waitExit(test::screenWait), Ending::exited(0));
    const test::ScreenLines lines = {test::leagueFileNames[0],
                                     test::leagueFileNames[1],
                                     test::leagueFileNames[2],
                                     test::leagueFileNames[3],
                                     notFoundAdvice,
                                     produceAdvice,
                                     produceQuestion,
                                     retryQuestion,
                                     correctIt};
    EXPECT_EQ(test::screenDifference(session.screen(), lines), "");
    EXPECT_TRUE(session.settingsUnchanged());
}

}  // namespace
}  // namespace vqr
