#pragma once

#include <windows.h>

namespace vqr {

// The child process that the program waits for (the command interpreter), for the console's
// ending events (installEndingSignals). The child shares the console and gets the event itself;
// the ending actions wait for it to end (a moment at most) before they give the console back,
// so that they do not restore it under a program that still draws. `process` stays the caller's
// to close, once it has forgotten it.
void noteChildProcess(HANDLE process);
// Taken back: from here on the caller may close the handle.
void forgetChildProcess();

}  // namespace vqr
