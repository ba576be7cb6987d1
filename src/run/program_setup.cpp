#include "run/program_setup.h"

#include <cstdio>
#include <string>
#include <vector>

#include "run/change_folder.h"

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
            std::fprintf(stderr, "vqrinfo: %s\n%s", line.error.c_str(), usageText());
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
    for (const std::string& folder : setup.line.leagueFolders) {
        if (const std::string why = changeFolder(folder); !why.empty()) {
            std::fprintf(stderr, "vqrinfo: cannot use the league folder '%s': %s\n", folder.c_str(),
                         why.c_str());
            setup.exitStatus = 2;
            return setup;
        }
    }
    if (const std::optional<std::string>& path = setup.line.outputPath) {
        std::string why;
        setup.output = OutputFile::create(*path, why);
        if (!setup.output) {
            std::fprintf(stderr, "vqrinfo: cannot write %s: %s\n", (*path + ".tmp").c_str(),
                         why.c_str());
            setup.exitStatus = 2;
        }
    }
    return setup;
}

int completeOutput(ProgramSetup& setup, const ScreenSink& screen, int status,
                   bool failureDocument) {
    if (!setup.output || (status != 0 && !failureDocument)) {
        return status;
    }
    const std::string why =
        screen.outputLost() ? "part of the report was refused" : setup.output->replace();
    if (why.empty()) {
        return status;
    }
    std::fprintf(stderr, "vqrinfo: %s is left as it was: %s\n", setup.line.outputPath->c_str(),
                 why.c_str());
    return 1;
}

}  // namespace vqr
