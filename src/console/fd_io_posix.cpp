/*
 * Wraps write and poll so that callers get one yes or no instead of partial counts and interrupted
 * calls.
 */
#include "console/fd_io_posix.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace vqr {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            return false;
        }
        // After a short write only the tail is left: 4 of 10 bytes taken means another round with
        // 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool waitReadable(int fd, int timeoutMs) {
    pollfd entry{fd, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, timeoutMs);
        if (ready >= 0) {
            // Hang-ups count as ready too, since poll reports them unasked.
            return ready > 0;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

}  // namespace vqr
