#pragma once

#include <cstdio>
#include <string>

#include "run/run_driver.h"

namespace vqr {

// The program's last words, once the screen is given back: to `errors`, a "vqrinfo: " line for
// each cause of a run that ended after a failure (and after it, how the companion run for it
// failed), then one for `outputFailure` (why the screen's output stopped) when it is not empty.
// Returns the exit status: the ending's, or exitAfterFailure when the output failed.
int reportEnding(const RunEnding& ending, const std::string& outputFailure, std::FILE* errors);

// The exit status once a text has been written to `output` with stdio (--help, --version):
// `status`, or exitAfterFailure, said on `errors`, when the text could not be written.
int checkedOutput(std::FILE* output, std::FILE* errors, int status);

}  // namespace vqr
