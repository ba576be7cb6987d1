#include "common/fd_io.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>

namespace vqr {

namespace {

// Waits until `fd` can take more bytes, or says why it cannot (an error, a hang-up).
void waitWritable(int fd) {
    pollfd entry{fd, POLLOUT, 0};
    while (::poll(&entry, 1, -1) < 0 && errno == EINTR) {
    }
}

constexpr std::size_t mostDropped = 64 * 1024;
constexpr std::chrono::milliseconds longestDrop{50};

}  // namespace

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            // A non-blocking output that is full: retrying at once would spin a processor.
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                waitWritable(fd);
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

ByteRead readByte(int fd, char& byte, int timeoutMs) {
    for (;;) {
        const ssize_t got = ::read(fd, &byte, 1);
        if (got == 1) {
            return ByteRead::Got;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // A non-blocking input with nothing in it yet has not ended.
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (waitReadable(fd, timeoutMs)) {
                continue;
            }
            return ByteRead::NotYet;
        }
        return ByteRead::Ended;
    }
}

bool waitReadable(int fd, int timeoutMs) {
    pollfd entry{fd, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, timeoutMs);
        if (ready >= 0) {
            return ready > 0;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

void dropPendingInput(int fd) {
    // Fails, changing nothing, where `fd` is no terminal.
    ::tcflush(fd, TCIFLUSH);
    std::array<char, 4096> scratch{};
    std::size_t dropped = 0;
    const auto deadline = std::chrono::steady_clock::now() + longestDrop;
    while (dropped < mostDropped && std::chrono::steady_clock::now() < deadline &&
           waitReadable(fd, 0)) {
        const ssize_t got = ::read(fd, scratch.data(), scratch.size());
        if (got > 0) {
            dropped += static_cast<std::size_t>(got);
        } else if (got == 0 || errno != EINTR) {
            return;
        }
    }
}

bool isTerminal(int fd) {
    return ::isatty(fd) == 1;
}

}  // namespace vqr
