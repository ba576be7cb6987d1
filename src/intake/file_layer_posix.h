#pragma once

#include <map>
#include <memory>
#include <string>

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
    // but its folder stays the same while a run is in it. The configuration itself is not opened
    // again: the run has just read it.
    std::unique_ptr<LockHandle> openLeagueLock(const std::string& configName) override;

  private:
    // The work file `name` open for reading through the descriptor that created and wrote it,
    // when the name still stands for that file; null otherwise, for a new open to find what is
    // there.
    std::unique_ptr<OpenFile> writtenWorkFile(const std::string& name);

    // The work files this layer created and wrote, by name, with the file each was: their records
    // are read back through the descriptor that wrote them (kept by the record of created files),
    // which spares an open and a close of each.
    std::map<std::string, FileIdentity> writtenThroughRecord_;
};

}  // namespace vqr
