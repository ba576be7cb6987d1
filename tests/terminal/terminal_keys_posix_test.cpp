/*
 * Checks how TerminalKeys splits a descriptor's bytes into keys, holds back a sequence that is
 * still incomplete, and drops keys on request. A pseudo-terminal serves as the keyboard where raw
 * mode or timing matters, a pipe where the input has to end or flood. RawKeys keeps the terminal
 * in raw mode for as long as it lives, so it is declared after its PtyTerminal and destroyed
 * before it.
 */
#include "terminal/terminal_keys_posix.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "support/pty_terminal_posix.h"
#include "terminal/keyboard_mode_posix.h"

namespace vqr {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::PtyTerminal;

// Keys from a pseudo-terminal's keyboard in raw mode.
struct RawKeys {
    explicit RawKeys(const PtyTerminal& pty) : mode(pty.slave), keys(pty.slave) { mode.useRaw(); }
    ~RawKeys() { mode.useOriginal(); }
    KeyboardMode mode;
    TerminalKeys keys;
};

TEST(TerminalKeys, KeepsKeysTypedBeforeRawModeBegan) {
    PtyTerminal pty;
    // The bytes arrive before the switch to raw mode, so a switch that threw away pending input
    // would lose both keys.
    pty.type("k\x1b[B");
    RawKeys raw(pty);
    EXPECT_EQ(raw.keys.pollKey(), "k");
    EXPECT_EQ(raw.keys.pollKey(), extendedKey(80));
}

TEST(TerminalKeys, PollingNeverWaitsAndALoneEscIsDecidedAfterAShortSilence) {
    PtyTerminal pty;
    RawKeys raw(pty);
    const auto start = Clock::now();
    EXPECT_EQ(raw.keys.pollKey(), "");
    pty.type("\x1b");
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(raw.keys.pollKey(), "") << "the rest of a sequence may still come";
    // Of these 40 ms the sleep takes 10, so neither poll can have blocked for long.
    EXPECT_LT(Clock::now() - start, 40ms);
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(raw.keys.pollKey(), "\x1b");
}

TEST(TerminalKeys, AKeyWaitJoinsASequenceThatComesInPieces) {
    PtyTerminal pty;
    RawKeys raw(pty);
    pty.type("\x1b[");
    std::thread rest([&] {
        std::this_thread::sleep_for(20ms);
        pty.type("6~");
    });
    EXPECT_EQ(raw.keys.waitKey(), extendedKey(81));
    rest.join();
    pty.type("\x1b");
    const auto start = Clock::now();
    EXPECT_EQ(raw.keys.waitKey(), "\x1b");
    EXPECT_GE(Clock::now() - start, 40ms);
    EXPECT_LT(Clock::now() - start, 1s);
}

TEST(TerminalKeys, KeysFromAFileEndWithTheFile) {
    std::array<int, 2> file{};
    ASSERT_EQ(::pipe(file.data()), 0);
    // Three bytes, without the literal's terminating zero. They stay readable after the write end
    // closes, and only then do reads report the end.
    ASSERT_EQ(::write(file[1], "ab\x1b", 3), 3);
    ::close(file[1]);
    TerminalKeys keys(file[0]);
    EXPECT_EQ(keys.pollKey(), "a");
    EXPECT_EQ(keys.pollKey(), "b");
    EXPECT_FALSE(keys.inputExhausted()) << "the file has ended, but a key is still to come";
    EXPECT_EQ(keys.waitKey(), "\x1b") << "the end decides a held ESC at once";
    EXPECT_TRUE(keys.inputExhausted());
    EXPECT_EQ(keys.waitKey(), "");
    ::close(file[0]);
}

TEST(TerminalKeys, ACursorReportAmongKeysIsTakenAndTheKeysStayQueued) {
    PtyTerminal pty;
    RawKeys raw(pty);
    pty.type("z\x1b[70;90Rq");
    // The row comes first in a report, so 70;90 is row 70, column 90. The keys around it must come
    // out later in their own order.
    EXPECT_EQ(raw.keys.awaitCursorReport(1s), (CursorReport{70, 90}));
    EXPECT_EQ(raw.keys.pollKey(), "z");
    EXPECT_EQ(raw.keys.pollKey(), "q");
    const auto start = Clock::now();
    EXPECT_EQ(raw.keys.awaitCursorReport(50ms), std::nullopt) << "no answer: gives up";
    EXPECT_LT(Clock::now() - start, 1s);
}

TEST(TerminalKeys, DiscardingDropsTheKeysTypedAheadAndTheOnesAlreadyRead) {
    PtyTerminal pty;
    RawKeys raw(pty);
    pty.type("ab\x1b[Acd");
    EXPECT_EQ(raw.keys.pollKey(), "a") << "the rest is read and decoded already";
    pty.type("ef");
    // Two stores have to be emptied: the keys already decoded from the first read, and "ef", which
    // still waits in the terminal.
    raw.keys.discardPendingKeys();
    EXPECT_EQ(raw.keys.pollKey(), "");
    pty.type("z");
    EXPECT_EQ(raw.keys.waitKey(), "z");
}

// Keys that keep coming faster than they are taken (a paste, a key held down, a program
// writing to the keyboard) must not hold a discard up until they stop.
TEST(TerminalKeys, DiscardingEndsSoonWhileAFloodOfKeysGoesOn) {
    std::array<int, 2> flood{};
    ASSERT_EQ(::pipe(flood.data()), 0);
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        const std::string keys(4096, 'x');
        // Unless stopped, the flood lasts 5 s. A discard that waited for silence would take about
        // that long and miss the 500 ms limit below.
        const auto end = Clock::now() + 5s;
        while (!stop && Clock::now() < end) {
            if (::write(flood[1], keys.data(), keys.size()) < 0) {
                break;
            }
        }
        ::close(flood[1]);
    });
    TerminalKeys keys(flood[0]);
    EXPECT_EQ(keys.waitKey(), "x");
    const auto start = Clock::now();
    keys.discardPendingKeys();
    const auto took = Clock::now() - start;
    stop = true;
    // Read to the end, so that the writer is never left blocked on a full pipe.
    std::array<char, 4096> rest{};
    while (::read(flood[0], rest.data(), rest.size()) > 0) {
    }
    writer.join();
    ::close(flood[0]);
    EXPECT_LT(took, 500ms);
}

}  // namespace
}  // namespace vqr
