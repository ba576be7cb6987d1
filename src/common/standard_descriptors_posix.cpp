#include "common/standard_descriptors.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace vqr {

namespace {

// Whether each of descriptors 0, 1 and 2 is closed. One poll, which marks a number that is not
// open with POLLNVAL and waits for nothing, looks at all three; should it fail, each is asked.
std::array<bool, 3> closedStandardDescriptors() {
    std::array<pollfd, 3> polled{
        {{STDIN_FILENO, 0, 0}, {STDOUT_FILENO, 0, 0}, {STDERR_FILENO, 0, 0}}};
    int answered = -1;
    do {
        answered = ::poll(polled.data(), polled.size(), 0);
    } while (answered < 0 && errno == EINTR);
    std::array<bool, 3> closed{};
    for (std::size_t i = 0; i < polled.size(); ++i) {
        closed[i] = answered >= 0 ? (polled[i].revents & POLLNVAL) != 0
                                  : ::fcntl(polled[i].fd, F_GETFD) < 0 && errno == EBADF;
    }
    return closed;
}

}  // namespace

bool prepareStandardDescriptors() {
    const std::array<bool, 3> closed = closedStandardDescriptors();
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (!closed[static_cast<std::size_t>(fd)]) {
            continue;
        }
        // An open takes the lowest free number, which is this one: those below it are open.
        if (::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) < 0) {
            return false;
        }
    }
    return true;
}

}  // namespace vqr
