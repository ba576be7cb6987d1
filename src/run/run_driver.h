#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "intake/file_layer.h"
#include "recovery/process_runner.h"
#include "report/report_figures.h"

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
    // Hears the figures of each report drawn, when they are written out as data.
    ReportFigures* figures = nullptr;
};

// The report's body: the totals pass, each planet's cross-reference and table row, and the
// summary block. The work files come from `records`, the run's own channels in a run (a benchmark
// hands it work files held in memory). `figures`, when not null, hears each row and the summary.
void drawLeagueReport(RunContext& run, RecordSource& records, Console& console,
                      ReportFigures* figures = nullptr);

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
    // The error number of each of `causes`, in the same order.
    std::vector<int> failureNumbers;
    // For each of `causes`: how the companion that the error trap ran for it failed, said after
    // it; empty when the companion ran well or was not run.
    std::vector<std::string> companionFailures;
};

// Runs the program from its first step to its end, starting over whenever the error trap's
// retry is chosen.
RunEnding startRun(RunServices& services);

}  // namespace vqr
