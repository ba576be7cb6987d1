#include "common/ending_signals.h"

#include <windows.h>

#include <atomic>

#include "common/ending_actions.h"
#include "common/ending_child_win32.h"
#include "common/ending_events_win32.h"
#include "common/ending_held.h"

namespace vqr {

namespace {

bool installed = false;

std::atomic<HANDLE> childProcess{nullptr};
// Short against the five seconds the system gives a console program after its window is closed.
constexpr DWORD childWaitMs = 2000;

// Taken shared by the program's own steps that the actions undo, and for good by the first
// event or crash: a second event (Ctrl-C pressed twice) waits on it until the first has ended the
// program, so the actions run once and are never cut short.
SRWLOCK endingLock = SRWLOCK_INIT;

// The thread that runs the ending actions, once they have begun, and the thread within a hold:
// a fault on either must not wait for the lock, which that very thread keeps from it.
std::atomic<DWORD> endingThread{0};
std::atomic<DWORD> heldBy{0};
static_assert(std::atomic<DWORD>::is_always_lock_free, "read by the crash handler");

// Kept back on the program's thread for the handling of a stack overflow, as the stack that
// overflowed has no room left for the crash handler; far more than the actions need.
constexpr ULONG crashStackRoom = 64 * 1024;

BOOL WINAPI onConsoleEvent(DWORD event) {
    if (!isEndingEvent(event)) {
        return FALSE;
    }
    ::AcquireSRWLockExclusive(&endingLock);
    endingThread.store(::GetCurrentThreadId());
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

// A fault that nothing handles (an access violation, a stack overflow and the like): the
// actions run once, under the lock as for a console event, and the program ends with the
// fault's own code, as it would have without them.
LONG WINAPI onCrash(EXCEPTION_POINTERS* crash) {
    const DWORD self = ::GetCurrentThreadId();
    // A fault within the actions themselves does not run them again.
    if (endingThread.load() != self) {
        // Within a hold this thread has the lock shared, which keeps every other ending off
        // already, and would wait for ever to take it for good.
        if (heldBy.load() != self) {
            ::AcquireSRWLockExclusive(&endingLock);
        }
        endingThread.store(self);
        runEndingActions();
    }
    // Not ExitProcess: nothing of the program's own (static destructors, buffers) runs after a
    // fault.
    ::TerminateProcess(::GetCurrentProcess(), crash->ExceptionRecord->ExceptionCode);
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

EndingHeld::EndingHeld() {
    ::AcquireSRWLockShared(&endingLock);
    heldBy.store(::GetCurrentThreadId());
}

EndingHeld::~EndingHeld() {
    heldBy.store(0);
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
    ULONG room = crashStackRoom;
    ::SetThreadStackGuarantee(&room);
    ::SetUnhandledExceptionFilter(onCrash);
}

}  // namespace vqr
