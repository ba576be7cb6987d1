#pragma once

#include <cstdint>
#include <memory>

#include "intake/channels.h"
#include "intake/companion_config.h"
#include "intake/file_layer.h"
#include "intake/standings_line.h"
#include "intake/work_files.h"
#include "recovery/trap_state.h"
#include "stats/cross_reference.h"
#include "stats/league_totals.h"
#include "stats/lookup_index.h"
#include "stats/summary_figures.h"

namespace vqr {

// All state of one run. A fresh one starts every run, at program start and at every restart,
// so nothing of a failed run survives it: every number 0, every string empty, the record buffer
// all zero bytes, the trap's state empty and no file open.
struct RunContext {
    StandingsLine recordBuffer;
    CompanionConfig config;
    WorkFileNames workFileNames;
    PlanetArrays planets;
    LookupIndex lookupIndex;
    LeagueTotals totals;
    int planetIndex = 0;
    PlanetRow currentRow;
    std::int32_t tableRow = 0;
    SummaryFigures summary;
    TrapState trap;
    // The league's lock, held from before the first work file is written until they are all
    // removed (or the run ends); let go after the channels are closed.
    std::unique_ptr<LockHandle> leagueLock;
    // Declared last so that it is closed first when the context goes.
    Channels channels;
};

}  // namespace vqr
