#pragma once

namespace vqr {

// What the program does on its way out when a signal ends it: an async-signal-safe function
// (write, tcsetattr, unlink and the like only), run at most once.
using EndingAction = void (*)();

// From now on every signal whose default action ends the process (Ctrl-C, SIGTERM, SIGHUP,
// SIGQUIT, SIGPIPE, the crash signals, the timers', the users' and the real-time signals) runs
// the ending actions, once, and then ends the program by that same signal with its default
// action, so that whoever waits for it sees how it ended. A signal the program was started with
// ignored stays ignored, a crash signal excepted. SIGXFSZ is ignored, so that a write past the
// file size limit fails (EFBIG) as a full disk does. Installing again changes nothing.
void installEndingSignals();

// Adds `action` to the ending actions (four at most).
void addEndingAction(EndingAction action);
// Takes `action` away again.
void removeEndingAction(EndingAction action);

}  // namespace vqr
