#pragma once

#include "console/console.h"

namespace vqr {

// What a run needs from outside: the console (terminal, or plain text).
struct RunServices {
    Console& console;
};

// Runs the program from its first step to its end, restarting when the error trap asks for it.
// Returns the exit status.
int startRun(RunServices& services);

}  // namespace vqr
