/*
 * Keeps a map from names to shared nodes, each with a file's bytes and its identity number. An
 * open file shares the node, not the name, so it can still be read after the name is deleted or
 * put again. The number of open files lives in a shared integer, so a file that outlives the layer
 * can still count itself out.
 */
#include "support/file_layer_memory.h"

#include <algorithm>
#include <utility>

#include "common/failure.h"

namespace vqr::test {

struct MemoryFileLayer::Node {
    std::string bytes;
    std::uint64_t inode;
};

namespace {

class MemoryOpenFile : public OpenFile {
  public:
    MemoryOpenFile(std::shared_ptr<MemoryFileLayer::Node> node, std::shared_ptr<int> openFiles)
        : node_(std::move(node)), openFiles_(std::move(openFiles)) {
        ++*openFiles_;
    }
    ~MemoryOpenFile() override { --*openFiles_; }

    // The first part is the same for all files here; the inode alone tells them apart.
    FileIdentity identity() const override { return FileIdentity{1, node_->inode}; }

    std::size_t read(std::span<std::uint8_t> buffer) override {
        // With 10 bytes in the node, position 8 and a buffer of 4, the count is 2; the read after
        // that returns 0, which marks the end.
        const std::size_t count =
            std::min(buffer.size(), node_->bytes.size() - std::min(position_, node_->bytes.size()));
        std::copy_n(node_->bytes.begin() + static_cast<std::ptrdiff_t>(position_), count,
                    buffer.begin());
        position_ += count;
        return count;
    }

    // Writes append whatever the read position is, and do not move it.
    void write(std::string_view bytes) override { node_->bytes.append(bytes); }

    void empty() override {
        node_->bytes.clear();
        position_ = 0;
    }

  private:
    std::shared_ptr<MemoryFileLayer::Node> node_;
    std::shared_ptr<int> openFiles_;
    std::size_t position_ = 0;
};

}  // namespace

MemoryFileLayer::MemoryFileLayer() : openFiles_(std::make_shared<int>(0)) {}

MemoryFileLayer::~MemoryFileLayer() = default;

void MemoryFileLayer::put(const std::string& name, const std::string& bytes) {
    // Putting an existing name makes a new node with a new inode; aliases and open files keep the
    // old one.
    names_[name] = std::make_shared<Node>(Node{bytes, nextInode_++});
}

bool MemoryFileLayer::exists(const std::string& name) const {
    return names_.count(name) != 0;
}

std::string MemoryFileLayer::contents(const std::string& name) const {
    return names_.at(name)->bytes;
}

void MemoryFileLayer::link(const std::string& name, const std::string& alias) {
    // Both names share one node, so identity and later writes are common to them. An unknown
    // `name` makes at() throw std::out_of_range.
    names_[alias] = names_.at(name);
}

int MemoryFileLayer::openCount() const {
    return *openFiles_;
}

std::unique_ptr<OpenFile> MemoryFileLayer::openNode(std::shared_ptr<Node> node) {
    return std::make_unique<MemoryOpenFile>(std::move(node), openFiles_);
}

std::unique_ptr<OpenFile> MemoryFileLayer::openForReading(const std::string& path) {
    if (path.empty()) {
        fail(err::BadFileNameOrNumber, "open", {"an empty path", {}, " names no file"});
    }
    const auto found = names_.find(path);
    if (found == names_.end()) {
        fail(err::FileNotFound, "open", {path, {}, std::string(" was not found in ") + folder});
    }
    return openNode(found->second);
}

// The access makes no difference here: an existing file keeps its bytes, and a missing one is
// created empty.
std::unique_ptr<OpenFile> MemoryFileLayer::openWorkFile(const std::string& name, WorkFileAccess) {
    if (!exists(name)) {
        put(name, "");
    }
    return openNode(names_.at(name));
}

void MemoryFileLayer::deleteFile(const std::string& name) {
    if (names_.erase(name) == 0) {
        fail(err::FileNotFound, "kill", {name, {}, std::string(" was not found in ") + folder});
    }
}

}  // namespace vqr::test
