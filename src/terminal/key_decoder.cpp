#include "terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <utility>
#include <vector>

namespace vqr {

namespace {

constexpr char escape = '\x1b';
// A parameter run longer than this is no key sequence: it is dropped, and so is the rest of it.
constexpr std::size_t longestSequence = 32;

struct SequenceKey {
    std::string_view sequence;
    std::uint8_t scanCode;
};

// Sequences in their normalised form: a CSI keeps only its first parameter (modifiers such as
// the ";5" of Ctrl are dropped), and a first parameter of 1 before a letter is dropped too.
constexpr std::array<SequenceKey, 46> sequenceKeys = {{
    // xterm cursor keys, normal (CSI) and application (SS3) form
    {"\x1b[A", scan::Up},
    {"\x1b[B", scan::Down},
    {"\x1b[C", scan::Right},
    {"\x1b[D", scan::Left},
    {"\x1b[H", scan::Home},
    {"\x1b[F", scan::End},
    {"\x1bOA", scan::Up},
    {"\x1bOB", scan::Down},
    {"\x1bOC", scan::Right},
    {"\x1bOD", scan::Left},
    {"\x1bOH", scan::Home},
    {"\x1bOF", scan::End},
    // xterm F1-F4: SS3, and CSI when modified ("ESC [ 1 ; 2 P")
    {"\x1bOP", scan::F1},
    {"\x1bOQ", scan::F1 + 1},
    {"\x1bOR", scan::F1 + 2},
    {"\x1bOS", scan::F1 + 3},
    {"\x1b[P", scan::F1},
    {"\x1b[Q", scan::F1 + 1},
    {"\x1b[R", scan::F1 + 2},
    {"\x1b[S", scan::F1 + 3},
    // VT220 keys as xterm, tmux/screen and the Linux console send them (7 and 8: rxvt)
    {"\x1b[1~", scan::Home},
    {"\x1b[2~", scan::Insert},
    {"\x1b[3~", scan::Delete},
    {"\x1b[4~", scan::End},
    {"\x1b[5~", scan::PageUp},
    {"\x1b[6~", scan::PageDown},
    {"\x1b[7~", scan::Home},
    {"\x1b[8~", scan::End},
    {"\x1b[11~", scan::F1},
    {"\x1b[12~", scan::F1 + 1},
    {"\x1b[13~", scan::F1 + 2},
    {"\x1b[14~", scan::F1 + 3},
    {"\x1b[15~", scan::F1 + 4},
    {"\x1b[17~", scan::F1 + 5},
    {"\x1b[18~", scan::F1 + 6},
    {"\x1b[19~", scan::F1 + 7},
    {"\x1b[20~", scan::F1 + 8},
    {"\x1b[21~", scan::F1 + 9},
    {"\x1b[23~", scan::F11},
    {"\x1b[24~", scan::F12},
    // Shift-Tab (backtab) as xterm, VTE, kitty, tmux and Windows Terminal send it
    {"\x1b[Z", scan::ShiftTab},
    // the Linux console's F1-F5
    {"\x1b[[A", scan::F1},
    {"\x1b[[B", scan::F1 + 1},
    {"\x1b[[C", scan::F1 + 2},
    {"\x1b[[D", scan::F1 + 3},
    {"\x1b[[E", scan::F1 + 4},
}};

enum class Outcome { Key, Nothing, Incomplete, Report, Overlong };

struct Match {
    Outcome outcome;
    std::size_t length = 0;
    Key key;
    CursorReport report;
};

Match incomplete() {
    return {Outcome::Incomplete, 0, {}, {}};
}
Match nothing(std::size_t length) {
    return {Outcome::Nothing, length, {}, {}};
}
Match keyMatch(Key key, std::size_t length) {
    return {Outcome::Key, length, std::move(key), {}};
}
Match unnamedKey(std::size_t length) {
    return keyMatch(extendedKey(scan::Unnamed), length);
}

std::optional<Key> namedKey(std::string_view sequence) {
    const auto* found =
        std::find_if(sequenceKeys.begin(), sequenceKeys.end(),
                     [&](const SequenceKey& entry) { return entry.sequence == sequence; });
    if (found == sequenceKeys.end()) {
        return std::nullopt;
    }
    return extendedKey(found->scanCode);
}

bool isParameter(char byte) {
    return byte >= 0x30 && byte <= 0x3f;
}
bool isIntermediate(char byte) {
    return byte >= 0x20 && byte <= 0x2f;
}
bool isFinal(char byte) {
    return byte >= 0x40 && byte <= 0x7e;
}

// Alt and a key, as a PC keyboard reports it: the Alt scan code of a letter or a digit.
Key altKey(char key) {
    constexpr std::string_view rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm", "1234567890"};
    constexpr std::uint8_t firstCodes[] = {16, 30, 44, 120};
    const char lower = key >= 'A' && key <= 'Z' ? static_cast<char>(key - 'A' + 'a') : key;
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        if (const std::size_t at = rows[row].find(lower); at != std::string_view::npos) {
            return extendedKey(static_cast<std::uint8_t>(firstCodes[row] + at));
        }
    }
    return extendedKey(scan::Unnamed);
}

// The number of bytes of the UTF-8 character that `lead` starts, 0 when it starts none.
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xc2 && lead <= 0xdf) {
        return 2;
    }
    if (lead >= 0xe0 && lead <= 0xef) {
        return 3;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        return 4;
    }
    return 0;
}

