/*
 * Runs the POSIX terminal device on the slave side of a pseudo-terminal, while the test reads what
 * it sent from the master side. Size and modes are asked of the slave directly, so they show what
 * the kernel holds and not what the device believes. The modes are recorded before the device is
 * built, for comparison with later ones.
 */
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <string>

#include "support/device_under_test.h"
#include "terminal/terminal_device_posix.h"
#include "terminal/terminal_keys_posix.h"

namespace vqr::test {
namespace {

// Covers the four flag words; a change to the control characters or line speeds does not show in
// the text.
std::string describe(const termios& t) {
    return "iflag " + std::to_string(t.c_iflag) + ", oflag " + std::to_string(t.c_oflag) +
           ", cflag " + std::to_string(t.c_cflag) + ", lflag " + std::to_string(t.c_lflag);
}

// The size is set as the pair is opened, so the device finds it at its first query. Returns -1
// when no pair can be opened.
int openedPty(int& slave, TerminalSize size) {
    winsize window{};
    window.ws_row = static_cast<unsigned short>(size.rows);
    window.ws_col = static_cast<unsigned short>(size.columns);
    int master = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, &window) != 0) {
        return -1;
    }
    return master;
}

// The POSIX terminal over the slave side of a pseudo-terminal; the master side is read.
class PtyDevice : public DeviceUnderTest {
  public:
    explicit PtyDevice(TerminalSize size) : master_(openedPty(slave_, size)), size_(size) {
        ::tcgetattr(slave_, &found_);
        // The device holds on to the keys object, so the keys are built first, and after found_
        // has been read.
        keys_ = std::make_unique<TerminalKeys>(slave_);
        device_ = std::make_unique<PosixTerminal>(slave_, slave_, *keys_, false);
    }
    ~PtyDevice() override {
        // The device goes before the keys it uses, and both before the descriptors close, so that
        // they can still reach the terminal.
        device_.reset();
        keys_.reset();
        ::close(master_);
        ::close(slave_);
    }
    PtyDevice(const PtyDevice&) = delete;
    PtyDevice& operator=(const PtyDevice&) = delete;

    TerminalDevice& device() override { return *device_; }
    std::string written() override {
        std::string bytes;
        std::array<char, 4096> buffer{};
        pollfd entry{master_, POLLIN, 0};
        // Output has no end mark, so it counts as complete once nothing has arrived for 100 ms; a
        // call therefore takes at least that long when all goes well. With output processing on, a
        // line feed sent by the device can arrive here as CR LF.
        while (::poll(&entry, 1, 100) == 1) {
            const ssize_t got = ::read(master_, buffer.data(), buffer.size());
            if (got <= 0) {
                break;
            }
            bytes.append(buffer.data(), static_cast<std::size_t>(got));
        }
        return bytes;
    }
    TerminalSize platformSize() override {
        winsize window{};
        ::ioctl(slave_, TIOCGWINSZ, &window);
        return {window.ws_row, window.ws_col};
    }
    std::optional<TerminalSize> sizeGiven() const override { return size_; }
    std::string modes() override {
        termios now{};
        ::tcgetattr(slave_, &now);
        return describe(now);
    }
    std::string foundModes() const override { return describe(found_); }
    std::set<std::string> takenSequences() const override {
        // Cursor, colour, erase and scroll sequences stand without their numbers; mode switches
        // and the position query keep theirs.
        return {"CSI m",      "CSI H",      "CSI G",      "CSI d",      "CSI A",      "CSI B",
                "CSI C",      "CSI D",      "CSI J",      "CSI K",      "CSI r",      "CSI S",
                "ESC D",      "ESC M",      "ESC E",      "ESC 7",      "ESC 8",      "CSI ?7h",
                "CSI ?7l",    "CSI ?1049h", "CSI ?1049l", "CSI 6n",     "CSI ?25h",   "CSI ?25l",
                "CSI ?9l",    "CSI ?1000l", "CSI ?1001l", "CSI ?1002l", "CSI ?1003l", "CSI ?1004l",
                "CSI ?1005l", "CSI ?1006l", "CSI ?1015l", "CSI ?2004l", "CSI ?1l",    "ESC >",
                "CSI 4l",     "ESC (B",     "SI"};
    }
    bool takesEscapes() const override { return true; }

  private:
    // Must stay declared before master_: openedPty fills it in while master_ is initialised, and a
    // later initialiser would put -1 back over the descriptor.
    int slave_ = -1;
    int master_ = -1;
    TerminalSize size_;
    termios found_{};
    std::unique_ptr<TerminalKeys> keys_;
    std::unique_ptr<PosixTerminal> device_;
};

}  // namespace

std::unique_ptr<DeviceUnderTest> makeDeviceUnderTest(TerminalSize size) {
    return std::make_unique<PtyDevice>(size);
}

}  // namespace vqr::test
