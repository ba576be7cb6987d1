#include <cstdio>
#include <memory>
#include <new>

#include "bulletin/format_devices.h"
#include "common/clock.h"
#include "common/ending_signals.h"
#include "common/error_line.h"
#include "common/failure.h"
#include "common/fd_io.h"
#include "common/standard_descriptors.h"
#include "console/console.h"
#include "intake/created_work_files.h"
#include "intake/system_file_layer.h"
#include "recovery/system_process_runner.h"
#include "run/change_folder.h"
#include "run/exit_report.h"
#include "run/figures_output.h"
#include "run/program_arguments.h"
#include "run/program_setup.h"
#include "run/run_driver.h"
#include "terminal/device_choice.h"

namespace {

int runProgram(int argc, char** argv) {
    if (!vqr::prepareStandardDescriptors()) {
        vqr::writeErrorLine(stderr, "the null device cannot be opened");
        return 1;
    }
    // Before the output's temporary file and the first work file, so that a signal that ends the
    // program removes what it made.
    vqr::installEndingSignals();
    vqr::addEndingAction(vqr::removeCreatedWorkFiles);
    vqr::ProgramSetup setup = vqr::setUpProgram(vqr::programArguments(argc, argv));
    if (setup.exitStatus) {
        return vqr::checkedOutput(stdout, stderr, *setup.exitStatus);
    }
    vqr::SystemClock clock;
    const std::optional<vqr::ReportFormat> format = setup.line.format;
    const vqr::ConsoleDevices devices = format
                                            ? vqr::formatDevices(*format, setup.output.get(), clock)
                                            : vqr::chooseConsoleDevices();
    vqr::Console console(*devices.screen, *devices.keys, clock, devices.modes);
    const std::unique_ptr<vqr::FileLayer> files = vqr::systemFileLayer();
    const std::unique_ptr<vqr::ProcessRunner> processes = vqr::systemProcessRunner();
    // The data formats keep the report's figures as they are drawn.
    std::optional<vqr::StandingsRecord> figures;
    if (format && vqr::writesFigures(*format)) {
        figures.emplace(vqr::currentFolder());
    }
    vqr::RunServices services{console, *files, *processes, devices.interactive,
                              figures ? &*figures : nullptr};
    const vqr::RunEnding ending = vqr::startRun(services);
    console.finish();
    // Said after the end, so that it stays below whatever the shell's screen shows.
    const int status = vqr::reportEnding(ending, devices.screen->outputFailure(), stderr);
    if (!figures) {
        return vqr::completeOutput(setup, *devices.screen, status);
    }
    const int outputFd = setup.output ? setup.output->fd() : vqr::standardOutputFd;
    const vqr::FiguresWritten written =
        vqr::writeFigures(*format, *figures, ending, clock.today(), outputFd, status, stderr);
    return vqr::completeOutput(setup, *devices.screen, written.status, written.failureDocument);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return runProgram(argc, argv);
    } catch (const std::bad_alloc&) {
        // Outside a run (the run turns it into failure 7 itself); what was set up is undone on
        // the way here, the screen given back included.
        vqr::writeErrorLine(stderr, vqr::memoryCause);
        return vqr::exitAfterFailure;
    } catch (const std::length_error& limit) {
        // A stated limit of the fixed room kept for the ending, said instead of an abort.
        vqr::writeErrorLine(stderr, limit.what());
        return vqr::exitAfterFailure;
    }
}
