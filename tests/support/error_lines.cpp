/*
 * Turns captured error text into forms a test can check: one undoes the wrapping of long causes,
 * the other collects the lines that are too wide.
 */
#include "support/error_lines.h"

#include "common/quoted_text.h"

namespace vqr::test {

std::string joinedErrorLines(std::string_view errors) {
    std::string joined;
    for (std::size_t at = 0; at < errors.size();) {
        if (errors.substr(at).starts_with("\n  ")) {
            joined += ' ';
            // Steps over the line end and both blanks, so "a\n  b" becomes "a b".
            at += 3;
        } else {
            joined += errors[at++];
        }
    }
    return joined;
}

std::string overlongErrorLines(std::string_view errors) {
    std::string overlong;
    for (std::size_t start = 0; start < errors.size();) {
        std::size_t end = errors.find('\n', start);
        if (end == std::string_view::npos) {
            end = errors.size();
        }
        // The width is in bytes without the line end; exactly errorLineWidth still passes.
        if (end - start > errorLineWidth) {
            overlong.append(errors.substr(start, end - start));
            overlong += '\n';
        }
        start = end + 1;
    }
    return overlong;
}

}  // namespace vqr::test
