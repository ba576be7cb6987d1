#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "intake/file_layer.h"

namespace vqr::test {

// A file system in memory behind the file layer's seam, so that the intake logic is tested without
// the disk; faults come from a FaultyFileLayer over it. Names are matched exactly; every name is a
// plain file.
class MemoryFileLayer : public FileLayer {
  public:
    MemoryFileLayer();
    ~MemoryFileLayer() override;

    void put(const std::string& name, const std::string& bytes);
    bool exists(const std::string& name) const;
    std::string contents(const std::string& name) const;
    // Makes `alias` a second name of the file `name`, as a hard link would.
    void link(const std::string& name, const std::string& alias);
    // How many files are open right now.
    int openCount() const;

    // The folder the causes of failures name.
    static constexpr const char* folder = "/memory";

    std::string currentFolder() const override { return folder; }
    std::unique_ptr<OpenFile> openForReading(const std::string& path) override;
    std::unique_ptr<OpenFile> openWorkFile(const std::string& name, WorkFileAccess access) override;
    void deleteFile(const std::string& name) override;

    struct Node;

  private:
    std::unique_ptr<OpenFile> openNode(std::shared_ptr<Node> node);

    std::map<std::string, std::shared_ptr<Node>> names_;
    std::shared_ptr<int> openFiles_;
    std::uint64_t nextInode_ = 1;
};

}  // namespace vqr::test
