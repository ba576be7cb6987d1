/*
 * Splits a stream of terminal output into characters and escape sequences and tallies each by what
 * it does. The loop in breakDownOutput looks at the first byte of what is left, settles a kind and
 * a length, adds them to the tally and moves on by that length. The length is at least 1 and each
 * byte is counted once, so the loop ends and the tallies add up to the size of the input.
 */
#include "output_breakdown.h"

namespace vqr::bench {

namespace {

constexpr char escape = '\x1b';

// UTF-8 continuation bytes have the form 10xxxxxx: 0x94 masked gives 0x80, while the lead byte
// 0xe2 gives 0xc0.
bool isContinuationByte(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

ByteKind kindOfControlSequence(std::string_view parameters, char final) {
    switch (final) {
        case 'H':
        case 'f':
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'G':
        case 'd':
            return ByteKind::CursorMove;
        case 'm':
            return ByteKind::Color;
        case 'J':
        case 'K':
            return ByteKind::Erase;
        case 'r':
        case 'S':
            return ByteKind::Scroll;
        case 'h':
        case 'l':
            // Only these two finals depend on the parameters: `?7` with l is a mode switch, a
            // plain `4` with h is not.
            return parameters.starts_with('?') ? ByteKind::Mode : ByteKind::OtherEscape;
        default:
            return ByteKind::OtherEscape;
    }
}

// The length of the CSI sequence at the start of `rest` (which begins with ESC [), or
// rest.size() when it is cut off.
std::size_t controlSequenceLength(std::string_view rest) {
    std::size_t at = 2;
    while (at < rest.size()) {
        const auto byte = static_cast<unsigned char>(rest[at]);
        if (byte >= 0x40 && byte <= 0x7e) {
            return at + 1;
        }
        if (byte < 0x20 || byte > 0x3f) {
            // Not a parameter or an intermediate byte: the sequence is broken here.
            return at;
        }
        ++at;
    }
    // A cut-off sequence takes all that is left, just as a complete one at the end of the stream
    // does, so the caller has to look at the last byte to tell them apart.
    return rest.size();
}

}  // namespace

std::size_t OutputBreakdown::totalBytes() const {
    std::size_t total = 0;
    for (const KindTally& tally : tallies) {
        total += tally.bytes;
    }
    return total;
}

OutputBreakdown breakDownOutput(std::string_view bytes) {
    OutputBreakdown breakdown;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::string_view rest = bytes.substr(at);
        // Plain char may be signed, and 0xe2 would then be negative and pass for a control
        // character below.
        const auto byte = static_cast<unsigned char>(rest[0]);
        ByteKind kind;
        std::size_t length = 1;
        if (byte == escape) {
            if (rest.size() >= 2 && rest[1] == '[') {
                length = controlSequenceLength(rest);
                // A final byte is 0x40 or above, a parameter byte below it, so ESC [ 12;2 is
                // incomplete. The test for more than 2 bytes is needed because `[` itself is above
                // 0x40, and `length - 3` would wrap round for a bare ESC [.
                const bool complete = length <= rest.size() && length > 2 &&
                                      static_cast<unsigned char>(rest[length - 1]) >= 0x40;
                kind = complete
                           ? kindOfControlSequence(rest.substr(2, length - 3), rest[length - 1])
                           : ByteKind::OtherEscape;
            } else {
                length = std::min<std::size_t>(2, rest.size());
                // Index, next line and reverse index move the cursor a row.
                const bool move =
                    length == 2 && std::string_view("DEM").find(rest[1]) != std::string_view::npos;
                kind = move ? ByteKind::CursorMove : ByteKind::OtherEscape;
            }
        } else if (byte == '\r' || byte == '\n' || byte == '\b') {
            // These three are below 0x20 as well, so they must be picked out before the control
            // characters.
            kind = ByteKind::CursorMove;
        } else if (byte < 0x20 || byte == 0x7f) {
            kind = ByteKind::Control;
        } else if (byte == ' ') {
            kind = ByteKind::Blank;
        } else {
            kind = ByteKind::Glyph;
            // Takes in the rest of the character, so e2 94 80 adds 3 bytes but a count of 1.
            while (length < rest.size() &&
                   isContinuationByte(static_cast<unsigned char>(rest[length]))) {
                ++length;
            }
        }
        breakdown[kind].bytes += length;
        ++breakdown[kind].count;
        at += length;
    }
    return breakdown;
}

std::string_view byteKindName(ByteKind kind) {
    switch (kind) {
        case ByteKind::Glyph:
            return "visible characters";
        case ByteKind::Blank:
            return "blanks";
        case ByteKind::CursorMove:
            return "cursor moves";
        case ByteKind::Color:
            return "colour changes";
        case ByteKind::Erase:
            return "screen and line erases";
        case ByteKind::Scroll:
            return "scrolls";
        case ByteKind::Mode:
            return "mode switches";
        case ByteKind::OtherEscape:
            return "other escape sequences";
        case ByteKind::Control:
            return "control characters";
    }
    // Reached only for a value that is none of the enumerators.
    return "?";
}

}  // namespace vqr::bench
