#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/diagnostic_texts.h"
#include "support/league_files.h"
#include "support/platform_skips.h"
#include "support/pty_session.h"
#include "support/trap_run.h"

namespace vqr {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::Ending;
using test::PtySession;
using test::TrapFolders;
using namespace test::diagnostic;

// Keys that no question takes: a flood of them is only ever dropped.
constexpr char droppedKey = 'x';
// What a flood offers in all, as fast as the program takes it.
constexpr std::size_t floodSize = 50 * 1024 * 1024;

// A league folder whose Score file is missing: the trap asks whether to run the companion and
// then whether to try again, the last question; COMSPEC, when given, names the interpreter.
// The runs end by themselves, with whatever status the error trap chooses.
struct FloodRun : testing::Test {
    FloodRun() {
        test::writeLeague(folders.league, test::madeUpPlanets(3));
        std::filesystem::remove(folders.league.path() / "SCORE.LST");
    }
    test::ComspecUnset noComspec;
    TrapFolders folders;
};

// The peak memory of a run whose questions are answered at once, without a flood.
long quietPeakKb(const TrapFolders& folders) {
    PtySession session(folders.options(25, 80));
    EXPECT_TRUE(session.waitForText(produceQuestion, test::screenWait));
    session.send("nn");
    EXPECT_EQ(session.waitExit(test::screenWait).kind, Ending::Kind::Exited);
    return session.peakMemoryKb();
}

// At the last question: its answer, and behind it keys for as long as the program takes them,
// 50 MB in all. Dropping the pending keys before the end must neither keep them nor wait for
// the flood to stop: memory stays flat, and the program ends within a second of the answer.
TEST_F(FloodRun, AtTheLastQuestionMemoryStaysFlatAndTheProgramEndsAtOnce) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    VQR_SKIP_UNDER(Qemu, test::skip::qemuTakesProcessorTime);
    const long quietKb = quietPeakKb(folders);

    PtySession session(folders.options(25, 80));
    ASSERT_TRUE(session.waitForText(produceQuestion, test::screenWait));
    session.send("n");
    ASSERT_TRUE(session.waitForText(retryQuestion, test::screenWait));
    const auto answered = Clock::now();
    const std::size_t taken =
        session.sendWhileRunning("n" + std::string(floodSize, droppedKey), 5s);
    const auto ended = Clock::now();

    EXPECT_EQ(session.waitExit(test::screenWait).kind, Ending::Kind::Exited);
    // What the flood typed after the end echoes on the terminal then, so the output is checked.
    EXPECT_NE(session.output().find(correctIt), std::string::npos);
    EXPECT_TRUE(session.settingsUnchanged());
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(ended - answered);
    RecordProperty("end_after_answer_ms", std::to_string(took.count()));
    RecordProperty("flood_taken_bytes", std::to_string(taken));
    RecordProperty("quiet_peak_kb", std::to_string(quietKb));
    RecordProperty("flood_peak_kb", std::to_string(session.peakMemoryKb()));
    EXPECT_LT(took, 1s) << taken << " bytes of the flood were taken";
    EXPECT_LT(session.peakMemoryKb() - quietKb, 4 * 1024)
        << "quiet run " << quietKb << " KB, flooded run " << session.peakMemoryKb() << " KB";
}

// The fatal path pauses, drops the keys typed meanwhile and then waits for one: under a flood
// the drop ends soon and the next key of the flood ends the program.
TEST_F(FloodRun, AtTheFatalPathsKeyWaitTheDropEndsAndTheNextKeyEndsTheProgram) {
    VQR_SKIP_UNDER(Wine, test::skip::wineIsNotPosix);
    VQR_SKIP_UNDER(Qemu, test::skip::qemuTakesProcessorTime);
    const long quietKb = quietPeakKb(folders);

    PtySession session(folders.options(25, 80, {{"COMSPEC", "/nonexistent/COMMAND.COM"}}));
    ASSERT_TRUE(session.waitForText(produceQuestion, test::screenWait));
    session.send("y");
    ASSERT_TRUE(session.waitForText(hitAnyKey, test::screenWait));
    const auto flooded = Clock::now();
    const std::size_t taken = session.sendWhileRunning(std::string(floodSize, droppedKey), 5s);
    const auto ended = Clock::now();

    EXPECT_EQ(session.waitExit(test::screenWait).kind, Ending::Kind::Exited);
    EXPECT_TRUE(session.settingsUnchanged());
    // The pause before the drop is half a second.
    EXPECT_LT(ended - flooded, 1500ms) << taken << " bytes of the flood were taken";
    EXPECT_LT(session.peakMemoryKb() - quietKb, 4 * 1024)
        << "quiet run " << quietKb << " KB, flooded run " << session.peakMemoryKb() << " KB";
}

}  // namespace
}  // namespace vqr
