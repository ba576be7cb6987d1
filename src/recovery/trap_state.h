#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vqr {

// What the error trap keeps about the one failure of a run; part of the run context, so every
// run starts with it empty.
struct TrapState {
    std::int16_t errorNumber = 0;
    std::array<std::string, 4> pathNotes;  // by StandingsKind; the note of each empty path
    bool pathUndefined = false;            // at least one standings path is empty
    bool fixOffered = false;               // running the companion was offered
    std::string remedyAnswer;              // "... Do you want this done?"
    std::string findAnswer;                // "Would you like this done now?"
    std::string retryAnswer;               // "Would you like VQR Info to try again?"
    // How the companion that the trap ran failed, for the causes at the end; empty when it ran
    // well or was not run.
    std::string companionFailure;
};

}  // namespace vqr
