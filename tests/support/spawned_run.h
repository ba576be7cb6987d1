#pragma once

#include <sys/types.h>

#include <chrono>

#include "support/process_ending.h"
#include "support/program_run_posix.h"
#include "support/temp_dir.h"

namespace vqr::test {

// A program started as `options` say, outside a pseudo-terminal, standard error the test's own
// unless `errors` (a descriptor) or the error file says otherwise; so that a test controls the
// descriptors themselves: a pipe nobody reads, a pipe whose reader has gone.
class SpawnedRun {
  public:
    explicit SpawnedRun(const ProgramOptions& options, int errors = -1);
    // The built program in `folder`, with `input` and `output` as its standard input and output
    // (-1: /dev/null).
    SpawnedRun(const TempDir& folder, int input, int output);
    // Kills the program if it still runs.
    ~SpawnedRun();
    SpawnedRun(const SpawnedRun&) = delete;
    SpawnedRun& operator=(const SpawnedRun&) = delete;

    pid_t pid() const { return pid_; }
    // Waits up to `timeout` for the end; StillRunning after it.
    Ending wait(std::chrono::milliseconds timeout);
    // Kills the program if it still runs, and waits for its end.
    Ending kill();
    // What the program used, known once it has ended.
    const ResourceUse& used() const { return used_; }

  private:
    pid_t pid_ = -1;
    Ending ending_;
    ResourceUse used_;
};

}  // namespace vqr::test
