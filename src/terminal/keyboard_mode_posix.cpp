#include "terminal/keyboard_mode_posix.h"

#include <termios.h>

namespace vqr {

struct KeyboardMode::Settings {
    termios original{};
    termios raw{};
};

namespace {

// Raw keys, but Ctrl-C and Ctrl-Z still raise their signals.
termios rawSettings(termios settings) {
    settings.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    settings.c_lflag |= ISIG;
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    settings.c_cflag |= CS8;
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    return settings;
}

}  // namespace

KeyboardMode::KeyboardMode(int fd) : fd_(fd) {
    termios found{};
    if (::tcgetattr(fd, &found) == 0) {
        settings_ = std::make_unique<Settings>(Settings{found, rawSettings(found)});
    }
}

KeyboardMode::~KeyboardMode() = default;

// TCSANOW keeps the keys typed ahead.
void KeyboardMode::useRaw() const {
    if (settings_) {
        ::tcsetattr(fd_, TCSANOW, &settings_->raw);
    }
}

void KeyboardMode::useOriginal() const {
    if (settings_) {
        ::tcsetattr(fd_, TCSANOW, &settings_->original);
    }
}

}  // namespace vqr
