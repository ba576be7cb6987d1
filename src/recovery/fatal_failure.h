#pragma once

#include "common/failure.h"
#include "console/console.h"

namespace vqr {

// The screen part of a failure that no error trap can take (one before the trap is armed, or
// one while it runs): the standard text and where it happened on a line of its own, then, when
// `interactive` (input and output are a terminal), "Hit any key to return to system" and a
// wait for one fresh key.
void reportFatalFailure(const Failure& failure, Console& console, bool interactive);

}  // namespace vqr
