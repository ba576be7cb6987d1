#pragma once

#include "console/console.h"
#include "intake/file_layer.h"
#include "recovery/process_runner.h"

namespace vqr {

// What a run needs from outside: the console, the file system and the command interpreter.
struct RunServices {
    Console& console;
    FileLayer& files;
    ProcessRunner& processes;
    // True when input and output are the terminal: the fatal path then waits for a key.
    bool interactive;
};

// Runs the program from its first step to its end, starting over whenever the error trap's
// retry is chosen. Returns the exit status, which is 0 on every path.
int startRun(RunServices& services);

}  // namespace vqr
