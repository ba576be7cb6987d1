#include "terminal/terminal_keys_posix.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "common/fd_io.h"
#include "terminal/terminal_signals_posix.h"

namespace vqr {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the rest of an escape sequence may take before a lone ESC counts as the ESC key.
constexpr milliseconds escapeWait{50};

int remainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

}  // namespace

void TerminalKeys::readInput() {
    std::array<char, 256> bytes{};
    const ssize_t got = ::read(inputFd_, bytes.data(), bytes.size());
    if (got > 0) {
        decoder_.feed(std::string_view(bytes.data(), static_cast<std::size_t>(got)));
        heldSince_ = Clock::now();
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        // End of a file, or a terminal that hung up: no key can come any more.
        exhausted_ = true;
        decoder_.resolvePartial();
    }
}

void TerminalKeys::resolveHeldBytesAfterSilence() {
    if (decoder_.holdsPartial() && Clock::now() - heldSince_ >= escapeWait) {
        decoder_.resolvePartial();
    }
}

Key TerminalKeys::pollKey() {
    // More is read only once the keys already decoded are taken, so a flood cannot pile up.
    if (!decoder_.hasKey() && !exhausted_ && waitReadable(inputFd_, 0)) {
        readInput();
    }
    resolveHeldBytesAfterSilence();
    return decoder_.nextKey().value_or(Key{});
}

Key TerminalKeys::waitKey() {
    for (;;) {
        if (auto key = decoder_.nextKey()) {
            return *key;
        }
        if (exhausted_) {
            return {};
        }
        const int timeout = decoder_.holdsPartial() ? remainingMs(heldSince_ + escapeWait) : -1;
        std::array<pollfd, 2> watched{{{inputFd_, POLLIN, 0}, {signalWakeFd(), POLLIN, 0}}};
        const int ready = ::poll(watched.data(), watched[1].fd >= 0 ? 2 : 1, timeout);
        if (ready < 0) {
            if (errno != EINTR) {
                exhausted_ = true;
            }
        } else if (ready == 0) {
            decoder_.resolvePartial();
        } else if (watched[1].revents != 0) {
            // The screen is shown anew before any key that came with the wake-up is read.
            return {};
        } else {
            readInput();
        }
    }
}

void TerminalKeys::discardPendingKeys() {
    decoder_.dropAll();
    if (!exhausted_) {
        dropPendingInput(inputFd_);
    }
}

std::optional<CursorReport> TerminalKeys::awaitCursorReport(milliseconds wait) {
    decoder_.expectCursorReport(true);
    const auto deadline = Clock::now() + wait;
    std::optional<CursorReport> report;
    while (!(report = decoder_.takeCursorReport()) && !exhausted_ &&
           waitReadable(inputFd_, remainingMs(deadline))) {
        readInput();
    }
    decoder_.expectCursorReport(false);
    return report;
}

}  // namespace vqr
