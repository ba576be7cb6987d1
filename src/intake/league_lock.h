#pragma once

#include <chrono>
#include <memory>

#include "intake/file_layer.h"

namespace vqr {

// How long a run waits for another run of the same league to let go of it.
inline constexpr std::chrono::milliseconds leagueLockPatience{5000};

// Makes sure that one run at a time writes and reads the league's work files: takes the league's
// advisory lock (FileLayer::openLeagueLock, which changes no file and leaves no file behind),
// waiting up to `patience` while another run holds it. The lock lasts as long as the returned
// handle; null when the file system has no locks, and the run goes on as it would without.
// err::PermissionDenied when the lock is still held elsewhere after the wait.
std::unique_ptr<LockHandle> lockLeague(FileLayer& files,
                                       std::chrono::milliseconds patience = leagueLockPatience);

}  // namespace vqr
