#include "console/plain_sink_posix.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "console/console.h"
#include "console/plain_keys_posix.h"
#include "support/scripted_backend.h"

namespace vqr {
namespace {

// The console in plain text: its output goes to a pipe that the test reads, its keys come from
// a pipe that the test writes.
struct PlainConsole {
    PlainConsole() {
        EXPECT_EQ(::pipe(out), 0);
        EXPECT_EQ(::pipe(in), 0);
        keys = std::make_unique<PlainKeys>(in[0], false);
        sink = std::make_unique<PlainSink>(out[1]);
        console = std::make_unique<Console>(*sink, *keys, clock);
    }
    ~PlainConsole() {
        for (int fd : {out[0], out[1], in[0], in[1]}) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    std::string output() {
        ::close(out[1]);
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
    test::FixedClock clock;
    std::unique_ptr<PlainKeys> keys;
    std::unique_ptr<PlainSink> sink;
    std::unique_ptr<Console> console;
};

TEST(PlainSink, WritesEachScreenOnceWhenItIsLostOrAtTheEnd) {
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
    EXPECT_EQ(p.output(), "first\n\n \u2550\u263a\n\f\nsecond\n");
}

TEST(PlainSink, WritesAScreenBlankedWithoutAKeyWaitBeforeTheBlankAndNoScreenTwice) {
    PlainConsole p;
    p.console->writeText("trap");
    p.console->flush();               // written here
    p.console->discardPendingKeys();  // nothing drawn since: not written again
    p.console->selectTextMode();      // nor here
    p.console->writeText("report");
    p.console->clearScreen();  // drawn since the last present: written before the blank
    p.console->moveCursor(2, 1);
    p.console->writeText("last");
    p.console->restoreStartupMode();  // written before the switch
    p.console->finish();              // the start-up screen is blank: nothing
    EXPECT_EQ(p.output(), "trap\n\f\nreport\n\f\n\nlast\n");
}

TEST(PlainKeys, AreBytesOfStandardInput) {
    PlainConsole p;
    ASSERT_EQ(::write(p.in[1], "yN", 2), 2);
    ::close(p.in[1]);
    p.in[1] = -1;
    EXPECT_EQ(p.console->readKey(), "y");
    EXPECT_EQ(p.console->pollKey(), "N");
    EXPECT_EQ(p.console->readKey(), "");
    EXPECT_TRUE(p.console->inputExhausted());
}

TEST(PlainKeys, ATerminalOnStandardInputGivesNoKeys) {
    test::FixedClock clock;
    PlainKeys keys(0, true);
    PlainSink sink(1);
    Console console(sink, keys, clock);
    EXPECT_TRUE(console.inputExhausted());
    EXPECT_EQ(console.readKey(), "");
}

}  // namespace
}  // namespace vqr
