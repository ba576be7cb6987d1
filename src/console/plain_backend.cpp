#include "console/plain_backend.h"

#include <unistd.h>

#include <cerrno>

#include "console/cp437.h"
#include "console/fd_io.h"

namespace vqr {

std::string plainScreenText(const ScreenModel& screen) {
    std::string text;
    std::size_t keep = 0;  // length of text up to the last non-empty row
    for (int row = 1; row <= screen.rows(); ++row) {
        std::string bytes = screen.rowBytes(row);
        for (char& byte : bytes) {
            if (byte == '\0') {
                byte = ' ';
            }
        }
        const std::size_t end = bytes.find_last_not_of(' ');
        if (end != std::string::npos) {
            text += glyphsUtf8(std::string_view(bytes).substr(0, end + 1));
            keep = text.size() + 1;
        }
        text += '\n';
    }
    text.resize(keep);
    return text;
}

PlainBackend::PlainBackend(int inputFd, int outputFd, bool inputIsTerminal)
    : inputFd_(inputFd), outputFd_(outputFd), exhausted_(inputIsTerminal) {}

void PlainBackend::writeScreen(const ScreenModel& screen) {
    if (!dirty_) {
        return;
    }
    dirty_ = false;
    const std::string text = plainScreenText(screen);
    if (text.empty()) {
        return;
    }
    writeAll(outputFd_, wroteScreen_ ? "\f\n" + text : text);
    wroteScreen_ = true;
}

void PlainBackend::aboutToBlank(const ScreenModel& screen) {
    writeScreen(screen);
}

Key PlainBackend::readByte() {
    char byte = 0;
    for (;;) {
        const ssize_t got = ::read(inputFd_, &byte, 1);
        if (got == 1) {
            return Key(1, byte);
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        exhausted_ = true;
        return {};
    }
}

Key PlainBackend::pollKey(const ScreenModel&) {
    if (exhausted_ || !waitReadable(inputFd_, 0)) {
        return {};
    }
    return readByte();
}

Key PlainBackend::waitKey(const ScreenModel& screen) {
    // A key wait comes before a page is replaced, so the page is written now.
    writeScreen(screen);
    if (exhausted_) {
        return {};
    }
    return readByte();
}

void PlainBackend::beforeChildProcess(const ScreenModel& screen) {
    writeScreen(screen);
}

void PlainBackend::finish(const ScreenModel& screen) {
    writeScreen(screen);
}

}  // namespace vqr
