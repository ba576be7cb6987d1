/*
 * Checks what reportFatalFailure leaves on the screen and in the key queues, with and without a
 * terminal. Each test loads the two queues of a fake backend, reports a Failure through a console
 * built over it, then compares screen rows, the cursor and the keys left. Keeping typed-ahead keys
 * apart from fresh ones lets a test tell a discarded key from one that was waited for.
 */
#include "recovery/fatal_failure.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "support/diagnostic_texts.h"
#include "support/screen_lines.h"
#include "support/scripted_backend.h"

namespace vqr {
namespace {

using test::screenLine;

// Keys typed ahead are pending (a poll finds them); fresh keys come only to a blocking wait.
class TypeAheadBackend : public test::ScriptedBackend {
  public:
    Key pollKey() override { return take(pending); }
    Key waitKey() override {
        // Only blocking waits are counted; pollKey leaves the number alone. Pending keys go first,
        // so a report that did not discard them would be handed a typed-ahead key here.
        ++keyWaits;
        return pending.empty() ? take(fresh) : take(pending);
    }
    bool inputExhausted() override { return pending.empty() && fresh.empty(); }
    void discardPendingKeys() override { pending.clear(); }

    std::deque<Key> pending;
    std::deque<Key> fresh;

  private:
    static Key take(std::deque<Key>& keys) {
        if (keys.empty()) {
            // An empty Key means that none came, so waitKey returns at once even with both queues
            // empty.
            return {};
        }
        Key key = keys.front();
        keys.pop_front();
        return key;
    }
};

class FatalFailureTest : public testing::Test {
  protected:
    FatalFailureTest() : console(backend, backend, clock, &backend) {}
    // Declared before the console, whose constructor is handed both: members are built in
    // declaration order.
    TypeAheadBackend backend;
    test::FixedClock clock;
    Console console;
};

TEST_F(FatalFailureTest, WritesTheStandardTextAndWhereOnALineOfItsOwn) {
    struct Case {
        const char* what;
        std::function<void(Console&)> before;
        Failure failure;
        int row;  // where the text lands
        std::string text;
        std::string rowAbove;
    };
    // A line end is written first whatever the column: from row 2, column 1 the text lands on row
    // 3, from the middle of row 1 on row 2, and from an untouched row 1 also on row 2.
    const Case cases[] = {
        {"after a question, from column 1: an empty line is left",
         [](Console& c) {
             c.writeText("Would you like this done now?");
             c.endLine();
         },
         Failure(5, "starting the command interpreter"), 3,
         "Illegal function call in starting the command interpreter", ""},
        {"in the middle of a row: the next row", [](Console& c) { c.writeText("partial"); },
         Failure(7, "starting the command interpreter"), 2,
         "Out of memory in starting the command interpreter", "partial"},
        {"no location given", [](Console&) {}, Failure(6), 2, "Overflow in VQR Info", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one console, so each starts from an empty screen.
        console.clearScreen();
        backend.pending = {"x"};
        c.before(console);

        reportFatalFailure(c.failure, console, false);

        EXPECT_EQ(screenLine(console, c.row - 1), c.rowAbove);
        EXPECT_EQ(screenLine(console, c.row), c.text);
        EXPECT_EQ(console.screen().cursorRow, c.row + 1);
        EXPECT_EQ(console.screen().cursorColumn, 1);
        EXPECT_EQ(screenLine(console, c.row + 1), "") << "no key prompt without a terminal";
        EXPECT_EQ(backend.pending.size(), 1u) << "no key is taken without a terminal";
    }
}

TEST_F(FatalFailureTest, OnATerminalWaitsForOneFreshKey) {
    backend.pending = {"y", "\r", extendedKey(72)};
    backend.fresh = {"k", "l"};

    reportFatalFailure(Failure(5, "starting the command interpreter"), console, true);

    EXPECT_EQ(screenLine(console, 2), "Illegal function call in starting the command interpreter");
    EXPECT_EQ(screenLine(console, 3), "");
    EXPECT_EQ(screenLine(console, 4), test::diagnostic::hitAnyKey);
    EXPECT_TRUE(backend.pending.empty()) << "keys typed ahead are discarded";
    EXPECT_EQ(backend.fresh.size(), 1u) << "exactly one key is waited for";
    EXPECT_EQ(backend.keyWaits, 1);
    EXPECT_EQ(console.screen().cursorRow, 5);
    EXPECT_EQ(console.screen().cursorColumn, 1);
}

TEST_F(FatalFailureTest, OnATerminalWhoseInputEndedDoesNotHang) {
    // With both queues empty, a report that repeated the wait until a real key came would never
    // return.
    reportFatalFailure(Failure(5, "starting the command interpreter"), console, true);
    EXPECT_EQ(screenLine(console, 4), test::diagnostic::hitAnyKey);
    EXPECT_EQ(console.screen().cursorRow, 5);
}

}  // namespace
}  // namespace vqr
