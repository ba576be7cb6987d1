#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bulletin/output_file.h"
#include "common/ending_held.h"
#include "common/ending_signals.h"
#include "common/file_identity_posix.h"

namespace vqr {

namespace {

// As many links as the system itself follows in one lookup before it gives up (ELOOP).
constexpr int linkLimit = 40;
// How many unique names are tried for the temporary file before giving up.
constexpr int nameAttempts = 100;
// Room for the target's name in the temporary file's name, within the system's NAME_MAX.
constexpr std::size_t keptNameLength = 200;

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The temporary file as an ending action finds it, in fixed room: its folder and the file itself
// held open (by the output, which closes them only after the record is given up), so that a file
// put in its place by someone else is never removed. One output at a time is recorded.
struct TemporaryRecord {
    int folder = -1;
    int held = -1;
    std::array<char, NAME_MAX + 1> name{};
    volatile std::sig_atomic_t live = 0;
};

TemporaryRecord temporary;

// Whether `name` in `folder` still names the file held open as `held`.
bool stillNames(int folder, const char* name, int held) {
    struct stat named {};
    struct stat ours {};
    return ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(held, &ours) == 0 &&
           sameFile(named, ours);
}

void removeIfStillOurs(int folder, const char* name, int held) {
    if (stillNames(folder, name, held)) {
        ::unlinkat(folder, name, 0);
    }
}

// The ending action: async-signal-safe.
void removeTemporaryFile() {
    if (temporary.live != 0) {
        removeIfStillOurs(temporary.folder, temporary.name.data(), temporary.held);
        temporary.live = 0;
    }
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string currentFolder() {
    std::array<char, PATH_MAX> buffer{};
    return ::getcwd(buffer.data(), buffer.size()) != nullptr ? buffer.data() : ".";
}

// `path` made absolute as written, for a failure that cannot resolve it further.
std::string absoluteAsWritten(const std::string& path) {
    return path.starts_with('/') ? path : currentFolder() + "/" + path;
}

std::string realPath(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) {
        return {};
    }
    std::string folder = real;
    std::free(real);
    return folder;
}

// Follows the symbolic links `path` names, up to a file that is not one or a name that is not
// there yet (a link may lead to a file still to be made). False, with errno set, when it cannot.
bool followLinks(std::string& path) {
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            return errno == ENOENT;
        }
        if (!S_ISLNK(status.st_mode)) {
            return true;
        }
        if (links == linkLimit) {
            errno = ELOOP;
            return false;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0) {
            errno = length == 0 ? ENOENT : errno;
            return false;
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : folderOf(path) + "/" + target;
    }
}

// A short name unlike any other run's: the process number and a few pseudo-random letters.
std::string uniqueSuffix() {
    static std::uint64_t state =
        (static_cast<std::uint64_t>(::getpid()) << 32) ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix = std::to_string(::getpid()) + "-";
    for (std::uint64_t bits = state, n = 0; n < 6; ++n, bits /= letters.size()) {
        suffix += letters[bits % letters.size()];
    }
    return suffix;
}

std::string failure(const std::string& path, int error) {
    return path + ": " + std::strerror(error);
}

// What took the place of the file that the name led to when it was looked at.
std::string changedUnderfoot(const std::string& path) {
    return path + ": it changed while it was being opened";
}

}  // namespace

struct OutputFile::State {
    std::string target;  // absolute, every link followed
    int fd = -1;
    bool direct = false;
    bool exists = false;  // whether the target was there when the run began
    FileIdentity identity;
    // The target's folder, held open, with the target's name in it and the temporary file's.
    int folder = -1;
    FileIdentity folderIdentity;
    std::string name;
    std::string temporaryName;
    int held = -1;  // the temporary file, open until the end
    bool recorded = false;
    bool replaced = false;

    // Gives up the record, and with it the ending action's claim on the temporary file.
    void forgetRecord() {
        if (recorded) {
            temporary.live = 0;
            recorded = false;
            removeEndingAction(removeTemporaryFile);
        }
    }

    ~State() {
        if (fd >= 0) {
            ::close(fd);
        }
        if (held >= 0) {
            const EndingHeld ending;
            if (!replaced) {
                removeIfStillOurs(folder, temporaryName.c_str(), held);
            }
            forgetRecord();
            ::close(held);
        }
        if (folder >= 0) {
            ::close(folder);
        }
    }
};

OutputFile::OutputFile(Target target, std::unique_ptr<State> state)
    : target_(std::move(target)), state_(std::move(state)) {}

OutputFile::~OutputFile() = default;

int OutputFile::fd() const {
    return state_->fd;
}

bool OutputFile::isNamed(const std::string& name) const {
    struct stat named {};
    if (::lstat(name.c_str(), &named) == 0) {
        return isFile(identityOf(named));
    }
    struct stat here {};
    return !target_.exists && ::stat(".", &here) == 0 &&
           identityOf(here) == state_->folderIdentity && name == state_->name;
}

std::unique_ptr<OutputFile> OutputFile::finished(std::unique_ptr<State> state) {
    Target target{state->target, state->direct, state->exists, state->identity};
    return std::unique_ptr<OutputFile>(new OutputFile(std::move(target), std::move(state)));
}