// The numbers of a parameter string, split at ";" and each at ":" ("97:65;2" is {{97, 65}, {2}});
// an empty number is 0. Nothing when a part is no number.
std::optional<std::vector<std::vector<unsigned>>> numbersOf(std::string_view parameters) {
    std::vector<std::vector<unsigned>> numbers(1, std::vector<unsigned>(1, 0));
    for (const char byte : parameters) {
        if (byte == ';') {
            numbers.emplace_back(1, 0);
        } else if (byte == ':') {
            numbers.back().push_back(0);
        } else if (byte >= '0' && byte <= '9') {
            unsigned& number = numbers.back().back();
            if (number > 1'000'000) {
                return std::nullopt;
            }
            number = number * 10 + static_cast<unsigned>(byte - '0');
        } else {
            return std::nullopt;
        }
    }
    return numbers;
}

// The key that the keyboard protocol encodes as a Unicode code point with modifiers (1 for none;
// 1 + 1 for Shift, + 2 for Alt, + 4 for Ctrl) and, where the terminal gives it, the code point
// that Shift made of it.
Key protocolKey(unsigned code, unsigned modifiers, unsigned shifted) {
    const unsigned bits = modifiers > 0 ? modifiers - 1 : 0;
    const bool shift = (bits & 1) != 0;
    const bool alt = (bits & 2) != 0;
    const bool ctrl = (bits & 4) != 0;
    if (code == '\t' && shift) {
        return extendedKey(scan::ShiftTab);
    }
    if (code >= 128) {
        // F13 and beyond, the keypad, lone modifiers, and any letter that is no single byte.
        return extendedKey(scan::Unnamed);
    }
    char key = static_cast<char>(code);
    if (ctrl && key == '?') {
        key = '\x7f';
    } else if (ctrl && ((key >= '@' && key <= '_') || (key >= 'a' && key <= 'z') || key == ' ')) {
        key = static_cast<char>(key & 0x1f);
    } else if (shift && shifted > 0 && shifted < 128) {
        key = static_cast<char>(shifted);
    } else if (shift && key >= 'a' && key <= 'z') {
        key = static_cast<char>(key - 'a' + 'A');
    }
    return alt ? altKey(key) : Key(1, key);
}

// "CSI code[:shifted] ; modifiers[:event] u" of the keyboard protocol, and xterm's
// "CSI 27 ; modifiers ; code ~" of modifyOtherKeys: the key, or nothing for a key's release.
std::optional<Key> encodedKey(const std::vector<std::vector<unsigned>>& numbers, bool xtermForm) {
    const std::vector<unsigned>& codes = numbers[xtermForm ? 2 : 0];
    const std::vector<unsigned> noModifiers = {1};
    const std::vector<unsigned>& modifiers = numbers.size() > 1 ? numbers[1] : noModifiers;
    constexpr unsigned released = 3;
    if (modifiers.size() > 1 && modifiers[1] == released) {
        return std::nullopt;
    }
    return protocolKey(codes[0], modifiers[0], codes.size() > 1 ? codes[1] : 0);
}

// The keypad's keys in application mode ("SS3 p" is 0), and the other SS3 keys.
Key ss3Key(char final) {
    const std::string sequence = {escape, 'O', final};
    if (const std::optional<Key> named = namedKey(sequence)) {
        return *named;
    }
    constexpr std::string_view keypadFinals = "jklmnopqrstuvwxyMX";
    constexpr std::string_view keypadKeys = "*+,-./0123456789\r=";
    if (const std::size_t at = keypadFinals.find(final); at != std::string_view::npos) {
        return Key(1, keypadKeys[at]);
    }
    return extendedKey(scan::Unnamed);
}

