#pragma once

#include "intake/file_layer.h"

namespace vqr {

// The file layer on a Windows file system, through its wide-character calls. Drive letters and
// network shares are honoured (a missing drive is err::DeviceUnavailable); the file system matches
// names in either case itself. A work file is never reached through a reparse point (a symbolic
// link or a junction), nor through a link that the system follows without calling it one. The work
// files it creates are recorded until it deletes them, so that an ending action can remove them
// (removeCreatedWorkFiles).
class Win32FileLayer : public FileLayer {
  public:
    std::string currentFolder() const override;
    std::unique_ptr<OpenFile> openForReading(const std::string& path) override;
    std::unique_ptr<OpenFile> openWorkFile(const std::string& name, WorkFileAccess access) override;
    void deleteFile(const std::string& name) override;
    // The configuration itself, held open so that it cannot be replaced meanwhile.
    std::unique_ptr<LockHandle> openLeagueLock(const std::string& configName) override;
};

}  // namespace vqr
