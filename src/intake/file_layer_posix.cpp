#include "intake/file_layer_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/file_identity_posix.h"
#include "common/system_reason.h"
#include "intake/created_work_files_posix.h"
#include "intake/file_failure.h"
#include "intake/path_rules.h"
#include "intake/system_file_layer.h"

namespace vqr {

namespace {

// The system's error code sorted into the causes that the failure numbers tell apart.
FileCause causeOf(int error) {
    switch (error) {
        case ENOENT:
            return FileCause::NotFound;
        case ENOTDIR:
            return FileCause::PathNotFound;
        case ELOOP:
            return FileCause::LinkLoop;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            return FileCause::AccessDenied;
        case EBUSY:
        case ETXTBSY:
            return FileCause::InUse;
        case EMFILE:
        case ENFILE:
            return FileCause::TooManyFiles;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileCause::DiskFull;
        case ENAMETOOLONG:
            return FileCause::NameTooLong;
        case ENXIO:  // also a pipe without a reader
        case ENODEV:
            return FileCause::NoDevice;
        case ENOMEM:
            return FileCause::OutOfMemory;
        case EIO:
            return FileCause::DeviceError;
        default:
            return FileCause::Other;
    }
}

int failureNumber(int error, FileAction action) {
    return fileFailure(causeOf(error), action);
}

// A cause for what the system refused: `subject` could not be done, for the system's reason.
FailureCause refusal(std::string subject, const std::string& couldNot, int error) {
    return {std::move(subject), {}, " " + couldNot + " (" + systemReason(error) + ")"};
}

[[noreturn]] void failWithErrno(int error, FileAction action, const char* where,
                                FailureCause cause) {
    fail(failureNumber(error, action), where, std::move(cause));
}

bool isDiskFull(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

std::string currentFolderPath() {
    std::vector<char> buffer(PATH_MAX);
    if (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        return "the current folder";
    }
    return buffer.data();
}

// The full path of `onDisk`, a path relative to the current folder unless absolute.
std::string fullPath(const std::string& onDisk) {
    if (!onDisk.empty() && onDisk.front() == '/') {
        return onDisk;
    }
    const std::string folder = currentFolderPath();
    if (onDisk.empty() || onDisk == ".") {
        return folder;
    }
    return folder.back() == '/' ? folder + onDisk : folder + "/" + onDisk;
}

// How a file was to be opened, for the cause of a refusal.
enum class Use { ReadStandings, ReadWorkFile, WriteWorkFile };

// Why the system would not open `shown` (a full path) for `use`.
FailureCause openRefusal(const std::string& shown, Use use, int error) {
    switch (error) {
        case EISDIR:
            return {shown, {}, " is a folder, not a file"};
        case ELOOP:
            // Work files are opened without following a link; a standings path may run through
            // links, but not through a loop of them.
            if (use != Use::ReadStandings) {
                return {shown, {}, " is a symbolic link, and VQR Info uses no link as a work file"};
            }
            break;
        case EMFILE:
        case ENFILE:
            return refusal(shown, "could not be opened: no file handle is left", error);
        default:
            break;
    }
    if (isDiskFull(error)) {
        return refusal(shown, "could not be created: the disk is full", error);
    }
    if (error == EACCES || error == EPERM || error == EROFS) {
        return refusal(shown, use == Use::WriteWorkFile ? "may not be written" : "may not be read",
                       error);
    }
    return refusal(shown, "could not be opened", error);
}

// What emptying a work file needs to know of it, as it was found when it was opened.
struct OpenedStatus {
    nlink_t links = 1;
    off_t size = 0;
};

// Whose a descriptor is: the open file's own, or lent by the record of created work files.
enum class Descriptor { Own, Lent };

void letGo(int fd, Descriptor descriptor) {
    if (descriptor == Descriptor::Lent) {
        giveBackRecordedDescriptor(fd);
    } else {
        ::close(fd);
    }
}

class PosixOpenFile : public OpenFile {
  public:
    PosixOpenFile(int fd, Descriptor descriptor, FileIdentity identity, OpenedStatus opened,
                  std::string onDisk)
        : fd_(fd),
          descriptor_(descriptor),
          identity_(identity),
          opened_(opened),
          onDisk_(std::move(onDisk)) {}
    ~PosixOpenFile() override { letGo(fd_, descriptor_); }
    PosixOpenFile(const PosixOpenFile&) = delete;
    PosixOpenFile& operator=(const PosixOpenFile&) = delete;

    FileIdentity identity() const override { return identity_; }
    std::optional<std::uint64_t> lengthWhenOpened() const override {
        return static_cast<std::uint64_t>(opened_.size);
    }

    // From the file's start on, whatever was written through the same descriptor before.
    std::size_t read(std::span<std::uint8_t> buffer) override {
        for (;;) {
            const ssize_t got = ::pread(fd_, buffer.data(), buffer.size(), readAt_);
            if (got >= 0) {
                readAt_ += got;
                return static_cast<std::size_t>(got);
            }
            if (errno != EINTR) {
                const int error = errno;
                failWithErrno(error, FileAction::Transfer, "read",
                              refusal(fullPath(onDisk_), "could not be read", error));
            }
        }
    }

    void write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put <= 0) {
                const int error = put < 0 ? errno : ENOSPC;
                failWithErrno(error, FileAction::Transfer, "write",
                              refusal(fullPath(onDisk_),
                                      isDiskFull(error) ? "could not be written: the disk is full"
                                                        : "could not be written",
                                      error));
            }
            bytes.remove_prefix(static_cast<std::size_t>(put));
        }
    }

