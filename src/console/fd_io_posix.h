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

}  // namespace vqr
