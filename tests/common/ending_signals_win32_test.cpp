#include "common/ending_signals.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/ending_child_win32.h"
#include "common/ending_held.h"
#include "support/platform_skips.h"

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

// The crashes: a work file of the test's own stands for the program's, made again by the death
// test's child (which runs the test from its start), removed by an ending action there and looked
// for here once the child has ended.
std::wstring workFile;

void removeWorkFile() {
    ::DeleteFileW(workFile.c_str());
}

std::filesystem::path makeWorkFile(const char* name) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (std::string("vqr-crash-") + name + ".tmp");
    const HANDLE made = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ::CloseHandle(made);
    workFile = path.wstring();
    return path;
}

// Read at run time, so that the compiler can neither see the null pointer nor the recursion's
// end, and makes neither a trap nor a loop of them.
int* volatile nowhere = nullptr;
volatile int deepest = -1;

[[gnu::noinline]] int goDeeper(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth == deepest) {
        return 0;
    }
    // Used after the call, so that each call keeps a frame of its own.
    return goDeeper(depth + 1) + frame[0];
}

void overflowTheStack() {
    static_cast<void>(goDeeper(0));
}

void writeThroughNull() {
    *nowhere = 1;
}

// Ends the child with 99 when the crash handler does not end it within seconds (waiting for a
// lock that is never let go, say).
DWORD WINAPI endWhenStuck(void*) {
    ::Sleep(5000);
    say("stuck");
    ::ExitProcess(99);
}

[[noreturn]] void crashWith(void (*crash)()) {
    told = ::GetStdHandle(STD_ERROR_HANDLE);
    installEndingSignals();
    addEndingAction(sayA);
    addEndingAction(removeWorkFile);
    ::CreateThread(nullptr, 0, endWhenStuck, nullptr, 0, nullptr);
    crash();
    say("not ended");
    ::ExitProcess(98);
}

void writeThroughNullWhileHeld() {
    const EndingHeld held;
    writeThroughNull();
}

constexpr int accessViolation = static_cast<int>(STATUS_ACCESS_VIOLATION);
constexpr int stackOverflow = static_cast<int>(STATUS_STACK_OVERFLOW);

TEST(EndingSignals, RunTheActionsOnceOnAnAccessViolationAndEndWithItsCode) {
    const std::filesystem::path file = makeWorkFile("null");
    EXPECT_EXIT(crashWith(writeThroughNull), testing::ExitedWithCode(accessViolation), "^A$");
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The handler runs on the room kept back on the stack that overflowed.
TEST(EndingSignals, RunTheActionsOnceOnAStackOverflowAndEndWithItsCode) {
    if (test::programRunsUnder(test::Emulator::Wine)) {
        GTEST_SKIP() << "Wine raises a stack overflow with two pages of stack left, whatever "
                        "SetThreadStackGuarantee keeps back, and ends the program with status 1 "
                        "when the overflow's dispatch runs past them, before any handler";
    }
    const std::filesystem::path file = makeWorkFile("overflow");
    EXPECT_EXIT(crashWith(overflowTheStack), testing::ExitedWithCode(stackOverflow), "^A$");
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The hold has the ending's lock shared: the handler must not wait to take it for good.
TEST(EndingSignals, RunTheActionsOnAFaultWithinAHold) {
    const std::filesystem::path file = makeWorkFile("held");
    EXPECT_EXIT(crashWith(writeThroughNullWhileHeld), testing::ExitedWithCode(accessViolation),
                "^A$");
    EXPECT_FALSE(std::filesystem::exists(file));
}

// An action that faults while Ctrl-C's actions run: they are not run again (nor is the lock
// waited for, which that thread has), and the fault's code is the status.
void sayAAndFault() {
    say("A");
    writeThroughNull();
}

[[noreturn]] void pressWithAFaultingAction() {
    onAConsoleOfItsOwn();
    installEndingSignals();
    addEndingAction(sayAAndFault);
    addEndingAction(sayB);
    pressCtrlC();
}

TEST(EndingSignals, RunTheActionsNoMoreWhenOneFaults) {
    EXPECT_EXIT(pressWithAFaultingAction(), testing::ExitedWithCode(accessViolation), "^A$");
}

}  // namespace
}  // namespace vqr
