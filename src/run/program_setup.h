#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bulletin/output_file.h"
#include "console/screen_sink.h"
#include "run/command_line.h"

namespace vqr {

// What the command line sets up before a run: the league folder entered, the output file
// created.
struct ProgramSetup {
    CommandLine line;
    std::unique_ptr<OutputFile> output;  // null: the report goes to standard output
    // Set when the program ends without a run: after --help or --version (0), or after a refused
    // command line, a folder it cannot enter or an output file it cannot create (2, the cause
    // written to standard error).
    std::optional<int> exitStatus;
};

// Sets up a run from the program's `arguments` (after its own name).
ProgramSetup setUpProgram(const std::vector<std::string>& arguments);

// Once the run has ended with `status`: makes the output file the report, if the run wrote one
// whole, or the document of its failures, when it wrote one (`failureDocument`). Returns the exit
// status, 1 when the file could not be replaced (said on standard error).
int completeOutput(ProgramSetup& setup, const ScreenSink& screen, int status,
                   bool failureDocument = false);

}  // namespace vqr
