#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/program_run_posix.h"
#include "support/screen_snapshot.h"
#include "support/spawned_run.h"
#include "support/temp_dir.h"

namespace vqr::test {

// A program started as `options` say, its standard output (where the options give none) and
// standard error (where they name no file) read through pipes: started at once, so that several
// can run side by side; finish() reads all it writes and waits for it, killing it after the
// options' timeout.
class PipedRun {
  public:
    using Result = ProgramResult;

    explicit PipedRun(const ProgramOptions& options);
    // The built program in `folder` as `vqrinfo </dev/null | cat` from a shell (TERM=xterm).
    explicit PipedRun(const TempDir& folder);
    ~PipedRun();
    PipedRun(const PipedRun&) = delete;
    PipedRun& operator=(const PipedRun&) = delete;

    Result finish();

  private:
    std::chrono::milliseconds timeout_;
    int output_ = -1;  // the reading ends of the pipes; -1 when there is none
    int errors_ = -1;
    std::unique_ptr<SpawnedRun> run_;
    bool finished_ = false;
};

// Runs the program in `folder` through a pipe and waits for it.
PipedRun::Result runThroughPipe(const TempDir& folder);

// A screen as plain text: each row and a line end, up to the last row that holds text.
std::string plainText(const ScreenSnapshot& screen);
// The plain-text mode's output of these screens: each once, a form feed between two.
std::string plainPages(const std::vector<ScreenSnapshot>& screens);

}  // namespace vqr::test
