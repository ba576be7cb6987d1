#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/ending_signals_posix.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/console_devices.h"
#include "console/standard_descriptors_posix.h"
#include "intake/created_work_files_posix.h"
#include "intake/file_layer_posix.h"
#include "recovery/process_runner_posix.h"
#include "run/exit_report.h"
#include "run/run_driver.h"

namespace {

constexpr const char* helpText =
    "Usage: vqrinfo\n"
    "Shows the statistics report of the league whose VANTALLY.DAT is in the current directory.\n"
    "The full-screen report needs a terminal of at least 80 columns and 50 rows; where standard\n"
    "output is no terminal the report is written as plain text, page by page.\n"
    "Options:\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n";

}  // namespace

int main(int argc, char** argv) {
    if (!vqr::openClosedStandardDescriptors()) {
        std::fprintf(stderr, "vqrinfo: /dev/null cannot be opened\n");
        return 1;
    }
    if (argc > 1) {
        if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
            std::fputs(helpText, stdout);
            return vqr::checkedOutput(stdout, stderr, 0);
        }
        if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
            std::printf("vqrinfo %s\n", VQR_VERSION);
            return vqr::checkedOutput(stdout, stderr, 0);
        }
        std::fprintf(stderr, "usage: vqrinfo [--help | --version]\n");
        return 2;
    }
    // Before the first work file, so that a signal that ends the program removes what it made.
    vqr::installEndingSignals();
    vqr::addEndingAction(vqr::removeCreatedWorkFiles);
    const vqr::ConsoleDevices devices = vqr::chooseConsoleDevices();
    vqr::SystemClock clock;
    vqr::Console console(*devices.screen, *devices.keys, clock);
    vqr::PosixFileLayer files;
    vqr::PosixProcessRunner processes(std::getenv("COMSPEC"));
    vqr::RunServices services{console, files, processes, devices.interactive};
    const vqr::RunEnding ending = vqr::startRun(services);
    console.finish();
    // Said after the end, so that it stays below whatever the shell's screen shows.
    return vqr::reportEnding(ending, devices.screen->outputFailure(), stderr);
}
