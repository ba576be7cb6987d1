#include "common/ending_signals.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "common/ending_child_win32.h"
#include "common/ending_held_win32.h"

namespace vqr {
namespace {

// Each case runs in a death test's child, where nothing was installed before. The actions say
// that they ran on the child's standard error, which the test reads; the child gets a console
// of its own, as the events come only to a program on a console.
HANDLE told = INVALID_HANDLE_VALUE;

void say(const char* text) {
    DWORD written = 0;
    ::WriteFile(told, text, static_cast<DWORD>(::lstrlenA(text)), &written, nullptr);
}
void sayA() {
    say("A");
}
void sayB() {
    say("B");
}

void onAConsoleOfItsOwn() {
    told = ::GetStdHandle(STD_ERROR_HANDLE);
    ::FreeConsole();
    ::AllocConsole();
}

// Presses Ctrl-C and waits for the program to end by it; exits with 99 if it does not. (Wine
// generates no Ctrl-Break, which takes the same way through the handler.)
[[noreturn]] void pressCtrlC() {
    ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    ::Sleep(2000);
    say("not ended");
    ::ExitProcess(99);
}

[[noreturn]] void pressWith(EndingAction first, EndingAction second) {
    onAConsoleOfItsOwn();
    installEndingSignals();
    addEndingAction(first);
    addEndingAction(second);
    pressCtrlC();
}

constexpr int controlCExit = static_cast<int>(STATUS_CONTROL_C_EXIT);

TEST(EndingSignals, RunTheActionsOnceInOrderAndEndWithTheControlCStatus) {
    EXPECT_EXIT(pressWith(sayA, sayB), testing::ExitedWithCode(controlCExit), "^AB$");
}

[[noreturn]] void pressAfterTakingAway() {
    onAConsoleOfItsOwn();
    installEndingSignals();
    addEndingAction(sayA);
    addEndingAction(sayB);
    removeEndingAction(sayA);
    pressCtrlC();
}

TEST(EndingSignals, AnActionTakenAwayDoesNotRun) {
    EXPECT_EXIT(pressAfterTakingAway(), testing::ExitedWithCode(controlCExit), "^B$");
}

// The program's thread says "held" and "dropped" around a hold during which Ctrl-C comes.
[[noreturn]] void pressWhileHeld() {
    onAConsoleOfItsOwn();
    installEndingSignals();
    addEndingAction(sayA);
    {
        const EndingHeld held;
        say("held ");
        ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
        ::Sleep(300);
        say("dropped ");
    }
    pressCtrlC();
}

TEST(EndingSignals, WaitForAHoldToBeDropped) {
    EXPECT_EXIT(pressWhileHeld(), testing::ExitedWithCode(controlCExit), "^held dropped A$");
}

// A child that the program waits for (a thread here stands for the companion's process: both are
// handles that are signalled when they end) ends a moment after Ctrl-C: the actions wait for it.
DWORD WINAPI endAfterAMoment(void*) {
    ::Sleep(500);
    say("child ended ");
    return 0;
}

[[noreturn]] void pressWhileAChildRuns() {
    onAConsoleOfItsOwn();
    installEndingSignals();
    addEndingAction(sayA);
    const HANDLE child = ::CreateThread(nullptr, 0, endAfterAMoment, nullptr, 0, nullptr);
    noteChildProcess(child);
    pressCtrlC();
}

TEST(EndingSignals, WaitForTheChildBeforeTheActions) {
    EXPECT_EXIT(pressWhileAChildRuns(), testing::ExitedWithCode(controlCExit), "^child ended A$");
}

// A child that does not end is waited for a moment only.
[[noreturn]] void pressWhileAChildHangs() {
    onAConsoleOfItsOwn();
    installEndingSignals();
    addEndingAction(sayA);
    noteChildProcess(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    ::Sleep(6000);
    say("not ended");
    ::ExitProcess(99);
}

TEST(EndingSignals, WaitForAChildThatDoesNotEndAMomentOnly) {
    EXPECT_EXIT(pressWhileAChildHangs(), testing::ExitedWithCode(controlCExit), "^A$");
}

// Started with Ctrl-C ignored, as a program started in the background is.
[[noreturn]] void pressWhenStartedIgnoringCtrlC() {
    onAConsoleOfItsOwn();
    ::SetConsoleCtrlHandler(nullptr, TRUE);
    installEndingSignals();
    addEndingAction(sayA);
    ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    ::Sleep(300);
    say("still running");
    ::ExitProcess(0);
}

TEST(EndingSignals, LeaveCtrlCIgnoredThatTheProgramWasStartedWithIgnored) {
    EXPECT_EXIT(pressWhenStartedIgnoringCtrlC(), testing::ExitedWithCode(0), "^still running$");
}

}  // namespace
}  // namespace vqr
