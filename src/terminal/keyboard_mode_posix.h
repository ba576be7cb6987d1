#pragma once

#include <memory>

namespace vqr {

// The line settings of the keyboard's terminal: as they were found, and raw for reading keys one
// by one (Ctrl-C and Ctrl-Z still raise their signals). Switching between them is
// async-signal-safe, so the terminal signal handlers switch too.
class KeyboardMode {
  public:
    // Takes the settings found on `fd`, which stay as they are until a switch.
    explicit KeyboardMode(int fd);
    ~KeyboardMode();
    KeyboardMode(const KeyboardMode&) = delete;
    KeyboardMode& operator=(const KeyboardMode&) = delete;

    // False when `fd` is no terminal; then the switches do nothing.
    bool isTerminal() const { return settings_ != nullptr; }
    void useRaw() const;
    void useOriginal() const;

  private:
    struct Settings;
    int fd_;
    std::unique_ptr<Settings> settings_;
};

}  // namespace vqr
