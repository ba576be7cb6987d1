#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "intake/file_layer.h"

namespace vqr::test {

// The calls of the file layer, and of the files it opens, that a fault can strike.
enum class FileCall { OpenForReading, OpenWorkFile, Delete, Read, Write };

// At the `occurrence`-th call of `call` on the file `name` (as the program names it: the path
// from the configuration, or the work file's name), `before` runs first (a file vanishes or
// grows, say); then the call fails with `number`, or goes through when `number` is 0.
struct Fault {
    FileCall call = FileCall::OpenForReading;
    std::string name = {};
    int occurrence = 1;
    int number = 0;
    std::function<void()> before = {};
    // For a write that fails: the bytes of it that still reach the file, as on a disk filling up.
    std::size_t bytesThrough = 0;
};

// Another file layer (the real one, or one in memory) with faults injected at given calls, and a
// disk that may fill up.
class FaultyFileLayer : public FileLayer {
  public:
    explicit FaultyFileLayer(FileLayer& inner) : inner_(inner) {}

    void add(Fault fault) { faults_.push_back({std::move(fault), 0}); }

    // Bytes that writes may still add in all before the disk is full (61); of the write that
    // does not fit, what fits still reaches the file. No limit when unset.
    std::optional<std::size_t> spaceLeft;

    std::string currentFolder() const override { return inner_.currentFolder(); }
    std::unique_ptr<OpenFile> openForReading(const std::string& path) override;
    std::unique_ptr<OpenFile> openWorkFile(const std::string& name, WorkFileAccess access) override;
    void deleteFile(const std::string& name) override;

    // Counts the call against every fault it matches and runs their actions; the fault that
    // makes it fail, or none.
    const Fault* strike(FileCall call, const std::string& name);
    // How many of `bytes` more bytes the disk takes, taken from the space left.
    std::size_t takeSpace(std::size_t bytes);

  private:
    struct Armed {
        Fault fault;
        int calls;
    };

    std::unique_ptr<OpenFile> wrapped(std::unique_ptr<OpenFile> file, const std::string& name);

    FileLayer& inner_;
    std::vector<Armed> faults_;
};

}  // namespace vqr::test
