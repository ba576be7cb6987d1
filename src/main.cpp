/*
 * Takes the program from its first system call to its exit status: descriptors, setup, signal
 * handling, the run itself, then the report of how it ended. Setup may already settle the exit
 * status, and then no run starts. A chosen report format selects the devices that serve the run;
 * without one the console devices are chosen instead.
 */
#include <cstdio>
#include <cstdlib>

#include "bulletin/format_devices.h"
#include "common/ending_signals_posix.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/console_devices.h"
#include "console/standard_descriptors_posix.h"
#include "intake/created_work_files_posix.h"
#include "intake/file_layer_posix.h"
#include "recovery/process_runner_posix.h"
#include "run/exit_report.h"
#include "run/program_setup.h"
#include "run/run_driver.h"

int main(int argc, char** argv) {
    // POSIX gives a newly opened file the lowest free descriptor, so with 0, 1 or 2 closed, a
    // later file could receive what is written to standard output or error.
    if (!vqr::openClosedStandardDescriptors()) {
        std::fprintf(stderr, "vqrinfo: /dev/null cannot be opened\n");
        return 1;
    }
    vqr::ProgramSetup setup = vqr::setUpProgram(argc, argv);
    if (setup.exitStatus) {
        return vqr::checkedOutput(stdout, stderr, *setup.exitStatus);
    }
    // Before the first work file, so that a signal that ends the program removes what it made.
    vqr::installEndingSignals();
    vqr::addEndingAction(vqr::removeCreatedWorkFiles);
    vqr::SystemClock clock;
    const std::optional<vqr::ReportFormat> format = setup.line.format;
    const vqr::ConsoleDevices devices = format
                                            ? vqr::formatDevices(*format, setup.output.get(), clock)
                                            : vqr::chooseConsoleDevices();
    vqr::Console console(*devices.screen, *devices.keys, clock);
    vqr::PosixFileLayer files;
    // getenv gives null when COMSPEC is unset, which the runner takes as the choice of /bin/sh.
    vqr::PosixProcessRunner processes(std::getenv("COMSPEC"));
    vqr::RunServices services{console, files, processes, devices.interactive};
    const vqr::RunEnding ending = vqr::startRun(services);
    console.finish();
    // Said after the end, so that it stays below whatever the shell's screen shows.
    const int status = vqr::reportEnding(ending, devices.screen->outputFailure(), stderr);
    return vqr::completeOutput(setup, *devices.screen, status);
}