    void empty() override {
        // A work file with a second name (a hard link) is another file too; emptying it would
        // change that file, so it is refused like a symbolic link. The file is emptied just after
        // it is opened, so what opening it found still holds.
        if (opened_.links > 1) {
            fail(err::PathFileAccessError, "empty",
                 {fullPath(onDisk_),
                  {},
                  " has a second name (a hard link): VQR Info empties only files of its own"});
        }
        // A file that is already empty is left alone: on ext4 a truncation, even to the same
        // length, makes the next close write the file's data out at once, which slowed every
        // run by half a millisecond for files deleted moments later.
        if (opened_.size == 0) {
            return;
        }
        if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) {
            const int error = errno;
            failWithErrno(error, FileAction::WorkFile, "empty",
                          refusal(fullPath(onDisk_), "could not be emptied", error));
        }
    }

  private:
    int fd_;
    Descriptor descriptor_;
    off_t readAt_ = 0;
    FileIdentity identity_;
    OpenedStatus opened_;
    // The path it was opened by; its full path is worked out only for the cause of a failure.
    std::string onDisk_;
};

// A folder open for its advisory lock.
class PosixFolderLock : public LockHandle {
  public:
    explicit PosixFolderLock(int fd) : fd_(fd) {}
    ~PosixFolderLock() override { ::close(fd_); }
    PosixFolderLock(const PosixFolderLock&) = delete;
    PosixFolderLock& operator=(const PosixFolderLock&) = delete;

    LockResult tryLock() override {
        for (;;) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                return LockResult::Locked;
            }
            if (errno == EWOULDBLOCK) {
                return LockResult::HeldElsewhere;
            }
            if (errno != EINTR) {
                // A file system without locks (some network shares): the run goes on unlocked.
                return LockResult::Unsupported;
            }
        }
    }

  private:
    int fd_;
};

// Takes over `fd`, opened by the path `onDisk`; only plain files are accepted, so a
// directory, a pipe or a device never stands in for a standings or work file.
std::unique_ptr<OpenFile> adoptPlainFile(int fd, FileAction action, std::string onDisk,
                                         Descriptor descriptor = Descriptor::Own) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        letGo(fd, descriptor);
        failWithErrno(error, action, "open",
                      refusal(fullPath(onDisk), "could not be looked at", error));
    }
    if (!S_ISREG(status.st_mode)) {
        letGo(fd, descriptor);
        fail(err::PathFileAccessError, "open",
             {fullPath(onDisk),
              {},
              S_ISDIR(status.st_mode) ? " is a folder, not a file"
                                      : " is not a plain file (a device or a pipe)"});
    }
    // O_NONBLOCK, which keeps the open of a pipe from waiting for its writer, changes nothing for
    // a plain file, so it stays set.
    return std::make_unique<PosixOpenFile>(fd, descriptor, identityOf(status),
                                           OpenedStatus{status.st_nlink, status.st_size},
                                           std::move(onDisk));
}

