#pragma once

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "support/pty_session.h"
#include "support/vterm_screen.h"

namespace vqr::test {

// A pseudo-terminal of the given size: the console works on its slave side, the test types
// and reads on the master side, which shows on an emulated terminal.
struct PtyTerminal {
    explicit PtyTerminal(int rows = 50, int columns = 80) : shown(rows, columns) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        EXPECT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
        ::tcgetattr(slave, &before);
    }
    ~PtyTerminal() {
        ::close(master);
        ::close(slave);
    }
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    void type(std::string_view bytes) const {
        EXPECT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // What was written to the terminal so far.
    std::string written() {
        std::string bytes = readUntilQuiet(master);
        shown.feed(bytes);
        return bytes;
    }
    termios settings() const {
        termios now{};
        ::tcgetattr(slave, &now);
        return now;
    }
    bool settingsAsBefore() const {
        const termios now = settings();
        return now.c_iflag == before.c_iflag && now.c_oflag == before.c_oflag &&
               now.c_cflag == before.c_cflag && now.c_lflag == before.c_lflag;
    }

    int master = -1;
    int slave = -1;
    termios before{};
    VTermScreen shown;
};

}  // namespace vqr::test
