#pragma once

#include <cstdio>

#include "run/run_driver.h"

namespace vqr {

// The program's last words, once the screen is given back: to `errors`, a "vqrinfo: " line for
// each cause of a run that ended after a failure. Returns the exit status.
int reportEnding(const RunEnding& ending, std::FILE* errors);

}  // namespace vqr
