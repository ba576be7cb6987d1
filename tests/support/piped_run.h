#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "support/league_generator.h"
#include "support/temp_dir.h"

namespace vqr::test {

// The program (VQRINFO_BINARY) run in `folder` as `vqrinfo </dev/null | cat` from a shell: started
// at once, so that several can run side by side; finish() reads all it writes and waits for it.
class PipedRun {
  public:
    struct Result {
        std::string output;
        int status = -1;  // the exit status; -1 when it did not exit by itself
    };

    explicit PipedRun(const TempDir& folder);
    ~PipedRun();
    PipedRun(const PipedRun&) = delete;
    PipedRun& operator=(const PipedRun&) = delete;

    Result finish();

  private:
    std::FILE* pipe_ = nullptr;
};

// Runs the program in `folder` through a pipe and waits for it.
PipedRun::Result runThroughPipe(const TempDir& folder);

// A screen as plain text: each row and a line end, up to the last row that holds text.
std::string plainText(const ExpectedScreen& screen);
// The plain-text mode's output of these screens: each once, a form feed between two.
std::string plainPages(const std::vector<ExpectedScreen>& screens);

}  // namespace vqr::test
