/*
 * Creates the temporary file, lends out its descriptor for writing and renames it over the target
 * in replace(). The destructor undoes whatever replace() did not complete.
 */
#include "bulletin/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vqr {

OutputFile::OutputFile(std::string path, std::string temporaryPath, int fd)
    : path_(std::move(path)), temporaryPath_(std::move(temporaryPath)), fd_(fd) {}

std::unique_ptr<OutputFile> OutputFile::create(const std::string& path, std::string& error) {
    std::string temporary = path + ".tmp";
    // Removed first, so that a link left there is not followed and a file of another run is not
    // written through.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        error = std::strerror(errno);
        return nullptr;
    }
    // O_EXCL makes this fail if the name reappeared after the unlink, instead of opening that
    // file.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<OutputFile>(new OutputFile(path, std::move(temporary), fd));
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!replaced_) {
        ::unlink(temporaryPath_.c_str());
    }
}

std::string OutputFile::replace() {
    // Synced before the rename, so FILE is not replaced by data that failed to reach the disk.
    // Each errno is saved at once because the next call may overwrite it.
    const bool synced = ::fsync(fd_) == 0;
    const int syncError = errno;
    const bool closed = ::close(fd_) == 0;
    const int closeError = errno;
    // Keeps the destructor from closing the same number again.
    fd_ = -1;
    if (!synced || !closed) {
        return std::strerror(synced ? closeError : syncError);
    }
    if (std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        return std::strerror(errno);
    }
    replaced_ = true;
    return {};
}

}  // namespace vqr
