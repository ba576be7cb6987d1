/*
 * Cuts a trailing SAUCE record off the bulletin, then feeds the rest to one emulated terminal in
 * pieces split at the clear-screen sequence. That terminal is kept throughout, so a colour set on
 * one screen carries into the next. Text before the first clear is fed but gives no snapshot.
 */
#include "support/ansi_replay.h"

#include "screen/cp437.h"
#include "support/vterm_snapshot.h"

namespace vqr::test {

namespace {

constexpr std::string_view clearScreen = "\x1b[2J\x1b[H";
constexpr std::size_t sauceSize = 128;

std::string utf8Of(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 128) {
            text += byte;
        } else {
            text += glyphUtf8(code);
        }
    }
    return text;
}

}  // namespace

AnsiReplay replayAnsiBulletin(std::string_view file) {
    AnsiReplay replay;
    std::string_view text = file;
    // In a file of 1129 bytes the record starts at 1001 and the end-of-file byte is at 1000, so
    // the text keeps bytes 0 to 999.
    if (file.size() > sauceSize && file.substr(file.size() - sauceSize).starts_with("SAUCE") &&
        file[file.size() - sauceSize - 1] == '\x1a') {
        replay.sauce = file.substr(file.size() - sauceSize);
        text = file.substr(0, file.size() - sauceSize - 1);
    }
    replay.text = text;
    VTermScreen terminal(50, 80);
    terminal.showBoldAsBright();
    std::size_t start = 0;
    bool screenShown = false;
    for (;;) {
        const std::size_t clear = text.find(clearScreen, start);
        // When no clear follows, the count is larger than what is left and substr stops at the
        // end.
        terminal.feed(utf8Of(text.substr(start, clear - start)));
        if (screenShown) {
            replay.screens.push_back(snapshotOf(terminal));
        }
        if (clear == std::string_view::npos) {
            break;
        }
        terminal.feed(clearScreen);
        screenShown = true;
        start = clear + clearScreen.size();
    }
    return replay;
}

}  // namespace vqr::test
