#include "run/run_driver.h"

#include <memory>
#include <new>
#include <optional>

#include "common/failure.h"
#include "intake/league_lock.h"
#include "intake/record_channels.h"
#include "recovery/error_trap.h"
#include "recovery/fatal_failure.h"
#include "report/report_layout.h"
#include "run/run_context.h"
#include "stats/totals_pass.h"

namespace vqr {

void drawLeagueReport(RunContext& run, RecordSource& records, Console& console,
                      ReportFigures* figures) {
    sumLeagueTotals(records, run.recordBuffer, run.totals);
    run.tableRow = 3;
    for (run.planetIndex = 1; run.planetIndex <= run.totals.planetCount; ++run.planetIndex) {
        ++run.tableRow;
        run.currentRow = crossReferencePlanet(run.planetIndex, records, run.recordBuffer,
                                              run.planets, run.totals, run.lookupIndex);
        drawPlanetRow(console, run.planetIndex, run.currentRow, run.tableRow);
        if (figures != nullptr) {
            figures->planetDrawn(run.currentRow);
        }
    }
    computeSummaryFigures(run.totals, run.summary);
    drawSummaryBlock(console, run.totals, run.summary);
    if (figures != nullptr) {
        figures->summaryDrawn(run.totals, run.summary);
    }
}

namespace {

enum class RunEnd { Restart, AfterReport, AfterFailure };

// A run once the error trap is armed: from reading the configuration to the final key.
void runSequence(RunContext& run, RunServices& services) {
    Console& console = services.console;
    readCompanionConfig(services.files, run.channels, run.config);
    run.leagueLock = lockLeague(services.files);
    extractStandings(services.files, run.channels, run.config, run.workFileNames);
    console.clearScreen();
    console.selectTextMode();
    console.setColor(10);
    const CalendarDate date = drawReportHeading(console);
    if (services.figures != nullptr) {
        services.figures->reportStarted(date);
    }
    openRecordChannels(services.files, run.channels, run.workFileNames);
    drawLeagueReport(run, run.channels, console, services.figures);
    removeWorkFiles(services.files, run.channels, run.workFileNames);
    run.leagueLock.reset();
    console.waitForKey();
}

// The failure that ended the run's steps, an allocation the system refused included; none when
// they all ran.
std::optional<Failure> failureOfSequence(RunContext& run, RunServices& services) {
    try {
        runSequence(run, services);
        return std::nullopt;
    } catch (const Failure& failure) {
        return failure;
    } catch (const std::bad_alloc&) {
        return memoryFailure("the run");
    }
}

// Adds the cause and number of `failure` to those of the program's runs.
void noteFailure(const Failure& failure, RunEnding& ending) {
    ending.causes.push_back(failure.causeText());
    ending.failureNumbers.push_back(failure.number());
    ending.companionFailures.emplace_back();
}

RunEnd endFatally(const Failure& fatal, RunContext& run, RunServices& services, RunEnding& ending) {
    noteFailure(fatal, ending);
    run.channels.closeAll();
    reportFatalFailure(fatal, services.console, services.interactive);
    return RunEnd::AfterFailure;
}

// One run from its start; a failure after the trap is armed goes to the trap, one before it or
// inside the trap is fatal. Each failure is noted in `ending`.
RunEnd runOnce(RunContext& run, RunServices& services, RunEnding& ending) {
    Console& console = services.console;
    try {
        console.setColor(15);
        console.clearScreen();
        // Arming the error trap: from here on a failure of any step ends in the trap.
        const std::optional<Failure> failure = failureOfSequence(run, services);
        if (!failure) {
            return RunEnd::AfterReport;
        }
        noteFailure(*failure, ending);
        TrapServices trap{console, services.processes};
        diagnoseFailure(failure->number(), run.config, run.trap, trap);
        ending.companionFailures.back() = run.trap.companionFailure;
        return concludeTrap(run.trap, trap) == TrapOutcome::Restart ? RunEnd::Restart
                                                                    : RunEnd::AfterFailure;
    } catch (const Failure& fatal) {
        return endFatally(fatal, run, services, ending);
    } catch (const std::bad_alloc&) {
        return endFatally(memoryFailure(), run, services, ending);
    }
}

// Closes every file and sets the start-up screen mode again.
void endProgram(RunContext& run, Console& console) {
    run.channels.closeAll();
    console.restoreStartupMode();
}

}  // namespace

RunEnding startRun(RunServices& services) {
    RunEnding ending;
    for (;;) {
        // A restart drops the whole context, which closes every file and leaves the trap unarmed.
        auto run = std::make_unique<RunContext>();
        const RunEnd end = runOnce(*run, services, ending);
        if (end != RunEnd::Restart) {
            endProgram(*run, services.console);
            if (end == RunEnd::AfterReport) {
                return {exitAfterReport, {}, {}, {}};
            }
            ending.status = exitAfterFailure;
            return ending;
        }
    }
}

}  // namespace vqr
