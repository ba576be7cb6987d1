#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "terminal/mode_sequences.h"

namespace vqr {

class KeyboardMode;

// Everything the signal handlers need to give the terminal back, or take it again, on their
// own: fixed before they are installed, because a handler may only use write(2) and switch the
// keyboard's mode. The sequences are by the screen shown (ShownScreen).
struct TerminalHandover {
    int outputFd = -1;
    const KeyboardMode* keyboard = nullptr;  // outlives the handlers; null: left alone
    std::array<std::string, 3> handBack;
    std::array<std::string, 3> resume;
};

// The room each of those sequences has in the handlers' fixed memory.
constexpr std::size_t handoverTextRoom = 256;

// While installed: a signal that ends the program (installEndingSignals: Ctrl-C, SIGTERM, a crash
// and the rest) gives the terminal back before the program ends by it; SIGTSTP gives it back
// and stops; continuing (SIGCONT, after SIGTSTP or SIGSTOP) takes it again and asks for a
// repaint; SIGWINCH asks for a repaint. None touches the terminal while another process group
// is in its foreground, or after it was given back for a suspend. std::length_error, with nothing
// installed, when a sequence is longer than handoverTextRoom: cut short, it would leave the
// terminal half given back.
void installTerminalSignals(const TerminalHandover& handover);
// The handlers before `installTerminalSignals` again.
void removeTerminalSignals();

// Which screen the terminal shows, so a handler leaves the alternate one when needed.
void noteShownScreen(ShownScreen shown);
// While another program has the terminal, a suspend neither gives it back nor takes it again.
void noteChildRunning(bool running);

// Whether the program may touch the terminal on `fd`: it is in the terminal's foreground process
// group (or the terminal has no job control) and has not given it back for a suspend.
bool terminalIsOurs(int fd);

// Readable after a repaint was asked for, so that a key wait wakes up; -1 when not installed.
int signalWakeFd();
// True once for each run of repaint requests (a resize, a resume); empties the wake pipe.
bool takeRepaintRequest();

}  // namespace vqr
