#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/file_identity.h"

namespace vqr {

// What came of asking for an advisory lock.
enum class LockResult { Locked, HeldElsewhere, Unsupported };

// What a lock is taken on, open for as long as it lives.
class LockHandle {
  public:
    virtual ~LockHandle() = default;
    // Takes the exclusive advisory lock without waiting; it is held until the handle is dropped.
    // Unsupported where the file system has no locks.
    virtual LockResult tryLock() = 0;
};

// One open file. Closed when it is dropped. Every method fails with a numbered failure, whose
// cause names the file.
class OpenFile {
  public:
    virtual ~OpenFile() = default;

    virtual FileIdentity identity() const = 0;
    // Up to buffer.size() bytes from the current position on; 0 at the end of the file.
    virtual std::size_t read(std::span<std::uint8_t> buffer) = 0;
    // The file's length when it was opened, where the system told it: a reader that wants the
    // file as it was then needs no read that finds its end. Unknown, a reader reads on to 0.
    virtual std::optional<std::uint64_t> lengthWhenOpened() const { return std::nullopt; }
    // Appends all of `bytes` (err::DiskFull when the disk is full).
    virtual void write(std::string_view bytes) = 0;
    // Cuts the file to length 0.
    virtual void empty() = 0;
};

// How a work file is opened: for writing its lines, or for reading them back as records.
enum class WorkFileAccess { Write, Read };

// The file system as the intake sees it. Failures map onto the program's error numbers, each
// with a cause that names the file, its folder and the system's reason.
class FileLayer {
  public:
    virtual ~FileLayer() = default;

    // The current folder as the causes of failures name it: its full path.
    virtual std::string currentFolder() const = 0;

    // Opens a file for reading by a path as written in the configuration: relative to the current
    // directory unless absolute, "/" or "\" between directories, letters in either case.
    virtual std::unique_ptr<OpenFile> openForReading(const std::string& path) = 0;
    // Opens the work file `name` in the current directory, creating it empty when it is missing.
    // Its contents are kept; a symbolic link is never followed (err::PathFileAccessError).
    virtual std::unique_ptr<OpenFile> openWorkFile(const std::string& name,
                                                   WorkFileAccess access) = 0;
    // Deletes the file `name` in the current directory: err::FileNotFound when it is missing,
    // err::PathFileAccessError when it may not be deleted.
    virtual void deleteFile(const std::string& name) = 0;

    // Opens what the lock of the league whose configuration is `configName`, in the current
    // directory, is taken on: something that no program can replace while a run holds it open,
    // so that every run of the league locks the same thing whatever the companion or an editor
    // does to the configuration. Where that is the configuration itself, fails as opening it for
    // reading does when it cannot be read. Null where there is nothing to lock (files in memory,
    // say).
    virtual std::unique_ptr<LockHandle> openLeagueLock(const std::string& configName) {
        openForReading(configName);
        return nullptr;
    }
};

}  // namespace vqr
