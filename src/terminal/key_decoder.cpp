#include "terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <charconv>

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
constexpr std::array<SequenceKey, 45> sequenceKeys = {{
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

Match keyOf(std::string_view sequence, std::size_t length) {
    const auto* found =
        std::find_if(sequenceKeys.begin(), sequenceKeys.end(),
                     [&](const SequenceKey& entry) { return entry.sequence == sequence; });
    if (found == sequenceKeys.end()) {
        return {Outcome::Nothing, length, {}, {}};
    }
    return {Outcome::Key, length, extendedKey(found->scanCode), {}};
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
        return {Outcome::Nothing, end, {}, {}};
    }
    const std::string_view parameters = bytes.substr(2, parametersEnd - 2);
    const char final = bytes[end];
    if (expectingReport && final == 'R') {
        if (const auto report = parseReport(parameters)) {
            return {Outcome::Report, end + 1, {}, *report};
        }
    }
    std::string_view first = parameters.substr(0, parameters.find(';'));
    if (first == "1" && final != '~') {
        first = {};
    }
    std::string normalised = "\x1b[";
    normalised += first;
    normalised += bytes.substr(parametersEnd, end - parametersEnd);
    normalised += final;
    return keyOf(normalised, end + 1);
}

// What the bytes at the front of `bytes` (never empty) make.
Match matchFront(std::string_view bytes, bool expectingReport) {
    if (bytes[0] != escape) {
        return {Outcome::Key, 1, Key(1, bytes[0]), {}};
    }
    if (bytes.size() < 3) {
        if (bytes.size() == 1 || bytes[1] == '[' || bytes[1] == 'O') {
            return incomplete();
        }
    }
    if (bytes[1] == 'O' && isFinal(bytes[2])) {
        return keyOf(bytes.substr(0, 3), 3);
    }
    if (bytes[1] == '[') {
        if (bytes[2] == '[') {
            return bytes.size() < 4 ? incomplete() : keyOf(bytes.substr(0, 4), 4);
        }
        return matchControlSequence(bytes, expectingReport);
    }
    // ESC before any other byte (Alt and a key): the ESC key, then that byte on its own.
    return {Outcome::Key, 1, Key(1, escape), {}};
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
            match = {Outcome::Key, 1, Key(1, escape), {}};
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
