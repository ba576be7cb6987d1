#pragma once

#include "console/console.h"
#include "intake/file_layer.h"
#include "recovery/process_runner.h"

namespace vqr {

class RecordSource;
struct RunContext;

// What a run needs from outside: the console, the file system and the command interpreter.
struct RunServices {
    Console& console;
    FileLayer& files;
    ProcessRunner& processes;
    // True when input and output are the terminal: the fatal path then waits for a key.
    bool interactive;
};

// Steps 9 to 11 of a run: the totals pass, each planet's cross-reference and table row, and the
// summary block. The work files come from `records`, the run's own channels in a run (a benchmark
// hands it work files held in memory).
void drawLeagueReport(RunContext& run, RecordSource& records, Console& console);

// Runs the program from its first step to its end, starting over whenever the error trap's
// retry is chosen. Returns the exit status, which is 0 on every path.
int startRun(RunServices& services);

}  // namespace vqr
