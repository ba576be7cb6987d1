/*
 * Runs TerminalSession with a WindowsConsole on the console the test itself runs in, and checks
 * what changes during a session and that the console is given back as it was found. The fixture
 * sets a known starting state and records it in `found`; the tests build a session on top and
 * compare modes, code page or window contents. Giving back is tested for a child process,
 * finish(), destruction and a crash. The console is shared with the other tests, so its state
 * carries over from one to the next.
 */
#include "terminal/console_device_win32.h"
#include "terminal/terminal_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ending_signals.h"
#include "console/console.h"
#include "support/scripted_backend.h"
#include "terminal/console_keys_win32.h"

namespace vqr {
namespace {

// The modes of this process's console, which the test runs in.
struct ConsoleModes {
    DWORD input = 0;
    DWORD output = 0;
    UINT codePage = 0;
    bool operator==(const ConsoleModes&) const = default;
};

// A mode that cannot be read stays 0.
ConsoleModes currentModes() {
    ConsoleModes modes;
    ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &modes.input);
    ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &modes.output);
    modes.codePage = ::GetConsoleOutputCP();
    return modes;
}

constexpr DWORD lineModes = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;

class WindowsConsoleSession : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(::GetConsoleMode(input, &found.input), 0);
        // Found as a command interpreter leaves it, in another code page than the program's.
        ASSERT_NE(::SetConsoleMode(input, found.input | lineModes | ENABLE_PROCESSED_INPUT), 0);
        ASSERT_NE(::SetConsoleOutputCP(437), 0);
        // Read again after the changes, so that `found` describes the console as the session will
        // meet it.
        found = currentModes();
    }
    void TearDown() override { ::SetConsoleOutputCP(found.codePage); }

    HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    ConsoleModes found;
};

TEST_F(WindowsConsoleSession, TakesTheKeyboardAndGivesItBackAsFound) {
    ConsoleKeys keys(input);
    TerminalSession sink(std::make_unique<WindowsConsole>(input, output, &keys, true, false), {});
    // Kept to compare with after the child process, when the session has to set the same modes
    // again.
    const ConsoleModes running = currentModes();
    EXPECT_EQ(running.codePage, static_cast<UINT>(CP_UTF8));
    EXPECT_EQ(running.input & lineModes, 0u);
    EXPECT_NE(running.input & ENABLE_PROCESSED_INPUT, 0u);  // Ctrl-C stays a control event
    EXPECT_NE(running.input & ENABLE_WINDOW_INPUT, 0u);

    test::FixedClock clock;
    Console console(sink, keys, clock, &sink);
    console.writeText("before the companion");
    console.beforeChildProcess();
    // Read between the two calls, where a child process would run: line input, echo and Ctrl-C
    // handling must be on and the code page 437 again.
    const ConsoleModes handedOver = currentModes();
    EXPECT_EQ(handedOver.input & (lineModes | ENABLE_PROCESSED_INPUT),
              lineModes | ENABLE_PROCESSED_INPUT);
    EXPECT_EQ(handedOver.codePage, found.codePage);
    EXPECT_EQ(handedOver.output, found.output);
    console.afterChildProcess();
    EXPECT_EQ(currentModes(), running);

    // The session object still exists here, so it is finish() and not the destructor that gives
    // the console back.
    console.finish();
    EXPECT_EQ(currentModes(), found);
}

TEST_F(WindowsConsoleSession, GivesTheConsoleBackWhenDestroyedWithoutFinishing) {
    {
        TerminalSession sink(std::make_unique<WindowsConsole>(input, output, nullptr, true, false),
                             {});
        // Shows that the session did change something; otherwise the comparison after the block
        // would prove nothing.
        EXPECT_NE(currentModes(), found);
    }
    EXPECT_EQ(currentModes(), found);
}

// Read at run time, so that the compiler makes no trap of the write through it.
int* volatile nowhere = nullptr;

// The exit with 98 is reached only if the write does not fault, and then the test fails, as it
// expects the code of an access violation. The sink's destructor is not reached either way, so the
// console must be given back on the path of the crash.
[[noreturn]] void crashWhileTheSessionRuns(HANDLE input, HANDLE output) {
    installEndingSignals();
    const TerminalSession sink(std::make_unique<WindowsConsole>(input, output, nullptr, true), {});
    *nowhere = 1;
    ::ExitProcess(98);
}

// The crash ends the death test's child, which shares this console.
TEST_F(WindowsConsoleSession, GivesTheConsoleBackWhenTheProgramCrashes) {
    // On Windows the child process runs this test from its start, SetUp included, until it comes
    // to the crashing call.
    EXPECT_EXIT(crashWhileTheSessionRuns(input, output),
                testing::ExitedWithCode(static_cast<int>(STATUS_ACCESS_VIOLATION)), "");
    EXPECT_EQ(currentModes(), found);
}

