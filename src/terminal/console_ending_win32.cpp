#include "terminal/console_ending_win32.h"

#include <atomic>
#include <chrono>

#include "common/ending_events_win32.h"
#include "common/ending_signals.h"

namespace vqr {

namespace {

ConsoleHandover handover;
std::atomic<bool> armed{false};
std::atomic<bool> givenBack{false};
// Noted and read while the writes are locked.
ShownScreen shownScreen = ShownScreen::Main;
bool resized = false;
ConsoleSize sizeBefore;
const SavedWindow* startupWindow = nullptr;
std::timed_mutex writes;

// How long an ending waits for a write in progress; a console whose output is paused (a
// selection being made) would hold it for ever.
constexpr std::chrono::milliseconds longestWriteWait{500};

// Returns FALSE, so that the handlers installed before it (the program's ending actions, then
// the system's default, which ends the process) still run: it runs first, being the last one.
BOOL WINAPI onControlEvent(DWORD event) {
    if (isEndingEvent(event)) {
        giveConsoleBackForEnding();
    }
    return FALSE;
}

}  // namespace

void armConsoleEnding(const ConsoleHandover& given) {
    handover = given;
    givenBack = false;
    armed = true;
    ::SetConsoleCtrlHandler(onControlEvent, TRUE);
    // A crash comes to no control handler, only to the ending actions.
    addEndingAction(giveConsoleBackForEnding);
}

void disarmConsoleEnding() {
    removeEndingAction(giveConsoleBackForEnding);
    ::SetConsoleCtrlHandler(onControlEvent, FALSE);
    armed = false;
}

void noteConsoleState(ShownScreen shown, const ConsoleSize* before, const SavedWindow* window) {
    shownScreen = shown;
    startupWindow = window;
    resized = before != nullptr;
    if (before != nullptr) {
        sizeBefore = *before;
    }
}

void giveConsoleBackForEnding() {
    if (!armed || givenBack.exchange(true)) {
        return;
    }
    // Kept locked: the process is ending, and nothing may be drawn over the console given back.
    [[maybe_unused]] const bool locked = writes.try_lock_for(longestWriteWait);
    const auto slot = static_cast<std::size_t>(shownScreen);
    giveConsoleBack(handover.startup, handover.handBack[slot], resized ? &sizeBefore : nullptr,
                    startupWindow);
}

std::unique_lock<std::timed_mutex> lockConsoleWrites() {
    return std::unique_lock<std::timed_mutex>(writes);
}

}  // namespace vqr
