#include "plain/plain_sink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "plain/plain_keys.h"
#include "support/fd_pipe.h"
#include "support/scripted_backend.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

// The console in plain text: its output goes to a pipe that the test reads, its keys come from
// a pipe that the test writes.
struct PlainConsole {
    PlainConsole()
        : keys(in.readFd(), false), sink(out.writeFd()), console(sink, keys, clock, nullptr) {}
    test::FdPipe out;
    test::FdPipe in;
    test::FixedClock clock;
    PlainKeys keys;
    PlainSink sink;
    Console console;
};

TEST(PlainSink, WritesEachScreenOnceWhenItIsLostOrAtTheEnd) {
    PlainConsole p;
    p.in.closeWriting();
    p.console.clearScreen();  // blank: nothing written
    p.console.writeText("first   ");
    p.console.moveCursor(3, 2);
    p.console.writeText("\xcd\x01");
    p.console.waitForKey();   // written here; input ended, so the wait ends at once
    p.console.clearScreen();  // unchanged since: not written again
    p.console.writeText("second");
    p.console.finish();
    EXPECT_EQ(p.out.readAll(), "first\n\n \u2550\u263a\n\f\nsecond\n");
}

TEST(PlainSink, WritesAScreenBlankedWithoutAKeyWaitBeforeTheBlankAndNoScreenTwice) {
    PlainConsole p;
    p.console.writeText("trap");
    p.console.flush();               // written here
    p.console.discardPendingKeys();  // nothing drawn since: not written again
    p.console.selectTextMode();      // nor here
    p.console.writeText("report");
    p.console.clearScreen();  // drawn since the last present: written before the blank
    p.console.moveCursor(2, 1);
    p.console.writeText("last");
    p.console.restoreStartupMode();  // written before the switch
    p.console.finish();              // the start-up screen is blank: nothing
    EXPECT_EQ(p.out.readAll(), "trap\n\f\nreport\n\f\n\nlast\n");
}

// Once the input has ended, no key wait stops the run: the pages that pass by are written
// together with the next page that someone may be waiting to see.
TEST(PlainSink, HoldsBackTheScreensThatNobodyWaitsForUntilOneIsToBeSeen) {
    test::TempDir folder;
    const std::filesystem::path path = folder.path() / "plain.txt";
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const auto written = [&] { return folder.read("plain.txt"); };
    {
        test::FdPipe in;
        in.closeWriting();
        test::FixedClock clock;
        PlainKeys keys(in.readFd(), false);
        PlainSink sink(::fileno(file));
        Console console(sink, keys, clock, nullptr);
        console.writeText("first");
        console.waitForKey();  // written: a key may come; it finds the input ended
        EXPECT_EQ(written(), "first\n");
        console.clearScreen();
        console.writeText("second");
        console.waitForKey();
        console.clearScreen();
        console.writeText("third");
        console.waitForKey();
        EXPECT_EQ(written(), "first\n") << "nobody waits for these";
        console.flush();
        EXPECT_EQ(written(), "first\n\f\nsecond\n\f\nthird\n");
        console.clearScreen();
        console.writeText("last");
        console.waitForKey();
        EXPECT_EQ(written(), "first\n\f\nsecond\n\f\nthird\n");
    }
    EXPECT_EQ(written(), "first\n\f\nsecond\n\f\nthird\n\f\nlast\n")
        << "a sink dropped with text held back writes it";
    std::fclose(file);
}

TEST(PlainKeys, AreBytesOfStandardInput) {
    PlainConsole p;
    ASSERT_TRUE(p.in.write("yN"));
    p.in.closeWriting();
    EXPECT_EQ(p.console.readKey(), "y");
    EXPECT_EQ(p.console.pollKey(), "N");
    EXPECT_EQ(p.console.readKey(), "");
    EXPECT_TRUE(p.console.inputExhausted());
}

TEST(PlainKeys, ATerminalOnStandardInputGivesNoKeys) {
    test::FixedClock clock;
    PlainKeys keys(0, true);
    PlainSink sink(1);
    Console console(sink, keys, clock, nullptr);
    EXPECT_TRUE(console.inputExhausted());
    EXPECT_EQ(console.readKey(), "");
}

}  // namespace
}  // namespace vqr
