#pragma once

#include <cstdint>
#include <string_view>

namespace vqr {

// The UTF-8 text of a code page 437 glyph. Bytes 1-31 and 127 show as their glyphs (a smiling
// face for 1, a house for 127); byte 0 shows as a blank. No byte ever maps to a control character.
std::string_view glyphUtf8(std::uint8_t glyph);

}  // namespace vqr
