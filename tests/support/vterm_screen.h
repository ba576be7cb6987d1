#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vqr::test {

struct ScreenPosition {
    int row = 0;
    int column = 0;
    bool operator==(const ScreenPosition&) const = default;
};

// A terminal emulator (libvterm) of a fixed size: what a person would see after the bytes fed
// to it. Rows and columns count from 1.
class VTermScreen {
  public:
    VTermScreen(int rows, int columns);
    ~VTermScreen();
    VTermScreen(const VTermScreen&) = delete;
    VTermScreen& operator=(const VTermScreen&) = delete;

    // Bytes the program wrote to the terminal.
    void feed(std::string_view bytes);
    // Where the terminal's own answers go (a cursor position report, say).
    void onReply(std::function<void(std::string_view)> reply);
    void resize(int rows, int columns);
    // Shows bold text in the bright colours (8-15), as ANSI.SYS and a board's viewer do.
    void showBoldAsBright();

    int rows() const;
    int columns() const;
    // The row as UTF-8 text, trailing blanks cut.
    std::string rowText(int row) const;
    // `count` cells from row, column as UTF-8, a blank for an empty cell.
    std::string cellText(int row, int column, int count) const;
    // True when `text` shows on some row.
    bool contains(std::string_view text) const;
    // The text-mode colour number (0-15) of the cell's foreground; -1 for the default colour.
    int cellColor(int row, int column) const;
    // True when the cell's background was set to black, not left at the terminal's default.
    bool cellBackgroundIsBlack(int row, int column) const;
    ScreenPosition cursor() const;
    bool alternateScreen() const;
    bool cursorVisible() const;
    // True while the program has asked for mouse reports.
    bool mouseReporting() const;
    // True when text would be drawn in the default colours without any attribute.
    bool penIsDefault() const;

    // Keys whose bytes depend on the terminal's modes (cursor keys, keypad).
    enum class ModalKey { Up, KeypadZero };
    // What the terminal would send for `key` now.
    std::string bytesOf(ModalKey key);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vqr::test
