/*
 * Runs Console on PlainBackend over two real pipes, one for the text it writes and one for the
 * keys it reads. Closing the write end of a pipe is what marks its end, for the backend's input as
 * well as for the test's own reading.
 */
#include "console/plain_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "console/console.h"
#include "support/scripted_backend.h"

namespace vqr {
namespace {

// The console on a plain backend whose output goes to a pipe that the test reads.
struct PlainConsole {
    PlainConsole() {
        EXPECT_EQ(::pipe(out), 0);
        EXPECT_EQ(::pipe(in), 0);
        backend = std::make_unique<PlainBackend>(in[0], out[1], false);
        console = std::make_unique<Console>(*backend, clock);
    }
    ~PlainConsole() {
        // An end that was closed earlier has been set to -1, so that it is not closed a second
        // time here.
        for (int fd : {out[0], out[1], in[0], in[1]}) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    std::string output() {
        ::close(out[1]);
        // With this last write end closed, the read loop below sees the end of the data instead of
        // waiting for more.
        out[1] = -1;
        std::string text;
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(out[0], buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }
    int out[2]{-1, -1};
    int in[2]{-1, -1};
    // Members are destroyed in reverse order, so the clock and the backend outlive the console
    // built on them.
    test::FixedClock clock;
    std::unique_ptr<PlainBackend> backend;
    std::unique_ptr<Console> console;
};

TEST(PlainBackend, WritesEachScreenOnceWhenItIsLostOrAtTheEnd) {
    PlainConsole p;
    ::close(p.in[1]);
    p.in[1] = -1;
    p.console->clearScreen();  // blank: nothing written
    p.console->writeText("first   ");
    p.console->moveCursor(3, 2);
    p.console->writeText("\xcd\x01");
    p.console->waitForKey();   // written here; input ended, so the wait ends at once
    p.console->clearScreen();  // unchanged since: not written again
    p.console->writeText("second");
    p.console->finish();
    // Trailing blanks are cut, the empty row 2 is kept, and a form feed on its own line separates
    // the two screens.
    EXPECT_EQ(p.output(), "first\n\n \u2550\u263a\n\f\nsecond\n");
}

TEST(PlainBackend, KeysAreBytesOfStandardInput) {
    PlainConsole p;
    ASSERT_EQ(::write(p.in[1], "yN", 2), 2);
    ::close(p.in[1]);
    p.in[1] = -1;
    EXPECT_EQ(p.console->readKey(), "y");
    EXPECT_EQ(p.console->pollKey(), "N");
    EXPECT_EQ(p.console->readKey(), "");
    EXPECT_TRUE(p.console->inputExhausted());
}

TEST(PlainBackend, ATerminalOnStandardInputGivesNoKeys) {
    test::FixedClock clock;
    PlainBackend backend(0, 1, true);
    Console console(backend, clock);
    EXPECT_TRUE(console.inputExhausted());
    EXPECT_EQ(console.readKey(), "");
}

}  // namespace
}  // namespace vqr
