#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/key.h"

namespace vqr {

// PC scan codes of the extended keys, the second character of their two-character keys.
namespace scan {
inline constexpr std::uint8_t F1 = 59;  // F2..F10 follow as 60..68
inline constexpr std::uint8_t F11 = 133;
inline constexpr std::uint8_t F12 = 134;
inline constexpr std::uint8_t Home = 71;
inline constexpr std::uint8_t Up = 72;
inline constexpr std::uint8_t PageUp = 73;
inline constexpr std::uint8_t Left = 75;
inline constexpr std::uint8_t Right = 77;
inline constexpr std::uint8_t End = 79;
inline constexpr std::uint8_t Down = 80;
inline constexpr std::uint8_t PageDown = 81;
inline constexpr std::uint8_t Insert = 82;
inline constexpr std::uint8_t Delete = 83;
inline constexpr std::uint8_t ShiftTab = 15;
// A key that has no scan code of its own on a PC keyboard (a modified key of the keyboard
// protocol, F13, a sequence of a terminal the decoder does not name): a key press all the same.
inline constexpr std::uint8_t Unnamed = 0;
}  // namespace scan

// Where the terminal says its cursor is, in answer to a position request.
struct CursorReport {
    int row = 0;
    int column = 0;
    bool operator==(const CursorReport&) const = default;
};

// Turns the bytes a terminal sends into keys, one key for each key press: an ordinary byte is one
// key, and so is a UTF-8 character; the escape sequences of arrows, Home/End/PgUp/PgDn/Insert/
// Delete, F1-F12 and Shift-Tab, in the forms of xterm, VTE, kitty, tmux/screen, the Linux console
// and Windows Terminal, are one extended key each, their modifiers dropped; the keyboard
// protocol's "CSI code ; modifiers u" and xterm's "CSI 27 ; modifiers ; code ~" are the key they
// encode; ESC before a key (Alt and that key) is one key; any other complete sequence is one key
// too (scan::Unnamed). What a terminal sends that is no key press (mouse and focus reports,
// answers to queries, a key's release, the brackets of a paste) gives none. Bytes that may begin
// a longer sequence are held until more come or the input falls silent.
class KeyDecoder {
  public:
    void feed(std::string_view bytes);
    // The next decoded key, in the order they came.
    std::optional<Key> nextKey();
    // True while bytes are held that may be the start of a sequence (a lone ESC, say), or the
    // rest of an overlong sequence is being dropped.
    bool holdsPartial() const { return !held_.empty() || skippingSequence_; }
    // True when no key is waiting to be taken and no byte is held.
    bool empty() const { return held_.empty() && keys_.empty(); }
    // True when a decoded key is waiting to be taken.
    bool hasKey() const { return !keys_.empty(); }
    // Forgets every key waiting and every byte held.
    void dropAll();
    // No more bytes are coming soon: the held bytes are decoded as they stand, so a lone ESC
    // becomes the ESC key.
    void resolvePartial();

    // While expecting, a "CSI row ; column R" is taken as the answer to a position request
    // rather than as a key.
    void expectCursorReport(bool expecting) { expectingReport_ = expecting; }
    std::optional<CursorReport> takeCursorReport();

  private:
    void decode(bool inputSilent);
    // Drops the held bytes that continue an overlong sequence; how many.
    std::size_t skipRestOfSequence();

    std::string held_;
    std::deque<Key> keys_;
    std::optional<CursorReport> report_;
    bool expectingReport_ = false;
    bool skippingSequence_ = false;
};

}  // namespace vqr
