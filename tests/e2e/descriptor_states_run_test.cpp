#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/diagnostic_texts.h"
#include "support/league_files.h"
#include "support/league_generator.h"
#include "support/local_date.h"
#include "support/piped_run.h"
#include "support/platform_skips.h"
#include "support/pty_session.h"
#include "support/spawned_run.h"
#include "support/temp_dir.h"
#include "support/trap_run.h"

namespace vqr {
namespace {

using namespace std::chrono_literals;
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
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    const ClosedCase& c = GetParam();
    const auto before = test::folderFiles(folder);
    PtySession session(options({c.closed}));
    if (c.waitsForKey) {
        ASSERT_TRUE(session.waitForText(c.shows, test::screenWait));
        session.send("x");
    }
    EXPECT_EQ(session.waitExit(test::screenWait), Ending::exited(0));
    if (*c.shows != '\0') {
        EXPECT_TRUE(session.runScreen().contains(c.shows)) << session.output();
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
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    std::filesystem::remove(folder.path() / "SCORE.LST");
    const test::TempDir errors;
    PtyOptions o = options({STDIN_FILENO});
    // The cause of the failure goes to a file, so that the screen holds the trap's lines alone.
    o.errorFile = errors.path() / "stderr";
    PtySession session(o);
    EXPECT_EQ(session.waitExit(test::screenWait), Ending::exited(1));
    const test::ScreenSnapshot lines =
        test::expectedRows({test::leagueFileNames[0], test::leagueFileNames[1],
                            test::leagueFileNames[2], test::leagueFileNames[3], notFoundAdvice,
                            produceAdvice, produceQuestion, retryQuestion, correctIt});
    EXPECT_EQ(test::snapshotDifference(test::snapshotOf(session.runScreen()), lines), "");
    EXPECT_TRUE(session.settingsUnchanged());
    EXPECT_NE(errors.read("stderr").find("SCORE.LST (line 1 of VANTALLY.DAT) was not found"),
              std::string::npos);
}

// Everything `fd` gives until its end.
std::string readToTheEnd(int fd) {
    std::string bytes;
    std::array<char, 4096> chunk{};
    for (;;) {
        pollfd entry{fd, POLLIN, 0};
        ::poll(&entry, 1, 5000);
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
            return bytes;
        }
        if (got > 0) {
            bytes.append(chunk.data(), static_cast<std::size_t>(got));
        }
    }
}

// A plain-text run whose standard output is a non-blocking pipe of one page (4 KB) that nobody
// reads for `stall`, then is read to its end. The program's writes must wait for room in poll,
// not retry at once.
struct StalledRun {
    std::string output;
    Ending ending;
    std::chrono::microseconds cpuTime{0};
};
StalledRun runWithAStalledReader(const test::TempDir& folder, std::chrono::milliseconds stall) {
    std::array<int, 2> pipe{};
    EXPECT_EQ(::pipe2(pipe.data(), O_CLOEXEC), 0);
    ::fcntl(pipe[1], F_SETPIPE_SZ, 4096);
    ::fcntl(pipe[1], F_SETFL, ::fcntl(pipe[1], F_GETFL) | O_NONBLOCK);
    test::SpawnedRun run(folder, -1, pipe[1]);
    ::close(pipe[1]);
    std::this_thread::sleep_for(stall);
    StalledRun result;
    EXPECT_EQ(run.wait(0ms), Ending{}) << "the pipe is full, so the program is still running";
    result.output = readToTheEnd(pipe[0]);
    ::close(pipe[0]);
    result.ending = run.wait(test::screenWait);
    result.cpuTime = run.used().cpuTime;
    return result;
}

// The CPU time of a run that finds its output full for two seconds, less that of a run read at
// once: the stall itself. A write loop retrying EAGAIN spent the whole two seconds.
TEST(StalledOutput, ANonBlockingPipeNobodyReadsIsWaitedForWithoutCpu) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    VQR_SKIP_UNDER(Qemu, test::skip::qemuTakesProcessorTime);
    const test::GeneratedLeague league = test::generateLeague({.seed = 501, .planets = 255});
    test::TempDir folder;
    test::writeLeagueFiles(folder, league);
    const std::string report =
        test::plainPages(test::expectedPages(league.expected, test::todayAsShown()));
    ASSERT_GT(report.size(), 4 * 4096u) << "the report is several times the pipe";

    const StalledRun prompt = runWithAStalledReader(folder, 0ms);
    const StalledRun stalled = runWithAStalledReader(folder, 2000ms);
    EXPECT_EQ(stalled.ending, Ending::exited(0));
    EXPECT_EQ(stalled.output, report) << "every byte once, in order, after the waits";
    RecordProperty("prompt_cpu_us", std::to_string(prompt.cpuTime.count()));
    RecordProperty("stalled_cpu_us", std::to_string(stalled.cpuTime.count()));
    EXPECT_LT(stalled.cpuTime - prompt.cpuTime, 50ms)
        << "prompt run " << prompt.cpuTime.count() << " us, stalled run " << stalled.cpuTime.count()
        << " us";
}

}  // namespace
}  // namespace vqr
