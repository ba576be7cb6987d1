/*
 * Explains a failure on a cleared screen and, where running the companion may cure it, offers to
 * do so. diagnoseFailure picks one of four explanations by error number; concludeTrap is called
 * afterwards and decides between another try and the end. The two are linked through TrapState:
 * the explanations that offer a fix set fixOffered, and only then does concludeTrap ask its
 * question. The answers, the notes on undefined paths and the companion's cause line are left in
 * the same state.
 */
#include "recovery/error_trap.h"

#include <string>
#include <string_view>

#include "common/plain_number.h"
#include "common/standings_kind.h"
#include "recovery/companion_runner.h"
#include "recovery/diagnostic_kind.h"
#include "recovery/yes_no_question.h"

namespace vqr {

namespace {

constexpr int adviceColor = 12;
constexpr std::string_view defineCommand = "VANTALLY.EXE CONFIG";
constexpr std::string_view produceCommand = "VANTALLY.EXE";

// Each text has to begin with "Please", because explainMissingFile tells an undefined path by that
// word.
constexpr std::string_view noteOf(StandingsKind kind) {
    switch (kind) {
        case StandingsKind::NetWorth:
            return "Please define a file name for the Top Planets by Total Networth";
        case StandingsKind::Regions:
            return "Please define a file name for the Top Planets by Total Regions";
        case StandingsKind::Score:
            return "Please define a file name for the Top Planets by Total Score";
        case StandingsKind::NetWorthPerRealm:
            return "Please define a file name for the Top Planets by Average Networth Per Realm";
    }
    return {};
}

std::string_view pathOf(const CompanionConfig& config, StandingsKind kind) {
    return config.configLine(configLineOf(kind));
}

std::string& noteSlot(TrapState& state, StandingsKind kind) {
    return state.pathNotes[static_cast<std::size_t>(slotOf(kind))];
}

void writeLine(Console& console, std::string_view text) {
    console.writeText(text);
    console.endLine();
}

// Only the answer "Y" runs the companion. Its cause line replaces the one in the state, so a
// companion that ends well leaves it empty, while any other answer leaves it as it was.
void offerCompanion(TrapServices& services, TrapState& state, std::string_view question,
                    std::string& answer, std::string_view commandLine) {
    if (askYesNo(services.console, question, answer) == "Y") {
        state.companionFailure = runCompanion(services.console, services.processes, commandLine);
    }
}

void explainMissingFile(const CompanionConfig& config, TrapState& state, TrapServices& services) {
    Console& console = services.console;
    for (const StandingsKind kind : allStandingsKinds) {
        if (pathOf(config, kind).empty()) {
            noteSlot(state, kind) = std::string(noteOf(kind));
        }
    }
    for (const StandingsKind kind : allStandingsKinds) {
        // A path may be a line of any length: drawn where it stands, not copied with its note.
        // Each starts a line, so the note goes on after it as it would in one text.
        console.writeText(pathOf(config, kind));
        console.writeField(noteSlot(state, kind));
        console.endLine();
    }
    // One undefined path is enough: with three paths set and one empty, the advice is still to
    // define a file, not to look for a missing one.
    for (const std::string& note : state.pathNotes) {
        if (note.starts_with("Please")) {
            state.pathUndefined = true;
        }
    }
    // Set only after the list, so that the paths and notes keep the colour in force before and
    // just the advice and the question take this one.
    console.setColor(adviceColor);
    if (state.pathUndefined) {
        console.endLine();
        writeLine(console,
                  "You must define a text file for VQR Info to work. Suggested solution to");
        offerCompanion(services, state,
                       "this problem is running VANTALLY.EXE CONFIG.  Do you want this done?",
                       state.remedyAnswer, defineCommand);
    } else {
        writeLine(console, "VQR Info was not able to find one of the above files.");
        writeLine(console, "Suggested solution to this problem is running VANTALLY.EXE");
        offerCompanion(services, state, "Would you like this done now?", state.findAnswer,
                       produceCommand);
    }
    // Set whatever the answer was, so a refused offer still leads to the question about trying
    // again. A companion that fails to start throws past this line and leaves the flag unchanged.
    state.fixOffered = true;
}

// Lists the paths without notes, since here the folders are at fault rather than an undefined
// name. It shares remedyAnswer with the missing-file case that runs the same command.
void explainInvalidPath(const CompanionConfig& config, TrapState& state, TrapServices& services) {
    Console& console = services.console;
    for (const StandingsKind kind : allStandingsKinds) {
        writeLine(console, pathOf(config, kind));
    }
    console.setColor(adviceColor);
    console.endLine();
    writeLine(console, "One of more of the above files contain an invalid path.");
    offerCompanion(services, state,
                   "To correct this problem run VANTALLY.EXE CONFIG.  Do you want this done?",
                   state.remedyAnswer, defineCommand);
    state.fixOffered = true;
}

// Offers nothing and leaves fixOffered alone, as running the companion would not make the values
// smaller.
void explainLeagueTooBig(Console& console) {
    console.setColor(adviceColor);
    writeLine(console, "Unfortunately your league has gotten too big for VQR Info to handle.");
    writeLine(console, "You can either reset your league or wait until the values get smaller.");
}

void explainUnknownError(Console& console, const TrapState& state) {
    console.setColor(adviceColor);
    writeLine(console, "An unknown error has occured.  Please report error" +
                           plainNumber(state.errorNumber) + "to Vaskee.");
}

}  // namespace

void diagnoseFailure(int errorNumber, const CompanionConfig& config, TrapState& state,
                     TrapServices& services) {
    services.console.clearScreen();
    // Stored before the choice because explainUnknownError prints it from the state; the choice
    // itself goes by the full argument, not by this 16-bit copy.
    state.errorNumber = static_cast<std::int16_t>(errorNumber);
    switch (diagnosticKindOf(errorNumber)) {
        case DiagnosticKind::MissingFile:
            explainMissingFile(config, state, services);
            break;
        case DiagnosticKind::InvalidPath:
            explainInvalidPath(config, state, services);
            break;
        case DiagnosticKind::LeagueTooBig:
            explainLeagueTooBig(services.console);
            break;
        case DiagnosticKind::UnknownError:
            explainUnknownError(services.console, state);
            break;
    }
}

TrapOutcome concludeTrap(TrapState& state, TrapServices& services) {
    Console& console = services.console;
    if (state.fixOffered) {
        // A yes returns before the keys are discarded, so whatever was typed ahead is still there
        // for the restarted run.
        if (askYesNo(console, "Would you like VQR Info to try again?", state.retryAnswer) == "Y") {
            return TrapOutcome::Restart;
        }
        writeLine(console, "Please correct this problem and try VQR Info again.");
    }
    // Reached both after a refusal and when no fix was offered.
    console.discardPendingKeys();
    return TrapOutcome::End;
}

}  // namespace vqr
