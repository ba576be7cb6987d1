/*
 * Checks that askYesNo shows its question, drops keys until a yes or a no arrives, and gives the
 * answer as a capital letter both as its result and through its last argument. A table of key
 * sequences drives the main test, which also counts the keys left unread; a second test counts the
 * blocking waits.
 */
#include "recovery/yes_no_question.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_lines.h"
#include "support/scripted_backend.h"

namespace vqr {
namespace {

using test::screenLine;
using test::TestConsole;

struct KeyCase {
    const char* what;
    std::vector<Key> keys;
    std::string answer;
    // Keys still queued afterwards, which shows that reading stops at the deciding key: "y", "n",
    // "x" leaves 2.
    std::size_t keysLeft;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.what;
}

class AskYesNoTest : public testing::TestWithParam<KeyCase> {};

TEST_P(AskYesNoTest, AnswersOnlyToYesOrNo) {
    const KeyCase& c = GetParam();
    TestConsole t;
    t.backend.queueKeys(c.keys);
    // A value that is no answer, so the check below fails if askYesNo leaves the argument
    // untouched, also when no key comes.
    std::string answer = "stale";

    EXPECT_EQ(askYesNo(t.console, "Do you want this done?", answer), c.answer);

    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(t.backend.keysLeft(), c.keysLeft);
    EXPECT_EQ(screenLine(t.console, 1), "Do you want this done?");
    EXPECT_EQ(screenLine(t.console, 2), "") << "nothing is written while waiting";
    EXPECT_EQ(t.console.screen().cursorRow, 2);
    EXPECT_EQ(t.console.screen().cursorColumn, 1);
}

// The extended keys carry the codes of Y and y, so a check of the code alone would answer "Y"
// where "N" is expected.
INSTANTIATE_TEST_SUITE_P(
    Keys, AskYesNoTest,
    testing::Values(KeyCase{"y", {"y"}, "Y", 0}, KeyCase{"Y", {"Y"}, "Y", 0},
                    KeyCase{"n", {"n"}, "N", 0}, KeyCase{"N", {"N"}, "N", 0},
                    KeyCase{
                        "a pending key answers at once, later keys stay", {"y", "n", "x"}, "Y", 2},
                    KeyCase{"digit, space, Enter, arrow and ESC are dropped",
                            {"7", " ", "\r", extendedKey(72), "\x1b", "n", "y"},
                            "N",
                            1},
                    KeyCase{"other letters are dropped", {"a", "x", "Z", "y"}, "Y", 0},
                    KeyCase{"an extended key whose scan code is a Y is no yes",
                            {extendedKey('Y'), extendedKey('y'), "n"},
                            "N",
                            0},
                    KeyCase{"no key can come: no", {}, "N", 0},
                    KeyCase{"input ends after dropped keys: no", {"1", "\r"}, "N", 0}));

// Two dropped keys and the deciding one make three waits, so dropped keys too are fetched by
// waiting, not by polling.
TEST(AskYesNoWaitTest, WaitsByBlockingReads) {
    TestConsole t;
    t.backend.queueKeys({"q", "w", "y"});
    std::string answer;
    askYesNo(t.console, "Would you like this done now?", answer);
    EXPECT_EQ(t.backend.keyWaits, 3);
}

}  // namespace
}  // namespace vqr
