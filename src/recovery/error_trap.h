#pragma once

#include "console/console.h"
#include "intake/companion_config.h"
#include "recovery/process_runner.h"
#include "recovery/trap_state.h"

namespace vqr {

// What the error trap works with besides the run's state.
struct TrapServices {
    Console& console;
    ProcessRunner& processes;
};

// Clears the screen (keeping the colour), explains failure `errorNumber` and, for a missing
// file or an invalid path, offers to run the companion and runs it on a yes. The standings
// paths come from the configuration lines read so far. A failure to start the companion is
// thrown on: it is fatal.
void diagnoseFailure(int errorNumber, const CompanionConfig& config, TrapState& state,
                     TrapServices& services);

enum class TrapOutcome { Restart, End };

// After the diagnostic: asks whether to try again when a fix was offered (Restart on yes);
// otherwise discards every pending key before the program ends.
TrapOutcome concludeTrap(TrapState& state, TrapServices& services);

}  // namespace vqr