std::unique_ptr<OutputFile> OutputFile::create(const std::string& path, std::string& error) {
    auto state = std::make_unique<State>();
    // Written into directly from `fd`, the file named `path`.
    const auto directly = [&state, &path, &error](int fd) -> std::unique_ptr<OutputFile> {
        const int openError = errno;
        const std::string real = realPath(path);
        errno = openError;
        state->target = real.empty() ? absoluteAsWritten(path) : real;
        state->fd = fd;
        struct stat opened {};
        if (fd < 0 || ::fstat(fd, &opened) != 0) {
            error = failure(state->target, errno);
            return nullptr;
        }
        state->direct = true;
        state->exists = true;
        state->identity = identityOf(opened);
        return finished(std::move(state));
    };
    struct stat followed {};
    const bool found = ::stat(path.c_str(), &followed) == 0;
    // Not a regular file: written into as a redirection writes into it, whatever it is; only
    // what the name led to when it was looked at, so that a file that took its place since is
    // not written through.
    if (found && !S_ISREG(followed.st_mode)) {
        std::unique_ptr<OutputFile> file =
            directly(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
        if (file && !file->isFile(identityOf(followed))) {
            error = changedUnderfoot(file->targetPath());
            return nullptr;
        }
        return file;
    }
    // The file that standard output or standard error already is (/dev/stdout when the output is
    // redirected to a file): written into through that descriptor, at its place and in its mode
    // (appending after `>>`), as a redirection to it would; replacing it would lose what it held.
    for (const int standard : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat open {};
        if (found && ::fstat(standard, &open) == 0 && sameFile(open, followed)) {
            return directly(::fcntl(standard, F_DUPFD_CLOEXEC, 0));
        }
    }

    std::string resolved = path;
    if (!followLinks(resolved)) {
        error = failure(absoluteAsWritten(resolved), errno);
        return nullptr;
    }
    state->name = nameOf(resolved);
    const std::string folder = realPath(folderOf(resolved));
    if (folder.empty()) {
        error = failure(absoluteAsWritten(resolved), errno);
        return nullptr;
    }
    state->target = (folder == "/" ? "" : folder) + "/" + state->name;
    if (state->name.empty() || state->name == "." || state->name == "..") {
        error = failure(state->target, EISDIR);
        return nullptr;
    }
    state->folder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat folderStatus {};
    if (state->folder < 0 || ::fstat(state->folder, &folderStatus) != 0) {
        error = failure(state->target, errno);
        return nullptr;
    }
    state->folderIdentity = identityOf(folderStatus);
    struct stat existing {};
    state->exists =
        ::fstatat(state->folder, state->name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (state->exists && !S_ISREG(existing.st_mode)) {
        error = changedUnderfoot(state->target);
        return nullptr;
    }
    state->identity = identityOf(existing);

    const std::string prefix = "." + state->name.substr(0, keptNameLength) + ".";
    for (int attempt = 0; attempt < nameAttempts && state->fd < 0; ++attempt) {
        const std::string name = prefix + uniqueSuffix();
        const EndingHeld ending;
        state->fd = ::openat(state->folder, name.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (state->fd < 0) {
            if (errno != EEXIST) {
                error = failure(state->target, errno);
                return nullptr;
            }
            continue;
        }
        state->temporaryName = name;
        state->held = ::fcntl(state->fd, F_DUPFD_CLOEXEC, 0);
        if (state->held < 0) {
            error = failure(state->target, errno);
            ::unlinkat(state->folder, name.c_str(), 0);
            return nullptr;
        }
        if (temporary.live == 0) {
            temporary.folder = state->folder;
            temporary.held = state->held;
            std::memcpy(temporary.name.data(), name.c_str(), name.size() + 1);
            temporary.live = 1;
            state->recorded = true;
            addEndingAction(removeTemporaryFile);
        }
    }
    if (state->fd < 0) {
        error = failure(state->target, EEXIST);
        return nullptr;
    }
    if (state->exists) {
        // Its owner and group where this process may give them (root may), else its group where
        // the user is in it; its permission bits, but never set-user or set-group-ID on a file
        // that now holds the report.
        if (::fchown(state->fd, existing.st_uid, existing.st_gid) != 0 &&
            ::fchown(state->fd, static_cast<uid_t>(-1), existing.st_gid) != 0) {
            errno = 0;
        }
        if (::fchmod(state->fd, existing.st_mode & 0777) != 0) {
            errno = 0;
        }
    }
    return finished(std::move(state));
}

std::string OutputFile::replace() {
    State& state = *state_;
    if (state.direct) {
        const int closed = ::close(state.fd);
        state.fd = -1;
        return closed == 0 ? std::string() : std::strerror(errno);
    }
    const bool synced = ::fsync(state.fd) == 0;
    const int syncError = errno;
    const bool closed = ::close(state.fd) == 0;
    const int closeError = errno;
    state.fd = -1;
    if (!synced || !closed) {
        return std::strerror(synced ? closeError : syncError);
    }
    const EndingHeld ending;
    if (!stillNames(state.folder, state.temporaryName.c_str(), state.held)) {
        return "its temporary file " + state.temporaryName + " was taken away";
    }
    // What has taken the target's place since the run began (a folder, a device) is not the
    // run's to replace.
    struct stat now {};
    if (::fstatat(state.folder, state.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(now.st_mode)) {
        return "it is no longer a regular file";
    }
    if (::renameat(state.folder, state.temporaryName.c_str(), state.folder, state.name.c_str()) !=
        0) {
        return std::strerror(errno);
    }
    state.replaced = true;
    state.forgetRecord();
    return {};
}

}  // namespace vqr
