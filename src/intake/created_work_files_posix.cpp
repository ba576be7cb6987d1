#include "intake/created_work_files_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/ending_held.h"
#include "intake/created_file_record.h"

namespace vqr {

namespace {

// The record's primitives on POSIX: descriptors, open(2)'s flags; the signals that end the
// program run on its own thread, between two of its steps.
struct PosixFiles {
    using Char = char;
    using Handle = int;
    using Access = int;

    static constexpr Handle none() { return -1; }

    static Handle openExisting(const char* name, int flags) { return ::open(name, flags); }
    // A file created for writing is opened for reading as well: its lines are read back.
    static Handle createExclusive(const char* name, int flags) {
        const int access = (flags & O_ACCMODE) == O_WRONLY ? O_RDWR : flags & O_ACCMODE;
        return ::open(name, (flags & ~O_ACCMODE) | access | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    }
    static bool lastWasMissing() { return errno == ENOENT; }
    static bool lastWasTaken() { return errno == EEXIST; }
    static void refuse(Unrecordable why) {
        errno = why == Unrecordable::NameTooLong ? ENAMETOOLONG : EMFILE;
    }

    // A work file opened for reading was as a rule written by this run just before: opened as it
    // is first, it costs one call where trying to create it first costs four.
    static bool opensExistingFirst(int flags) { return (flags & O_ACCMODE) == O_RDONLY; }

    // The descriptor that created a file is opened close-on-exec: no child inherits it.
    static constexpr bool keepsCreatedHandle = true;
    static void release(int fd) { ::close(fd); }

    static void removeIfSame(const char* name, int held) {
        struct stat named {};
        struct stat ours {};
        if (::lstat(name, &named) == 0 && ::fstat(held, &ours) == 0 &&
            named.st_dev == ours.st_dev && named.st_ino == ours.st_ino) {
            ::unlink(name);
        }
    }

    using EndingHeld = vqr::EndingHeld;
    // A signal handler runs in place of the program's next step: a record cleared before its
    // descriptor is closed is never read half-forgotten.
    static constexpr bool endingRunsAlongside = false;
};

CreatedFileRecord<PosixFiles> created;

}  // namespace

int openRecordingCreation(const std::string& name, int flags) {
    return created.open(name, flags);
}

bool isRecordedDescriptor(int fd) {
    return created.keeps(fd);
}

int lendRecordedDescriptor(const std::string& name) {
    return created.lend(name);
}

void giveBackRecordedDescriptor(int fd) {
    created.giveBack(fd);
}

void forgetCreatedFile(const std::string& name) {
    created.forget(name);
}

void removeCreatedWorkFiles() {
    created.removeAll();
}

}  // namespace vqr