// Counts the directories from the current one up to the root through "..", which has no length
// limit, for a current directory whose path is too long for getcwd.
std::size_t depthByWalkingUp() {
    // O_PATH needs no read permission on the directories passed through.
    constexpr int directoryFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    int here = ::open(".", directoryFlags);
    std::size_t depth = 0;
    while (here >= 0) {
        const int parent = ::openat(here, "..", directoryFlags);
        struct stat hereStatus {};
        struct stat parentStatus {};
        const bool known =
            parent >= 0 && ::fstat(here, &hereStatus) == 0 && ::fstat(parent, &parentStatus) == 0;
        ::close(here);
        here = parent;
        // The root is its own parent.
        if (!known || (parentStatus.st_dev == hereStatus.st_dev &&
                       parentStatus.st_ino == hereStatus.st_ino)) {
            break;
        }
        ++depth;
    }
    if (here >= 0) {
        ::close(here);
    }
    return depth;
}

std::size_t currentDirectoryDepth() {
    std::vector<char> buffer(PATH_MAX);
    if (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        return depthByWalkingUp();
    }
    std::size_t depth = 0;
    for (std::size_t i = 0; buffer[i] != '\0'; ++i) {
        if (buffer[i] == '/' && buffer[i + 1] != '/' && buffer[i + 1] != '\0') {
            ++depth;
        }
    }
    return depth;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// The entry of `directory` that spells `name` in other letter cases; the first in byte order
// when there are several, so the choice does not depend on the directory's order.
std::optional<std::string> caseInsensitiveEntry(const std::string& directory,
                                                const std::string& name) {
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (sameIgnoringCase(entryName, name) && (!found || entryName < *found)) {
            found = std::string(entryName);
        }
    }
    ::closedir(dir);
    return found;
}

std::string joined(const std::string& directory, const std::string& name) {
    if (directory.empty()) {
        return name;
    }
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

[[noreturn]] void failLookingAt(const std::string& candidate) {
    const int error = errno;
    failWithErrno(error, FileAction::Reading, "open",
                  refusal(fullPath(candidate), "could not be looked at", error));
}

// The components of `parts` joined as they are written.
std::string writtenPath(const PathParts& parts) {
    std::string path = parts.absolute ? "/" : "";
    for (const std::string& component : parts.components) {
        path = joined(path, component);
    }
    return path.empty() ? "." : path;
}

// The path on disk that a configuration path (`written`) names: each component as written when
// it exists, else its match in other letter cases. err::PathNotFound for a missing directory,
// err::FileNotFound for a missing file.
std::string resolvedPath(const std::string& written, const PathParts& parts) {
    std::string resolved = parts.absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.components.size(); ++i) {
        const std::string& component = parts.components[i];
        const bool isLast = i + 1 == parts.components.size();
        std::string candidate = joined(resolved, component);
        struct stat status {};
        if (::stat(candidate.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                failLookingAt(candidate);
            }
            const std::optional<std::string> match =
                component == "." || component == ".." ? std::nullopt
                                                      : caseInsensitiveEntry(resolved, component);
            if (!match && isLast) {
                fail(err::FileNotFound, "open",
                     fileNotFoundCause(written, parts.absolute, fullPath(".")));
            }
            if (!match) {
                fail(err::PathNotFound, "open", noFolderCause(written, fullPath(candidate)));
            }
            candidate = joined(resolved, *match);
            if (::stat(candidate.c_str(), &status) != 0) {
                failLookingAt(candidate);
            }
        }
        if (!isLast && !S_ISDIR(status.st_mode)) {
            fail(err::PathNotFound, "open", notAFolderCause(written, fullPath(candidate)));
        }
        resolved = std::move(candidate);
    }
    return resolved.empty() ? "." : resolved;
}

}  // namespace

std::string PosixFileLayer::currentFolder() const {
    return currentFolderPath();
}

