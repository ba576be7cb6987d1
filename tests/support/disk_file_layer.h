#pragma once

#include <memory>
#include <string>

#include "intake/file_layer.h"

namespace vqr::test {

// The file layer of the system the tests run on (the POSIX or the Windows one), on its disk.
class DiskFileLayer : public FileLayer {
  public:
    DiskFileLayer();

    std::unique_ptr<OpenFile> openForReading(const std::string& path) override {
        return system_->openForReading(path);
    }
    std::unique_ptr<OpenFile> openWorkFile(const std::string& name,
                                           WorkFileAccess access) override {
        return system_->openWorkFile(name, access);
    }
    void deleteFile(const std::string& name) override { system_->deleteFile(name); }
    std::unique_ptr<LockHandle> openLeagueLock(const std::string& configName) override {
        return system_->openLeagueLock(configName);
    }
    std::string currentFolder() const override { return system_->currentFolder(); }

  private:
    std::unique_ptr<FileLayer> system_;
};

// Whether the system's league lock is taken on the configuration itself (Windows), rather than
// on its folder (POSIX).
bool leagueLockIsTheConfiguration();

}  // namespace vqr::test