// Finding out whether the console takes escape sequences writes one; where the console stores
// its characters (Wine's), the cells it took show what they showed before.
TEST_F(WindowsConsoleSession, FindingOutAboutEscapeSequencesLeavesTheCellsAsTheyWere) {
    const COORD at{10, 2};
    DWORD count = 0;
    const std::wstring before = L"abcdef";
    ASSERT_NE(::WriteConsoleOutputCharacterW(output, before.data(),
                                             static_cast<DWORD>(before.size()), at, &count),
              0);
    // The cursor is put on the text because console output goes where the cursor is: a sequence
    // stored as characters would overwrite "abcdef".
    ASSERT_NE(::SetConsoleCursorPosition(output, at), 0);
    TerminalSession sink(std::make_unique<WindowsConsole>(input, output, nullptr, true, false), {});
    // Filled with another character, so that cells that were not read cannot pass for the expected
    // text.
    std::wstring after(before.size(), L'?');
    ASSERT_NE(::ReadConsoleOutputCharacterW(output, after.data(), static_cast<DWORD>(after.size()),
                                            at, &count),
              0);
    EXPECT_TRUE(after == before);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ASSERT_NE(::GetConsoleScreenBufferInfo(output, &info), 0);
    EXPECT_EQ(info.dwCursorPosition.X, at.X);
    EXPECT_EQ(info.dwCursorPosition.Y, at.Y);
    sink.finish();
}

// The window's characters, colours and cursor.
struct WindowContents {
    std::wstring characters;
    std::vector<WORD> attributes;
    COORD cursor{};
    WORD colors = 0;
};

// Reads the visible window only, not the whole screen buffer, row by row into one string and one
// list of attributes.
WindowContents windowContents(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ::GetConsoleScreenBufferInfo(output, &info);
    WindowContents contents;
    contents.cursor = info.dwCursorPosition;
    contents.colors = info.wAttributes;
    // Both edges belong to the window, hence the 1: columns 0 to 79 make a width of 80. The loop
    // below includes the bottom row for the same reason.
    const auto width = static_cast<DWORD>(info.srWindow.Right - info.srWindow.Left + 1);
    std::wstring row(width, L' ');
    std::vector<WORD> colors(width);
    for (SHORT y = info.srWindow.Top; y <= info.srWindow.Bottom; ++y) {
        DWORD count = 0;
        ::ReadConsoleOutputCharacterW(output, row.data(), width, {info.srWindow.Left, y}, &count);
        ::ReadConsoleOutputAttribute(output, colors.data(), width, {info.srWindow.Left, y}, &count);
        contents.characters += row;
        contents.attributes.insert(contents.attributes.end(), colors.begin(), colors.end());
    }
    return contents;
}

// As the shell's screen after a run on a terminal's alternate screen: the start-up clear, the
// run's text and what another program wrote in between are all gone at the end.
TEST_F(WindowsConsoleSession, TheWindowAsFoundComesBackAtTheEnd) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ASSERT_NE(::GetConsoleScreenBufferInfo(output, &info), 0);
    const std::wstring shell = L"C:\\LEAGUE> before the run";
    DWORD count = 0;
    const COORD line{info.srWindow.Left, static_cast<SHORT>(info.srWindow.Top + 1)};
    ASSERT_NE(::WriteConsoleOutputCharacterW(output, shell.data(), static_cast<DWORD>(shell.size()),
                                             line, &count),
              0);
    // Text, cell colours, cursor and current colour each get a value of their own, so that a part
    // not put back shows in the comparison.
    ASSERT_NE(::FillConsoleOutputAttribute(output, 0x1E, 10, line, &count), 0);
    ASSERT_NE(::SetConsoleCursorPosition(output, {static_cast<SHORT>(line.X + 26), line.Y}), 0);
    ASSERT_NE(::SetConsoleTextAttribute(output, 0x2F), 0);
    const WindowContents before = windowContents(output);
    {
        ConsoleKeys keys(input);
        TerminalSession sink(std::make_unique<WindowsConsole>(input, output, &keys, true, false),
                             {});
        test::FixedClock clock;
        Console console(sink, keys, clock, &sink);
        console.clearScreen();
        console.writeText("during the run");
        console.beforeChildProcess();
        // Written straight to the handle, past Console and the session, as another program's
        // output would be.
        const std::string companion = "the companion's line\r\n";
        DWORD written = 0;
        ::WriteFile(output, companion.data(), static_cast<DWORD>(companion.size()), &written,
                    nullptr);
        console.afterChildProcess();
        console.writeText("after the companion");
        console.finish();
    }
    // Read after the block, when the session has been finished and destroyed.
    const WindowContents after = windowContents(output);
    EXPECT_TRUE(after.characters == before.characters);
    EXPECT_EQ(after.attributes, before.attributes);
    EXPECT_EQ(after.cursor.X, before.cursor.X);
    EXPECT_EQ(after.cursor.Y, before.cursor.Y);
    EXPECT_EQ(after.colors, before.colors);
}

TEST_F(WindowsConsoleSession, ARefusedReportModeSaysWhy) {
    TerminalSession sink(std::make_unique<WindowsConsole>(input, output, nullptr, true, false), {});
    // A console that can take the size has no refusal to check, so the test is skipped there.
    if (sink.canShowReportMode()) {
        GTEST_SKIP() << "this console shows 80 x 50";
    }
    // The test's pseudo-terminal is smaller than the report and cannot be resized.
    EXPECT_NE(sink.reportModeRefusal().find(", the report needs 80 x 50"), std::string::npos)
        << sink.reportModeRefusal();
    sink.finish();
}

}  // namespace
}  // namespace vqr
