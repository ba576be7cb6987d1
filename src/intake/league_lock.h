#pragma once

#include <chrono>
#include <memory>

#include "intake/file_layer.h"

namespace vqr {

// How long a run waits for another run of the same league to let go of it.
inline constexpr std::chrono::milliseconds leagueLockPatience{5000};

// Makes sure that one run at a time writes and reads the league's work files: opens
// "VANTALLY.DAT" for reading (which changes no file) and takes its advisory lock, waiting up to
// `patience` while another run holds it. The lock lasts as long as the returned file is open;
// null when the file system has no locks, and the run goes on as it would without.
// err::PermissionDenied when the lock is still held elsewhere after the wait.
std::unique_ptr<OpenFile> lockLeague(FileLayer& files,
                                     std::chrono::milliseconds patience = leagueLockPatience);

}  // namespace vqr
