/*
 * Decides whether a terminal has room for the report and words the refusal, naming columns before
 * rows, unlike TerminalSize.
 */
#include "console/terminal_size.h"

namespace vqr {

bool reportFits(const TerminalSize& size) {
    return size.rows >= 50 && size.columns >= 80;
}

std::string tooSmallNote(const TerminalSize& size) {
    return "vqrinfo: the terminal is " + std::to_string(size.columns) + " x " +
           std::to_string(size.rows) + " but the report needs 80 x 50 (columns x rows).";
}

}  // namespace vqr
