#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vqr {

// Every line the program writes on standard error starts so and fits this many columns, so that
// none wraps on an 80-column terminal.
inline constexpr std::string_view errorLinePrefix = "vqrinfo: ";
inline constexpr std::size_t errorLineWidth = 79;
// What is left of such a line after its prefix.
inline constexpr std::size_t errorLineRoom = errorLineWidth - errorLinePrefix.size();

// How many bytes of a quoted text a failure keeps at most when it is made (its start and its
// end), so that quoting a line of any length costs no more memory than this.
inline constexpr std::size_t keptQuoteLength = 4 * errorLineRoom;

// `text` (a path, say) as a line quotes it in at most `width` bytes: whole when it fits, else its
// start and its end around "...", the end (a file's name) given twice the room of the start.
// Shortening again to a smaller width keeps one "...".
std::string shortenedQuote(std::string_view text, std::size_t width);

}  // namespace vqr
