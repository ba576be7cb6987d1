/*
 * Carries bytes through a POSIX pipe, with -1 marking an end that is closed or was never opened.
 */
#include <unistd.h>

#include "support/fd_pipe.h"

namespace vqr::test {

FdPipe::FdPipe() {
    if (::pipe(fds_) != 0) {
        fds_[0] = fds_[1] = -1;
    }
}

FdPipe::~FdPipe() {
    for (const int fd : fds_) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

bool FdPipe::write(std::string_view bytes) {
    return ::write(fds_[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

void FdPipe::closeWriting() {
    if (fds_[1] >= 0) {
        ::close(fds_[1]);
        fds_[1] = -1;
    }
}

std::string FdPipe::readAll() {
    // The loop below stops at the end of the data, which read reports only once no writing end is
    // open.
    closeWriting();
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fds_[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace vqr::test
