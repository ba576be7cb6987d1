#pragma once

#include <string_view>

namespace vqr {

// The standard descriptors' numbers (the C runtime's on every system).
inline constexpr int standardInputFd = 0;
inline constexpr int standardOutputFd = 1;

// Writes all of `bytes` to `fd`, retrying after interruptions and short writes; a non-blocking
// descriptor that is full is waited for, so a stalled reader costs no processor time. The bytes
// go out as they are: no line end is translated. False when the descriptor refuses them (a closed
// pipe, say), errno then telling why: the program's output is then lost, not fatal.
bool writeAll(int fd, std::string_view bytes);

// What reading one byte gave.
enum class ByteRead { Got, NotYet, Ended };
// Reads one byte of `fd` into `byte`, retrying after interruptions; a non-blocking descriptor
// with nothing in it yet is waited for up to `timeoutMs` (-1: no limit) and then gives NotYet.
// Ended at the end of a file or pipe, or when it cannot be read.
ByteRead readByte(int fd, char& byte, int timeoutMs);

// Waits up to `timeoutMs` (-1: no limit) until `fd` can be read; true when it can (also at its
// end, which a read then tells).
bool waitReadable(int fd, int timeoutMs);

// Drops what is waiting to be read on `fd` without keeping it: a terminal's input queue at once,
// then what can still be read without waiting, into a fixed buffer, until 64 KB or 50 ms have
// gone, whichever comes first, so that a flood of input cannot hold the program up.
void dropPendingInput(int fd);

// Whether `fd` is a terminal (on Windows: a console).
bool isTerminal(int fd);

}  // namespace vqr
