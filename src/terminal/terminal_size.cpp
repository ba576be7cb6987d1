/*
 * Requires at least 80 columns and 50 rows, both inclusive, and words the refusal with columns
 * before rows.
 */
#include "terminal/terminal_size.h"

namespace vqr {

bool reportFits(const TerminalSize& size) {
    return size.rows >= 50 && size.columns >= 80;
}

std::string tooSmallReason(const TerminalSize& size) {
    return "the terminal is " + std::to_string(size.columns) + " x " + std::to_string(size.rows) +
           ", the report needs 80 x 50: try vqrinfo | less";
}

}  // namespace vqr
