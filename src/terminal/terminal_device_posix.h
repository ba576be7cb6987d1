#pragma once

#include "terminal/keyboard_mode_posix.h"
#include "terminal/terminal_device.h"
#include "terminal/terminal_keys_posix.h"

namespace vqr {

// A POSIX terminal under a terminal session: the screen's bytes written to `outputFd`, the
// keyboard (`keys`, on `inputFd`) in raw mode while the program has the terminal, the cursor's
// place asked of the terminal, and, with `handleSignals`, the process-wide handlers of
// terminal_signals_posix: an ending signal gives the terminal back, Ctrl-Z gives it back and
// takes it again, a resize or a resume asks for a repaint.
class PosixTerminal : public TerminalDevice {
  public:
    PosixTerminal(int inputFd, int outputFd, TerminalKeys& keys, bool handleSignals = true);
    PosixTerminal(const PosixTerminal&) = delete;
    PosixTerminal& operator=(const PosixTerminal&) = delete;

    int write(std::string_view bytes) override;
    std::string writeFailure(int error) const override;
    TerminalSize size() override;
    bool makeRoomForReport() override { return false; }
    bool giveSizeBack() override { return false; }
    void handOver() override;
    void takeBack() override;
    std::optional<CursorPlace> cursorPlace() override;
    bool takeRepaintRequest() override;
    void armEnding(const std::array<std::string, 3>& handBack,
                   const std::array<std::string, 3>& resume) override;
    void noteShown(ShownScreen shown) override;
    int giveBack(std::string_view handBack) override;
    SequenceSet sequences() const override { return SequenceSet::Xterm; }
    CellConsole* cellConsole() override { return nullptr; }

  private:
    int outputFd_;
    TerminalKeys& keys_;
    bool handleSignals_;
    KeyboardMode keyboard_;
};

}  // namespace vqr
