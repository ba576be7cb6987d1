#include "terminal/terminal_signals_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include "common/ending_signals.h"
#include "terminal/keyboard_mode_posix.h"

namespace vqr {

namespace {

// A handler cannot allocate, so the sequences are copied into fixed room.
struct FixedText {
    std::array<char, handoverTextRoom> bytes{};
    std::size_t length = 0;
    void set(const std::string& text) {
        length = text.size();
        std::memcpy(bytes.data(), text.data(), length);
    }
};

struct SavedHandover {
    int outputFd = -1;
    const KeyboardMode* keyboard = nullptr;
    std::array<FixedText, 3> handBack;
    std::array<FixedText, 3> resume;
};

SavedHandover saved;
volatile std::sig_atomic_t shownScreen = 0;  // a ShownScreen
volatile std::sig_atomic_t childRunning = 0;
// Set once the terminal was given back for a suspend, until it is taken again.
volatile std::sig_atomic_t givenBack = 0;
volatile std::sig_atomic_t repaintRequested = 0;
std::array<int, 2> wakePipe{-1, -1};
bool installed = false;

constexpr std::array<int, 3> redrawSignals = {SIGTSTP, SIGWINCH, SIGCONT};
std::array<struct sigaction, redrawSignals.size()> previous{};

void writeRaw(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

void writeText(const FixedText& text) {
    writeRaw(saved.outputFd, text.bytes.data(), text.length);
}

// Another process group in the foreground (a job the shell runs while this one is stopped) owns
// the terminal: nothing of it is touched.
bool inForeground() {
    const pid_t foreground = ::tcgetpgrp(saved.outputFd);
    return foreground < 0 || foreground == ::getpgrp();
}

void handTerminalBack() {
    if (givenBack != 0 || !inForeground()) {
        return;
    }
    const std::string_view cancel = interruptedSequenceEnd();
    writeRaw(saved.outputFd, cancel.data(), cancel.size());
    writeText(saved.handBack[static_cast<std::size_t>(shownScreen)]);
    if (saved.keyboard != nullptr) {
        saved.keyboard->useOriginal();
    }
}

void askForRepaint() {
    repaintRequested = 1;
    const char byte = 1;
    // A full pipe already holds a wake-up; the lost byte does not matter.
    [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
}

// On continuing in the foreground: the keyboard raw again and a repaint. After a suspend that
// gave the terminal back, the terminal is taken over again; after a stop that did not (SIGSTOP),
// the modes the shell may have set in the meantime are put right.
void takeTerminalAgain() {
    if (childRunning != 0 || !inForeground()) {
        return;
    }
    if (saved.keyboard != nullptr) {
        saved.keyboard->useRaw();
    }
    if (givenBack != 0) {
        writeText(saved.resume[static_cast<std::size_t>(shownScreen)]);
    } else {
        const std::string_view modes = takeOverSequence();
        writeRaw(saved.outputFd, modes.data(), modes.size());
    }
    givenBack = 0;
    askForRepaint();
}

void onSuspend(int) {
    const int savedErrno = errno;
    if (childRunning == 0) {
        handTerminalBack();
        givenBack = 1;
    }
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    struct sigaction ours {};
    ::sigaction(SIGTSTP, &stop, &ours);
    sigset_t suspend;
    sigemptyset(&suspend);
    sigaddset(&suspend, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &suspend, nullptr);
    ::raise(SIGTSTP);
    // Here the program has been continued; SIGCONT may have taken the terminal again already.
    ::sigaction(SIGTSTP, &ours, nullptr);
    if (givenBack != 0) {
        takeTerminalAgain();
    }
    errno = savedErrno;
}

void onContinue(int) {
    const int savedErrno = errno;
    takeTerminalAgain();
    errno = savedErrno;
}

void onResize(int) {
    const int savedErrno = errno;
    askForRepaint();
    errno = savedErrno;
}

void handle(int signal, void (*handler)(int), std::size_t slot) {
    ::sigaction(signal, nullptr, &previous[slot]);
    // Ignored at the start, Ctrl-Z stays so (a job without job control, say).
    if (previous[slot].sa_handler == SIG_IGN && signal != SIGWINCH) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

void installTerminalSignals(const TerminalHandover& handover) {
    for (const auto* texts : {&handover.handBack, &handover.resume}) {
        for (const std::string& text : *texts) {
            if (text.size() > handoverTextRoom) {
                throw std::length_error(
                    "the terminal's description has a sequence too long to give the terminal "
                    "back with");
            }
        }
    }
    if (installed) {
        removeTerminalSignals();
    }
    saved.outputFd = handover.outputFd;
    saved.keyboard = handover.keyboard;
    for (std::size_t shown = 0; shown < saved.handBack.size(); ++shown) {
        saved.handBack[shown].set(handover.handBack[shown]);
        saved.resume[shown].set(handover.resume[shown]);
    }
    shownScreen = 0;
    childRunning = 0;
    givenBack = 0;
    repaintRequested = 0;
    if (::pipe2(wakePipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        wakePipe = {-1, -1};
    }
    installEndingSignals();
    addEndingAction(handTerminalBack);
    handle(SIGTSTP, onSuspend, 0);
    handle(SIGWINCH, onResize, 1);
    handle(SIGCONT, onContinue, 2);
    installed = true;
}

void removeTerminalSignals() {
    if (!installed) {
        return;
    }
    removeEndingAction(handTerminalBack);
    for (std::size_t slot = 0; slot < redrawSignals.size(); ++slot) {
        ::sigaction(redrawSignals[slot], &previous[slot], nullptr);
    }
    for (int& fd : wakePipe) {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = -1;
    }
    installed = false;
}

void noteShownScreen(ShownScreen shown) {
    shownScreen = static_cast<std::sig_atomic_t>(shown);
}

void noteChildRunning(bool running) {
    childRunning = running ? 1 : 0;
}

bool terminalIsOurs(int fd) {
    const pid_t foreground = ::tcgetpgrp(fd);
    return givenBack == 0 && (foreground < 0 || foreground == ::getpgrp());
}

int signalWakeFd() {
    return wakePipe[0];
}

bool takeRepaintRequest() {
    // Drained first: a wake-up byte left behind with no request would keep a key wait awake.
    std::array<char, 64> drained{};
    while (wakePipe[0] >= 0 && ::read(wakePipe[0], drained.data(), drained.size()) > 0) {
    }
    if (repaintRequested == 0) {
        return false;
    }
    repaintRequested = 0;
    return true;
}

}  // namespace vqr
