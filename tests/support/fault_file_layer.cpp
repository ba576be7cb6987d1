/*
 * Passes file calls on to an inner layer after holding them against the armed faults. Opens,
 * deletes, reads and writes go through strike first, and a fault that it returns becomes a thrown
 * failure. Opened files are wrapped so that their reads and writes report to the same layer, which
 * must therefore outlive them.
 */
#include "support/fault_file_layer.h"

#include <algorithm>
#include <utility>

#include "common/failure.h"

namespace vqr::test {

namespace {

// A fault's failure names the file it struck, as the real layer's do.
[[noreturn]] void failOn(int number, const std::string& name, const char* where) {
    fail(number, where,
         {name, {}, ": " + std::string(standardText(number)) + " (a fault made up)"});
}

void failIfDue(const Fault* fault, const std::string& name, const char* where) {
    if (fault != nullptr && fault->number != 0) {
        failOn(fault->number, name, where);
    }
}

// A file of the inner layer whose reads and writes go through the faults first.
class FaultyOpenFile : public OpenFile {
  public:
    FaultyOpenFile(std::unique_ptr<OpenFile> inner, FaultyFileLayer& layer, std::string name)
        : inner_(std::move(inner)), layer_(layer), name_(std::move(name)) {}

    FileIdentity identity() const override { return inner_->identity(); }

    std::size_t read(std::span<std::uint8_t> buffer) override {
        failIfDue(layer_.strike(FileCall::Read, name_), name_, "read");
        return inner_->read(buffer);
    }

    void write(std::string_view bytes) override {
        const Fault* fault = layer_.strike(FileCall::Write, name_);
        if (fault != nullptr && fault->number != 0) {
            // Of a 10-byte write with bytesThrough 4, the first 4 bytes arrive before the failure.
            // They are not taken from spaceLeft.
            inner_->write(bytes.substr(0, std::min(bytes.size(), fault->bytesThrough)));
            failOn(fault->number, name_, "write");
        }
        // With 3 bytes of space left, a 10-byte write stores 3 and fails; the space is then 0, and
        // the next write that is not empty fails too.
        const std::size_t room = layer_.takeSpace(bytes.size());
        if (room < bytes.size()) {
            inner_->write(bytes.substr(0, room));
            failOn(err::DiskFull, name_, "write");
        }
        inner_->write(bytes);
    }

    void empty() override { inner_->empty(); }

  private:
    std::unique_ptr<OpenFile> inner_;
    FaultyFileLayer& layer_;
    std::string name_;
};

}  // namespace

const Fault* FaultyFileLayer::strike(FileCall call, const std::string& name) {
    const Fault* failing = nullptr;
    for (Armed& armed : faults_) {
        const Fault& fault = armed.fault;
        // The count rises only once call and name match, because || stops at the first true part.
        // With occurrence 2 the first match passes, the second strikes and the third passes again.
        if (fault.call != call || (!fault.name.empty() && fault.name != name) ||
            ++armed.calls != fault.occurrence) {
            continue;
        }
        if (fault.before) {
            fault.before();
        }
        // The fault added first wins, but the loop goes on so that the others still count this
        // call and run their actions. The pointer leads into faults_ and holds only until the next
        // add.
        if (fault.number != 0 && failing == nullptr) {
            failing = &fault;
        }
    }
    return failing;
}

std::size_t FaultyFileLayer::takeSpace(std::size_t bytes) {
    if (!spaceLeft) {
        return bytes;
    }
    const std::size_t taken = std::min(bytes, *spaceLeft);
    *spaceLeft -= taken;
    return taken;
}

std::unique_ptr<OpenFile> FaultyFileLayer::wrapped(std::unique_ptr<OpenFile> file,
                                                   const std::string& name) {
    return std::make_unique<FaultyOpenFile>(std::move(file), *this, name);
}

std::unique_ptr<OpenFile> FaultyFileLayer::openForReading(const std::string& path) {
    // The fault comes before the inner open, so its action can still change what that open finds.
    failIfDue(strike(FileCall::OpenForReading, path), path, "open");
    return wrapped(inner_.openForReading(path), path);
}

std::unique_ptr<OpenFile> FaultyFileLayer::openWorkFile(const std::string& name,
                                                        WorkFileAccess access) {
    failIfDue(strike(FileCall::OpenWorkFile, name), name, "open");
    return wrapped(inner_.openWorkFile(name, access), name);
}

void FaultyFileLayer::deleteFile(const std::string& name) {
    failIfDue(strike(FileCall::Delete, name), name, "kill");
    inner_.deleteFile(name);
}

}  // namespace vqr::test
