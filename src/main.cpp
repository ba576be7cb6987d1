#include <cstdio>
#include <cstdlib>

#include "bulletin/format_devices.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/console_devices.h"
#include "intake/file_layer_posix.h"
#include "recovery/process_runner_posix.h"
#include "run/program_setup.h"
#include "run/run_driver.h"

int main(int argc, char** argv) {
    vqr::ProgramSetup setup = vqr::setUpProgram(argc, argv);
    if (setup.exitStatus) {
        return *setup.exitStatus;
    }
    vqr::SystemClock clock;
    const std::optional<vqr::ReportFormat> format = setup.line.format;
    const vqr::ConsoleDevices devices = format
                                            ? vqr::formatDevices(*format, setup.output.get(), clock)
                                            : vqr::chooseConsoleDevices();
    vqr::Console console(*devices.screen, *devices.keys, clock);
    vqr::PosixFileLayer files;
    vqr::PosixProcessRunner processes(std::getenv("COMSPEC"));
    vqr::RunServices services{console, files, processes, devices.interactive};
    const int status = vqr::startRun(services);
    console.finish();
    // Said after the end, so that it stays below whatever the shell's screen shows.
    if (const std::string note = devices.screen->closingNote(); !note.empty()) {
        std::fprintf(stderr, "%s\n", note.c_str());
    }
    return vqr::completeOutput(setup, *devices.screen, status);
}
