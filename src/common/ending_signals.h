#pragma once

#include <cstddef>

namespace vqr {

// What the program does on its way out when it is ended from outside (a signal, Ctrl-C, the
// console window closed): a function that is safe at such a moment (on POSIX async-signal-safe:
// write, tcsetattr, unlink and the like only), run at most once.
using EndingAction = void (*)();

// From now on whatever ends the program from outside runs the ending actions, once, and then
// ends the program as it would have ended without them, so that whoever waits for it sees how it
// ended.
//
// On POSIX that is every signal whose default action ends the process (Ctrl-C, SIGTERM, SIGHUP,
// SIGQUIT, SIGPIPE, the crash signals, the timers', the users' and the real-time signals), and
// the program ends by that same signal with its default action. A signal the program was started
// with ignored stays ignored, a crash signal excepted. SIGXFSZ is ignored, so that a write past
// the file size limit fails (EFBIG) as a full disk does.
//
// On Windows it is the console's Ctrl-C, Ctrl-Break, close, logoff and shutdown events; the
// actions run on the thread the system starts for the event, while the program's own thread
// goes on, and the program then ends with the status STATUS_CONTROL_C_EXIT after Ctrl-C and
// Ctrl-Break, and as the system ends it for the other events. Ctrl-C that the program was
// started with ignored stays ignored. A fault that nothing handles (an access violation, a stack
// overflow of the installing thread, for which room is kept back on its stack) runs them too,
// and the program then ends with the fault's code as its status (such as
// STATUS_ACCESS_VIOLATION, STATUS_STACK_OVERFLOW).
//
// Installing again changes nothing.
void installEndingSignals();

// The ending actions there is room for: kept in fixed room, so that an ending reads them without
// taking a lock. The program adds two (the work files' removal and the terminal's hand-back).
inline constexpr std::size_t endingActionRoom = 4;

// Adds `action` to the ending actions; std::length_error when they fill the room already, so that
// no action is dropped unseen.
void addEndingAction(EndingAction action);
// Takes `action` away again.
void removeEndingAction(EndingAction action);

}  // namespace vqr
