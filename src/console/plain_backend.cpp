#include "console/plain_backend.h"

#include <unistd.h>

#include <array>
#include <cerrno>

#include "console/cp437.h"
#include "console/fd_io.h"

namespace vqr {

std::string plainScreenText(const ScreenModel& screen) {
    std::string text;
    text.reserve(static_cast<std::size_t>(screen.rows() * (ScreenModel::columns + 1)));
    std::size_t keep = 0;  // length of text up to the last non-empty row
    for (int row = 1; row <= screen.rows(); ++row) {
        const Cell* cells = &screen.at(row, 1);  // a row's cells lie side by side
        // A zero byte shows as a blank, so it ends no row either.
        std::size_t end = ScreenModel::columns;
        while (end > 0 && (cells[end - 1].glyph == ' ' || cells[end - 1].glyph == 0)) {
            --end;
        }
        std::array<char, ScreenModel::columns> ascii;
        std::size_t asciiCount = 0;
        for (std::size_t column = 0; column < end; ++column) {
            const std::uint8_t glyph = cells[column].glyph;
            // The printable ASCII glyphs are their own UTF-8.
            if (glyph >= ' ' && glyph < 127) {
                ascii[asciiCount++] = static_cast<char>(glyph);
            } else {
                text.append(ascii.data(), asciiCount);
                asciiCount = 0;
                text += glyphUtf8(glyph);
            }
        }
        text.append(ascii.data(), asciiCount);
        if (end > 0) {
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
