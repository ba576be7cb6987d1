/*
 * Takes away a folder's write permission and, for root, sets the immutable flag as well, until the
 * guard ends. immutable_ records whether that flag was really set, so the destructor clears it
 * only then, before it restores the owner's permissions.
 */
#include "support/read_only_folder_posix.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vqr::test {

namespace fs = std::filesystem;

ReadOnlyFolder::ReadOnlyFolder(const fs::path& folder) : folder_(folder) {
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() == 0) {
        immutable_ = setImmutable(true);
    }
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (immutable_) {
        setImmutable(false);
    }
    // This comes after the flag is cleared, because an immutable folder refuses permission changes
    // even from root.
    fs::permissions(folder_, fs::perms::owner_all);
}

bool ReadOnlyFolder::refusesNewFiles() const {
    const int fd = ::open((folder_ / "PROBE").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        return true;
    }
    ::close(fd);
    ::unlink((folder_ / "PROBE").c_str());
    return false;
}

bool ReadOnlyFolder::setImmutable(bool on) const {
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Starting from the flags just read keeps the folder's others as they were.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

}  // namespace vqr::test
