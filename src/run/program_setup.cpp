/*
 * Prepares a run and finishes its output file. setUpProgram parses the arguments, enters the
 * folders and creates the output, stopping at the first step that sets an exit status. After the
 * run, completeOutput puts the new file in place or leaves the old one as it was.
 */
#include "run/program_setup.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/error_line.h"
#include "intake/system_file_layer.h"
#include "run/change_folder.h"
#include "run/output_guard.h"

namespace vqr {

namespace {

// Answers --help, --version and a refused command line; nothing when the program is to run.
std::optional<int> answerWithoutRunning(const CommandLine& line) {
    switch (line.action) {
        case CommandAction::ShowHelp:
            std::fputs(helpText(), stdout);
            return 0;
        case CommandAction::ShowVersion:
            std::printf("vqrinfo %s\n", VQR_VERSION);
            return 0;
        case CommandAction::Refuse:
            writeErrorLine(stderr, line.error);
            std::fputs(usageText(), stderr);
            return 2;
        case CommandAction::Run:
            break;
    }
    return std::nullopt;
}

}  // namespace

ProgramSetup setUpProgram(const std::vector<std::string>& arguments) {
    ProgramSetup setup;
    setup.line = parseCommandLine(arguments);
    setup.exitStatus = answerWithoutRunning(setup.line);
    if (setup.exitStatus) {
        return setup;
    }
    // Done before the output is created, so that a relative --output path and the league file
    // check below both start from the league folder.
    for (const std::string& folder : setup.line.leagueFolders) {
        if (const std::string why = changeFolder(folder); !why.empty()) {
            writeErrorLine(stderr, "cannot use the league folder '" + folder + "': " + why);
            setup.exitStatus = 2;
            return setup;
        }
    }
    if (const std::optional<std::string>& path = setup.line.outputPath) {
        std::string why;
        setup.output = OutputFile::create(*path, why);
        if (!setup.output) {
            writeErrorLine(stderr, "cannot write " + why);
            setup.exitStatus = 2;
            return setup;
        }
        // The check compares files, not just names, so it needs the output object created above.
        if (const std::string clash = leagueFileIn(*setup.output, *systemFileLayer());
            !clash.empty()) {
            writeErrorLine(stderr, "cannot write " + setup.output->targetPath() + ": " + clash);
            // Dropped only after the message, which still asks it for its target path.
            setup.output.reset();
            setup.exitStatus = 2;
        }
    }
    return setup;
}

int completeOutput(ProgramSetup& setup, const ScreenSink& screen, int status,
                   bool failureDocument) {
    // A failed run leaves the target alone unless it wrote a failure document: status 1 with
    // failureDocument set goes on to replace the file, and still returns 1.
    if (!setup.output || (status != 0 && !failureDocument)) {
        return status;
    }
    // If the screen lost output, replace() is not called at all, so a partial report cannot take
    // the target's place.
    const std::string why =
        screen.outputLost() ? "part of the report was refused" : setup.output->replace();
    if (why.empty()) {
        return status;
    }
    writeErrorLine(stderr, setup.output->targetPath() + " is left as it was: " + why);
    return 1;
}

}  // namespace vqr
