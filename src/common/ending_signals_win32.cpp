#include "common/ending_signals.h"

#include <windows.h>

#include <atomic>

#include "common/ending_actions.h"
#include "common/ending_child_win32.h"
#include "common/ending_events_win32.h"
#include "common/ending_held_win32.h"

namespace vqr {

namespace {

bool installed = false;

std::atomic<HANDLE> childProcess{nullptr};
// Short against the five seconds the system gives a console program after its window is closed.
constexpr DWORD childWaitMs = 2000;

// Taken shared by the program's own steps that the actions undo, and for good by the first
// event: a second event (Ctrl-C pressed twice) waits on it until the first has ended the
// program, so the actions run once and are never cut short.
SRWLOCK endingLock = SRWLOCK_INIT;

BOOL WINAPI onConsoleEvent(DWORD event) {
    if (!isEndingEvent(event)) {
        return FALSE;
    }
    ::AcquireSRWLockExclusive(&endingLock);
    // Forgotten only under the lock, so the handle stays open while it is waited for.
    if (const HANDLE child = childProcess.load()) {
        ::WaitForSingleObject(child, childWaitMs);
    }
    runEndingActions();
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        ::ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
    }
    // The next handler, in the end the system's own, ends the program as for every console
    // program; the lock stays taken until then.
    return FALSE;
}

}  // namespace

EndingHeld::EndingHeld() {
    ::AcquireSRWLockShared(&endingLock);
}

EndingHeld::~EndingHeld() {
    ::ReleaseSRWLockShared(&endingLock);
}

void noteChildProcess(HANDLE process) {
    childProcess.store(process);
}

void forgetChildProcess() {
    const EndingHeld held;
    childProcess.store(nullptr);
}

void installEndingSignals() {
    if (installed) {
        return;
    }
    installed = true;
    ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

}  // namespace vqr
