#pragma once

#include <string_view>

namespace vqr {

// Writes all of `bytes` to `fd`, retrying after interruptions and short writes; a non-blocking
// descriptor that is full is waited for in poll(2), so a stalled reader costs no processor time.
// False when the descriptor refuses them (a closed pipe, say): the program's output is then
// lost, not fatal.
bool writeAll(int fd, std::string_view bytes);

// Waits up to `timeoutMs` (-1: no limit) until `fd` can be read; true when it can.
bool waitReadable(int fd, int timeoutMs);

// Drops what is waiting to be read on `fd` without keeping it: a terminal's input queue at once,
// then what can still be read without waiting, into a fixed buffer, until 64 KB or 50 ms have
// gone, whichever comes first, so that a flood of input cannot hold the program up.
void dropPendingInput(int fd);

}  // namespace vqr
