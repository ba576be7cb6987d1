#pragma once

#include <array>
#include <mutex>
#include <string>

#include "terminal/console_cells_win32.h"
#include "terminal/console_startup_win32.h"
#include "terminal/mode_sequences.h"

namespace vqr {

// Everything an ending needs to give the console back on its own, fixed before it is armed. The
// hand-back sequences are by the screen shown (ShownScreen).
struct ConsoleHandover {
    ConsoleStartup startup;
    std::array<std::string, 3> handBack;
};

// While armed: Ctrl-C, Ctrl-Break, closing the console, logging off, shutting down and a crash
// (installEndingSignals) give the console back as `handover` found it, and then the process ends as
// it would have without (the ending actions of the program, then the conventional status, such as
// STATUS_CONTROL_C_EXIT).
void armConsoleEnding(const ConsoleHandover& handover);
void disarmConsoleEnding();

// Which screen the console shows, the size it had before the program changed it (null: the size
// is as found) and, drawn cell by cell, the window as the program found it, to show again (null
// or empty: none), for an ending. Noted while the writes are locked.
void noteConsoleState(ShownScreen shown, const ConsoleSize* sizeBefore,
                      const SavedWindow* startupWindow);

// Gives the console back as an ending does, once, whichever calls it first: the control handler
// or the program's ending actions. Every write to the console after it waits for ever.
void giveConsoleBackForEnding();

// Held around each write to the console, so that an ending never cuts one in half.
std::unique_lock<std::timed_mutex> lockConsoleWrites();

}  // namespace vqr
