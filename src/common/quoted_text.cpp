/*
 * Cuts a text that is too long to its start and its end around an ellipsis.
 */
#include "common/quoted_text.h"

namespace vqr {

namespace {
constexpr std::string_view ellipsis = "...";
}  // namespace

std::string shortenedQuote(std::string_view text, std::size_t width) {
    if (text.size() <= width) {
        return std::string(text);
    }
    if (width <= ellipsis.size()) {
        return std::string(ellipsis.substr(0, width));
    }
    const std::size_t kept = width - ellipsis.size();
    // At width 79, 76 bytes are kept: 25 from the start and 51 from the end.
    const std::size_t start = kept / 3;
    const std::size_t end = kept - start;
    std::string shortened;
    shortened.reserve(width);
    shortened.append(text.substr(0, start));
    shortened.append(ellipsis);
    shortened.append(text.substr(text.size() - end));
    return shortened;
}

}  // namespace vqr
