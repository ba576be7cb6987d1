#pragma once

#include "intake/file_layer.h"

namespace vqr {

// The file layer on a POSIX file system. Configuration paths are matched case-insensitively per
// component where the exact spelling does not exist; work files are never reached through a
// symbolic link, and those it creates are recorded until it deletes them, so that a signal that
// ends the program can remove them (removeCreatedWorkFiles).
class PosixFileLayer : public FileLayer {
  public:
    std::string currentFolder() const override;
    std::unique_ptr<OpenFile> openForReading(const std::string& path) override;
    std::unique_ptr<OpenFile> openWorkFile(const std::string& name, WorkFileAccess access) override;
    void deleteFile(const std::string& name) override;
    // The current folder: a league's configuration is replaced by renaming a new file over it,
    // but its folder stays the same while a run is in it.
    std::unique_ptr<LockHandle> openLeagueLock(const std::string& configName) override;
};

}  // namespace vqr
