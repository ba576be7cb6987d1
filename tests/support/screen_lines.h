#pragma once

#include <string>

#include "console/console.h"
#include "support/row_text.h"

namespace vqr::test {

// Row `row` of the console's screen without its trailing blanks.
inline std::string screenLine(const Console& console, int row) {
    return withoutTrailingBlanks(console.screen().rowBytes(row));
}

}  // namespace vqr::test
