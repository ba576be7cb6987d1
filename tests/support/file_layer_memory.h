#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "intake/file_layer.h"

namespace vqr::test {

// A file system in memory behind the file layer's seam, with the faults a real disk here cannot
// be made to show. Names are matched exactly; every name is a plain file.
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

    // After `opensBefore` more opens succeed, the next one fails with `number` (67 for no handle
    // left) and creates nothing.
    void failOpen(int number, int opensBefore = 0);
    // Bytes that writes may still add in all before the disk is full (61).
    std::optional<std::size_t> spaceLeft;

    std::unique_ptr<OpenFile> openForReading(const std::string& path) override;
    std::unique_ptr<OpenFile> openWorkFile(const std::string& name, WorkFileAccess access) override;
    void deleteFile(const std::string& name) override;

    struct Node;

  private:
    std::unique_ptr<OpenFile> openNode(std::shared_ptr<Node> node);

    void countOpen();

    std::map<std::string, std::shared_ptr<Node>> names_;
    std::optional<int> openFault_;
    int opensBeforeFault_ = 0;
    std::shared_ptr<int> openFiles_;
    std::uint64_t nextInode_ = 1;
};

}  // namespace vqr::test
