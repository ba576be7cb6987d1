#pragma once

#include <string>
#include <vector>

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

// The exit statuses of a program that ran: after the report, and after a failure.
inline constexpr int exitAfterReport = 0;
inline constexpr int exitAfterFailure = 1;

// How the program's runs ended.
struct RunEnding {
    // exitAfterReport when the last run showed its report, exitAfterFailure when it ended after a
    // failure (the error trap's end, or a fatal failure).
    int status = exitAfterReport;
    // After a failure: what went wrong, one line per failure met, those of the runs that the
    // error trap started over included, in order. Empty after the report.
    std::vector<std::string> causes;
};

// Runs the program from its first step to its end, starting over whenever the error trap's
// retry is chosen.
RunEnding startRun(RunServices& services);

}  // namespace vqr