std::unique_ptr<OpenFile> PosixFileLayer::openForReading(const std::string& path) {
    const PathParts parts = splitReadPath(path, PathLimits{NAME_MAX, PATH_MAX}, DriveLetters::None,
                                          [](char) { return currentDirectoryDepth(); });
    constexpr int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    // The path as written is, as a rule, there: then it is what the search below would find, and
    // the search, a look at each of its names, is needed only to find another spelling or to say
    // what is wrong.
    const std::string asWritten = writtenPath(parts);
    if (const int fd = ::open(asWritten.c_str(), flags); fd >= 0) {
        return adoptPlainFile(fd, FileAction::Reading, asWritten);
    }
    const std::string onDisk = resolvedPath(path, parts);
    const int fd = ::open(onDisk.c_str(), flags);
    if (fd < 0) {
        const int error = errno;
        failWithErrno(error, FileAction::Reading, "open",
                      openRefusal(fullPath(onDisk), Use::ReadStandings, error));
    }
    return adoptPlainFile(fd, FileAction::Reading, onDisk);
}

std::unique_ptr<OpenFile> PosixFileLayer::openWorkFile(const std::string& name,
                                                       WorkFileAccess access) {
    if (name.empty()) {
        fail(err::BadFileNameOrNumber, "open", {"an empty name", {}, " names no work file"});
    }
    if (access == WorkFileAccess::Read) {
        if (std::unique_ptr<OpenFile> written = writtenWorkFile(name)) {
            return written;
        }
    }
    const int mode = access == WorkFileAccess::Write ? O_WRONLY : O_RDONLY;
    const int fd =
        openRecordingCreation(name, mode | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        struct stat status {};
        const bool exists = ::lstat(name.c_str(), &status) == 0;
        // A file that is not there yet was refused by its folder.
        FailureCause cause =
            !exists && (error == EACCES || error == EPERM || error == EROFS)
                ? refusal(fullPath("."), "is not writable: the work files cannot be created", error)
            : !exists && isDiskFull(error)
                ? refusal(fullPath("."), "is full: the work files cannot be created", error)
                : openRefusal(
                      fullPath(name),
                      access == WorkFileAccess::Write ? Use::WriteWorkFile : Use::ReadWorkFile,
                      error);
        failWithErrno(error, FileAction::WorkFile, "open", std::move(cause));
    }
    const bool lent = isRecordedDescriptor(fd);
    std::unique_ptr<OpenFile> file =
        adoptPlainFile(fd, FileAction::WorkFile, name, lent ? Descriptor::Lent : Descriptor::Own);
    if (access == WorkFileAccess::Write) {
        if (lent) {
            writtenThroughRecord_.insert_or_assign(name, file->identity());
        } else {
            writtenThroughRecord_.erase(name);
        }
    }
    return file;
}

std::unique_ptr<OpenFile> PosixFileLayer::writtenWorkFile(const std::string& name) {
    const auto written = writtenThroughRecord_.find(name);
    if (written == writtenThroughRecord_.end()) {
        return nullptr;
    }
    // The file the name stands for now, which a new open would find; when it is the one written,
    // its descriptor reads it as that open would.
    struct stat named {};
    if (::lstat(name.c_str(), &named) != 0 || identityOf(named) != written->second) {
        return nullptr;
    }
    const int fd = lendRecordedDescriptor(name);
    if (fd < 0) {
        return nullptr;
    }
    return std::make_unique<PosixOpenFile>(fd, Descriptor::Lent, written->second,
                                           OpenedStatus{named.st_nlink, named.st_size}, name);
}

void PosixFileLayer::deleteFile(const std::string& name) {
    if (name.empty()) {
        fail(err::BadFileNameOrNumber, "kill", {"an empty name", {}, " names no work file"});
    }
    if (::unlink(name.c_str()) != 0) {
        const int error = errno;
        failWithErrno(error, FileAction::Deleting, "kill",
                      error == ENOENT ? FailureCause{"the work file " + name,
                                                     {},
                                                     " vanished from " + fullPath(".") +
                                                         " before VQR Info could delete it"}
                                      : refusal(fullPath(name), "could not be deleted", error));
    }
    writtenThroughRecord_.erase(name);
    forgetCreatedFile(name);
}

std::unique_ptr<LockHandle> PosixFileLayer::openLeagueLock(const std::string&) {
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // A folder that may be entered but not read cannot be locked: the run goes on unlocked,
        // as on a file system without locks.
        return nullptr;
    }
    return std::make_unique<PosixFolderLock>(fd);
}

std::unique_ptr<FileLayer> systemFileLayer() {
    return std::make_unique<PosixFileLayer>();
}

}  // namespace vqr
