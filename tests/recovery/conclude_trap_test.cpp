/*
 * Checks how the handling of an error ends: concludeTrap asks about a retry only when a fix was
 * offered, and answers Restart or End. The table cases set the state by hand and test that call
 * alone. The two flow tests call diagnoseFailure first, with the same state, console and key
 * queue. The order counts there, because diagnoseFailure decides whether a fix is offered and
 * takes its own keys before the retry question reads any.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recovery/error_trap.h"
#include "support/diagnostic_texts.h"
#include "support/fake_process_runner.h"
#include "support/screen_lines.h"
#include "support/scripted_backend.h"

namespace vqr {
namespace {

using test::FakeProcessRunner;
using test::screenLine;
using test::TestConsole;

using test::diagnostic::correctIt;
using test::diagnostic::defineQuestion;
using test::diagnostic::retryQuestion;

struct ConclusionCase {
    const char* what;
    bool fixOffered;
    std::vector<Key> keys;
    TrapOutcome outcome;
    std::vector<std::string> lines;  // written from row 1 on
    std::string retryAnswer;
    // Tells a restart, which leaves later keys in the queue, from an end, which empties it.
    std::size_t keysLeft;
};

void PrintTo(const ConclusionCase& c, std::ostream* out) {
    *out << c.what;
}

class ConcludeTrapTest : public testing::TestWithParam<ConclusionCase> {};

TEST_P(ConcludeTrapTest, AsksForARetryOnlyAfterAnOfferedFix) {
    const ConclusionCase& c = GetParam();
    TestConsole t;
    t.backend.queueKeys(c.keys);
    FakeProcessRunner processes;
    TrapServices services{t.console, processes};
    TrapState state;
    state.fixOffered = c.fixOffered;

    EXPECT_EQ(concludeTrap(state, services), c.outcome);

    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        EXPECT_EQ(screenLine(t.console, static_cast<int>(i) + 1), c.lines[i]) << "row " << i + 1;
    }
    // The row below the last expected line must be blank, so an extra line fails the case. With no
    // lines expected this is row 1.
    EXPECT_EQ(screenLine(t.console, static_cast<int>(c.lines.size()) + 1), "");
    EXPECT_EQ(state.retryAnswer, c.retryAnswer);
    EXPECT_EQ(t.backend.keysLeft(), c.keysLeft);
    // Concluding starts no process, whatever the answer.
    EXPECT_TRUE(processes.commandLines.empty());
}

// In the first case "5" is passed over, "y" is taken and stored as "Y", and "n" and "x" remain,
// hence 2. In the second the extended key is passed over, "N" is taken, and the three keys after
// it are discarded, hence 0. With an empty queue the answer is "N", so a run without input cannot
// restart forever.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ConcludeTrapTest,
    testing::Values(ConclusionCase{"yes to the retry restarts; keys for the new run stay",
                                   true,
                                   {"5", "y", "n", "x"},
                                   TrapOutcome::Restart,
                                   {retryQuestion},
                                   "Y",
                                   2},
                    ConclusionCase{
                        "no to the retry: the please-correct line, pending keys discarded",
                        true,
                        {extendedKey(80), "N", "y", "q", "\r"},
                        TrapOutcome::End,
                        {retryQuestion, correctIt},
                        "N",
                        0},
                    ConclusionCase{"no key can come: no retry",
                                   true,
                                   {},
                                   TrapOutcome::End,
                                   {retryQuestion, correctIt},
                                   "N",
                                   0},
                    ConclusionCase{"no fix offered: no question, pending keys discarded",
                                   false,
                                   {"y", "y", "\x1b"},
                                   TrapOutcome::End,
                                   {},
                                   "",
                                   0}));

TEST(TrapFlowTest, NoToTheRemedyStillAsksTheRetryQuestion) {
    TestConsole t;
    // The first "n" answers the remedy question, the second the retry question.
    t.backend.queueKeys({"n", "n"});
    FakeProcessRunner processes;
    TrapServices services{t.console, processes};
    TrapState state;
    CompanionConfig config;

    diagnoseFailure(53, config, state, services);
    EXPECT_EQ(concludeTrap(state, services), TrapOutcome::End);

    // With no path configured, four notes, an empty row and the advice fill rows 1 to 6, so the
    // first question is on row 7.
    EXPECT_EQ(screenLine(t.console, 7), defineQuestion);
    EXPECT_EQ(screenLine(t.console, 8), retryQuestion);
    EXPECT_EQ(screenLine(t.console, 9), correctIt);
    EXPECT_EQ(t.color(9, 1), 12);
    EXPECT_EQ(state.remedyAnswer, "N");
    EXPECT_EQ(state.retryAnswer, "N");
    EXPECT_TRUE(processes.commandLines.empty());
}

TEST(TrapFlowTest, ARetryAfterTheCompanionRanGetsItsOwnKey) {
    TestConsole t;
    // The first "y" starts the companion, "1" is passed over, and the second "y" answers the
    // retry. One "y" must not serve both questions.
    t.backend.queueKeys({"y", "1", "y"});
    FakeProcessRunner processes;
    TrapServices services{t.console, processes};
    TrapState state;
    CompanionConfig config;
    config.lines[3] = "NETWORTH.TXT";

    diagnoseFailure(52, config, state, services);
    EXPECT_EQ(concludeTrap(state, services), TrapOutcome::Restart);

    EXPECT_EQ(processes.commandLines.size(), 1u);
    EXPECT_EQ(state.remedyAnswer, "Y");
    EXPECT_EQ(state.retryAnswer, "Y");
    EXPECT_EQ(t.backend.keysLeft(), 0u);
}

}  // namespace
}  // namespace vqr
