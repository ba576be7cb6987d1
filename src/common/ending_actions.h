#pragma once

namespace vqr {

// Runs the ending actions that are added (ending_signals.h), in the order they were added.
// Reads them only through lock-free atomics, so a signal handler may call it.
void runEndingActions();

}  // namespace vqr
