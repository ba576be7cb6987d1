#include "intake/created_work_files_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace vqr {

namespace {

// A descriptor of the file is held open: while it is, the system cannot give the file's number
// to another file, so a file of that name with the same number is still the one created.
struct CreatedFile {
    std::array<char, 64> name{};  // ends with a zero byte
    int held = -1;
    volatile std::sig_atomic_t live = 0;
};

// Room for the four work files, and for a few names more.
std::array<CreatedFile, 8> created;

// How often a work file that vanishes between finding it there and opening it is created anew.
constexpr int creationAttempts = 3;

// Holds every signal off while it lives; errno is kept as it was at its end.
class SignalsHeld {
  public:
    SignalsHeld() {
        sigset_t all;
        sigfillset(&all);
        ::sigprocmask(SIG_BLOCK, &all, &previous_);
    }
    ~SignalsHeld() {
        const int error = errno;
        ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
        errno = error;
    }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t previous_{};
};

// The record of `name`, or room for it; null when there is none.
CreatedFile* slotFor(const std::string& name) {
    CreatedFile* unused = nullptr;
    for (CreatedFile& file : created) {
        if (file.live != 0 && name == file.name.data()) {
            return &file;
        }
        if (file.live == 0 && unused == nullptr) {
            unused = &file;
        }
    }
    return unused;
}

void forget(CreatedFile& file) {
    file.live = 0;
    ::close(file.held);
    file.held = -1;
}

// A name without room is not recorded: the file then stays behind, as every work file did.
void record(const std::string& name, int fd) {
    CreatedFile* slot = slotFor(name);
    if (slot == nullptr || name.size() >= slot->name.size()) {
        return;
    }
    if (slot->live != 0) {
        forget(*slot);
    }
    slot->held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (slot->held < 0) {
        return;
    }
    std::memcpy(slot->name.data(), name.c_str(), name.size() + 1);
    slot->live = 1;
}

}  // namespace

int openRecordingCreation(const std::string& name, int flags) {
    // A work file opened for reading was as a rule written by this run just before: opened as it
    // is first, it costs one call where trying to create it first costs four.
    if ((flags & O_ACCMODE) == O_RDONLY) {
        const int existing = ::open(name.c_str(), flags);
        if (existing >= 0 || errno != ENOENT) {
            return existing;
        }
    }
    for (int attempt = 0; attempt < creationAttempts; ++attempt) {
        {
            const SignalsHeld held;
            const int fd = ::open(name.c_str(), flags | O_CREAT | O_EXCL, 0666);
            if (fd >= 0) {
                record(name, fd);
                return fd;
            }
        }
        if (errno != EEXIST) {
            return -1;
        }
        const int existing = ::open(name.c_str(), flags);
        if (existing >= 0 || errno != ENOENT) {
            return existing;
        }
    }
    return -1;
}

void forgetCreatedFile(const std::string& name) {
    for (CreatedFile& file : created) {
        if (file.live != 0 && name == file.name.data()) {
            forget(file);
        }
    }
}

void removeCreatedWorkFiles() {
    for (CreatedFile& file : created) {
        if (file.live == 0) {
            continue;
        }
        struct stat named {};
        struct stat ours {};
        if (::lstat(file.name.data(), &named) == 0 && ::fstat(file.held, &ours) == 0 &&
            named.st_dev == ours.st_dev && named.st_ino == ours.st_ino) {
            ::unlink(file.name.data());
        }
        forget(file);
    }
}

}  // namespace vqr
