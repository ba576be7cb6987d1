/*
 * Carries bytes through a pipe of the Windows C runtime, with -1 marking an end that is closed or
 * was never opened.
 */
#include <fcntl.h>
#include <io.h>

#include "support/fd_pipe.h"

namespace vqr::test {

FdPipe::FdPipe() {
    // Binary mode passes the bytes through unchanged; text mode would translate line ends on the
    // way.
    if (::_pipe(fds_, 64 * 1024, _O_BINARY) != 0) {
        fds_[0] = fds_[1] = -1;
    }
}

FdPipe::~FdPipe() {
    for (const int fd : fds_) {
        if (fd >= 0) {
            ::_close(fd);
        }
    }
}

bool FdPipe::write(std::string_view bytes) {
    return ::_write(fds_[1], bytes.data(), static_cast<unsigned>(bytes.size())) ==
           static_cast<int>(bytes.size());
}

void FdPipe::closeWriting() {
    if (fds_[1] >= 0) {
        ::_close(fds_[1]);
        fds_[1] = -1;
    }
}

std::string FdPipe::readAll() {
    closeWriting();
    std::string text;
    char buffer[4096];
    int got = 0;
    while ((got = ::_read(fds_[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace vqr::test
