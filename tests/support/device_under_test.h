#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "terminal/terminal_device.h"
#include "terminal/terminal_size.h"

namespace vqr::test {

// One platform's terminal device on a terminal of the test's own, and the platform's own view of
// that terminal, to check the device against.
class DeviceUnderTest {
  public:
    virtual ~DeviceUnderTest() = default;

    virtual TerminalDevice& device() = 0;
    // What the terminal was given since the last call: its bytes, or the text of the console's
    // cells written where the console draws them itself.
    virtual std::string written() = 0;
    // The window's size by the platform's own query.
    virtual TerminalSize platformSize() = 0;
    // The size the test gave the terminal; none where it has the size of a terminal not the
    // test's.
    virtual std::optional<TerminalSize> sizeGiven() const = 0;
    // The keyboard's and the console's modes, as a text that compares and prints.
    virtual std::string modes() = 0;
    // The modes as the device found them.
    virtual std::string foundModes() const = 0;
    // The escape sequences the platform's terminal takes, by the form escapeForms gives them.
    virtual std::set<std::string> takenSequences() const = 0;
    // Whether the terminal is known to take escape sequences, so that the device has no cell
    // console; false where only the device's own probe knows.
    virtual bool takesEscapes() const = 0;
};

// The device of the platform the tests run on, over a terminal of `size` where the test can size
// it (a pseudo-terminal), over the test's console otherwise.
std::unique_ptr<DeviceUnderTest> makeDeviceUnderTest(TerminalSize size);

}  // namespace vqr::test
