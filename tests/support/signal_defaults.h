#pragma once

namespace vqr::test {

// Every signal at its default action and none blocked, whatever the tests were started with, as
// a program starts from an interactive shell. For a child between fork and exec: only
// async-signal-safe calls.
void useDefaultSignals();

}  // namespace vqr::test