std::optional<CursorReport> parseReport(std::string_view parameters) {
    const std::size_t separator = parameters.find(';');
    if (separator == std::string_view::npos) {
        return std::nullopt;
    }
    CursorReport report;
    const char* end = parameters.data() + parameters.size();
    const auto row = std::from_chars(parameters.data(), parameters.data() + separator, report.row);
    const auto column = std::from_chars(parameters.data() + separator + 1, end, report.column);
    if (row.ec != std::errc{} || row.ptr != parameters.data() + separator ||
        column.ec != std::errc{} || column.ptr != end) {
        return std::nullopt;
    }
    return report;
}

// What a complete control sequence that is no named key makes: the key it encodes, nothing for
// the sequences that are no key press, else one key.
Match unnamedSequence(std::string_view parameters, std::string_view intermediates, char final,
                      std::size_t length) {
    // Answers to queries ("CSI ? 1 ; 2 c"), SGR mouse reports ("CSI < 0 ; 3 ; 4 M"), mode
    // reports ("CSI ? 1 ; 2 $ y").
    if ((!parameters.empty() &&
         std::string_view("<=>?").find(parameters[0]) != std::string_view::npos) ||
        !intermediates.empty()) {
        return nothing(length);
    }
    // Mouse reports, cursor and status reports, window reports, focus in and out.
    if (std::string_view("MmRnctIO").find(final) != std::string_view::npos) {
        return nothing(length);
    }
    const auto numbers = numbersOf(parameters);
    if (!numbers) {
        return unnamedKey(length);
    }
    const unsigned first = numbers->front().front();
    if (final == 'u') {
        const std::optional<Key> key = encodedKey(*numbers, false);
        return key ? keyMatch(*key, length) : nothing(length);
    }
    if (final == '~' && first == 27 && numbers->size() == 3) {
        const std::optional<Key> key = encodedKey(*numbers, true);
        return key ? keyMatch(*key, length) : nothing(length);
    }
    // The brackets around pasted text.
    if (final == '~' && (first == 200 || first == 201)) {
        return nothing(length);
    }
    return unnamedKey(length);
}

Match matchControlSequence(std::string_view bytes, bool expectingReport) {
    std::size_t end = 2;
    while (end < bytes.size() && isParameter(bytes[end])) {
        ++end;
    }
    const std::size_t parametersEnd = end;
    while (end < bytes.size() && isIntermediate(bytes[end])) {
        ++end;
    }
    if (end == bytes.size()) {
        return end >= longestSequence ? Match{Outcome::Overlong, end, {}, {}} : incomplete();
    }
    if (!isFinal(bytes[end])) {
        // Broken off by a byte that cannot belong to it: drop the start, decode that byte afresh.
        return nothing(end);
    }
    if (end >= longestSequence) {
        return nothing(end + 1);
    }
    const std::string_view parameters = bytes.substr(2, parametersEnd - 2);
    const std::string_view intermediates = bytes.substr(parametersEnd, end - parametersEnd);
    const char final = bytes[end];
    if (expectingReport && final == 'R') {
        if (const auto report = parseReport(parameters)) {
            return {Outcome::Report, end + 1, {}, *report};
        }
    }
    // An X10 mouse report: three bytes of button and position follow "CSI M".
    if (final == 'M' && parameters.empty() && intermediates.empty()) {
        constexpr std::size_t reportBytes = 3;
        return bytes.size() < end + 1 + reportBytes ? incomplete() : nothing(end + 1 + reportBytes);
    }
    std::string_view first = parameters.substr(0, parameters.find(';'));
    if (first == "1" && final != '~') {
        first = {};
    }
    std::string normalised = "\x1b[";
    normalised += first;
    normalised += intermediates;
    normalised += final;
    if (const std::optional<Key> named = namedKey(normalised)) {
        return keyMatch(*named, end + 1);
    }
    return unnamedSequence(parameters, intermediates, final, end + 1);
}

