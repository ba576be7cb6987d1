#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "recovery/process_runner.h"
#include "support/temp_dir.h"

namespace vqr::test {

// A folder where the system's command interpreter looks for a command first (through PATH on
// POSIX, as the current folder on Windows), and VQR_NOTE=inherited in this program's environment,
// until the object ends. Its stand-in companion, VANTALLY.EXE, waits a moment (so that a caller
// that does not wait is caught) and then writes to ARGS.TXT in the folder its arguments as one
// line, as they follow its name on a Windows command line, and the value of VQR_NOTE on a second.
class CompanionFolder {
  public:
    CompanionFolder();
    ~CompanionFolder();
    CompanionFolder(const CompanionFolder&) = delete;
    CompanionFolder& operator=(const CompanionFolder&) = delete;

    // Puts the stand-in companion into the folder; its path.
    std::filesystem::path installCompanion() const;
    // A file in the folder that cannot be run as a program.
    std::filesystem::path notAProgram() const;
    // What the stand-in wrote; empty when it did not run.
    std::string recorded() const;
    const TempDir& folder() const { return folder_; }

  private:
    TempDir folder_;
    std::optional<std::string> savedPath_;
    std::optional<CurrentDirectory> inFolder_;
};

// The system's process runner with `comspec` as the value of COMSPEC; none: COMSPEC is not set.
std::unique_ptr<ProcessRunner> processRunnerWith(
    const std::optional<std::filesystem::path>& comspec);

}  // namespace vqr::test
