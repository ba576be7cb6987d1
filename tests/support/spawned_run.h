#pragma once

#include <sys/types.h>

#include <chrono>

#include "support/process_ending.h"
#include "support/temp_dir.h"

namespace vqr::test {

// The program (VQRINFO_BINARY) started directly in `folder`, with `input` and `output` as its
// standard input and output (-1: /dev/null) and this process's standard error, so that a test
// controls the descriptors themselves: a pipe nobody reads, a pipe whose reader has gone.
class SpawnedRun {
  public:
    SpawnedRun(const TempDir& folder, int input, int output);
    // Kills the program if it still runs.
    ~SpawnedRun();
    SpawnedRun(const SpawnedRun&) = delete;
    SpawnedRun& operator=(const SpawnedRun&) = delete;

    pid_t pid() const { return pid_; }
    // Waits up to `timeout` for the end; StillRunning after it.
    Ending wait(std::chrono::milliseconds timeout);
    // What the program used, known once it has ended.
    const ResourceUse& used() const { return used_; }

  private:
    pid_t pid_ = -1;
    Ending ending_;
    ResourceUse used_;
};

}  // namespace vqr::test