// What the bytes at the front of `bytes` (never empty) make.
Match matchFront(std::string_view bytes, bool expectingReport) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (bytes[0] != escape) {
        const std::size_t length = utf8Length(lead);
        if (length == 0) {
            return keyMatch(Key(1, bytes[0]), 1);
        }
        for (std::size_t i = 1; i < length; ++i) {
            if (i == bytes.size()) {
                return incomplete();
            }
            if ((static_cast<unsigned char>(bytes[i]) & 0xc0) != 0x80) {
                // No UTF-8 character (a byte of another character set): that byte alone.
                return keyMatch(Key(1, bytes[0]), 1);
            }
        }
        return unnamedKey(length);
    }
    if (bytes.size() == 1) {
        return incomplete();
    }
    const char second = bytes[1];
    if (second == '[' || second == 'O') {
        if (bytes.size() == 2) {
            return incomplete();
        }
        if (second == 'O') {
            // SS3 and its final byte; before any other byte, ESC O is Alt and O.
            return isFinal(bytes[2]) ? keyMatch(ss3Key(bytes[2]), 3) : keyMatch(altKey('O'), 2);
        }
        if (bytes[2] == '[') {
            if (bytes.size() < 4) {
                return incomplete();
            }
            if (!isFinal(bytes[3])) {
                return nothing(3);
            }
            const std::optional<Key> named = namedKey(bytes.substr(0, 4));
            return named ? keyMatch(*named, 4) : unnamedKey(4);
        }
        return matchControlSequence(bytes, expectingReport);
    }
    if (second == escape) {
        // ESC before a key's sequence (rxvt's Alt and an arrow) is that one key; ESC ESC alone is
        // two ESC keys.
        const Match inner = matchFront(bytes.substr(1), expectingReport);
        if (inner.outcome == Outcome::Incomplete) {
            return incomplete();
        }
        if (inner.outcome == Outcome::Key && inner.length > 1) {
            return keyMatch(inner.key, inner.length + 1);
        }
        return keyMatch(Key(1, escape), 1);
    }
    if (utf8Length(static_cast<unsigned char>(second)) > 0) {
        // Alt and a key that is a UTF-8 character.
        const Match inner = matchFront(bytes.substr(1), expectingReport);
        if (inner.outcome == Outcome::Incomplete) {
            return incomplete();
        }
        return unnamedKey(1 + inner.length);
    }
    // ESC before any other byte: Alt and that key, as terminals send it.
    return keyMatch(altKey(second), 2);
}

// What held bytes that never became whole make once the input has fallen silent: a lone ESC is
// the ESC key, the start of a sequence is one key (the press that sent it), the first byte of a
// UTF-8 character that never ended is a key of its own.
Match heldAtSilence(std::string_view bytes) {
    if (bytes[0] != escape) {
        return keyMatch(Key(1, bytes[0]), 1);
    }
    if (bytes.size() == 1 || bytes[1] == escape) {
        return keyMatch(Key(1, escape), 1);
    }
    return bytes.size() == 2 ? keyMatch(altKey(bytes[1]), 2) : unnamedKey(bytes.size());
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
    held_ += bytes;
    decode(false);
}

void KeyDecoder::resolvePartial() {
    // A sequence comes in one burst; after a silence nothing more of an overlong one is due.
    skippingSequence_ = false;
    decode(true);
}

std::size_t KeyDecoder::skipRestOfSequence() {
    std::size_t skipped = 0;
    while (skipped < held_.size() &&
           (isParameter(held_[skipped]) || isIntermediate(held_[skipped]))) {
        ++skipped;
    }
    if (skipped < held_.size()) {
        // Its final byte ends it; any other byte is no part of it and is decoded afresh.
        skippingSequence_ = false;
        if (isFinal(held_[skipped])) {
            ++skipped;
        }
    }
    return skipped;
}

void KeyDecoder::decode(bool inputSilent) {
    std::size_t position = skippingSequence_ ? skipRestOfSequence() : 0;
    while (position < held_.size()) {
        const std::string_view rest = std::string_view(held_).substr(position);
        Match match = matchFront(rest, expectingReport_);
        if (match.outcome == Outcome::Incomplete) {
            if (!inputSilent) {
                break;
            }
            match = heldAtSilence(rest);
        }
        if (match.outcome == Outcome::Key) {
            keys_.push_back(match.key);
        } else if (match.outcome == Outcome::Report) {
            report_ = match.report;
            expectingReport_ = false;
        } else if (match.outcome == Outcome::Overlong) {
            skippingSequence_ = true;
        }
        position += match.length;
    }
    held_.erase(0, position);
}

std::optional<Key> KeyDecoder::nextKey() {
    if (keys_.empty()) {
        return std::nullopt;
    }
    Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void KeyDecoder::dropAll() {
    held_.clear();
    keys_.clear();
    skippingSequence_ = false;
}

std::optional<CursorReport> KeyDecoder::takeCursorReport() {
    std::optional<CursorReport> report = report_;
    report_.reset();
    return report;
}

}  // namespace vqr
