#pragma once

#include <sys/types.h>

namespace vqr {

// The process group of a child that the program waits for (the command interpreter and whatever
// it starts, in a group of their own), for the ending signals (installEndingSignals): one that
// ends the program meanwhile is passed on to the group first, the group is waited for a moment
// at most, and the terminal `terminal` (a descriptor; -1 for none) is taken back if the group was
// given it; then the ending actions run.
void noteChildGroup(pid_t group, int terminal);
// The child has ended: an ending signal is passed on to nobody.
void forgetChildGroup();

}  // namespace vqr
