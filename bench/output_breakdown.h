#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vqr::bench {

// What a byte written to the terminal is part of.
enum class ByteKind {
    Glyph,        // a visible character other than a blank (all bytes of its UTF-8)
    Blank,        // a space
    CursorMove,   // CSI ... H, f, A, B, C, D, G, d; ESC D, E, M; CR, LF, BS
    Color,        // CSI ... m
    Erase,        // CSI ... J and CSI ... K
    Scroll,       // CSI top;bottom r and CSI n S
    Mode,         // CSI ? n h and CSI ? n l (alternate screen, autowrap)
    OtherEscape,  // any other escape sequence (ESC 7, a cursor report request)
    Control,      // any other lone control character
};
inline constexpr std::size_t byteKindCount = 9;

// How many bytes of one kind there were, and in how many characters or sequences.
struct KindTally {
    std::size_t bytes = 0;
    std::size_t count = 0;
};

struct OutputBreakdown {
    std::array<KindTally, byteKindCount> tallies{};

    KindTally& operator[](ByteKind kind) { return tallies[static_cast<std::size_t>(kind)]; }
    const KindTally& operator[](ByteKind kind) const {
        return tallies[static_cast<std::size_t>(kind)];
    }
    std::size_t totalBytes() const;
};

// Sorts every byte of `bytes` into its kind. An escape sequence cut off at the end counts as
// OtherEscape.
OutputBreakdown breakDownOutput(std::string_view bytes);

// A short name of the kind for the figures' tables.
std::string_view byteKindName(ByteKind kind);

}  // namespace vqr::bench
