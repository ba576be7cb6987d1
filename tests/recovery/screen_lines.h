#pragma once

#include <string>

#include "console/console.h"

namespace vqr::test {

// Row `row` of the console's screen without its trailing blanks.
inline std::string screenLine(const Console& console, int row) {
    std::string bytes = console.screen().rowBytes(row);
    bytes.erase(bytes.find_last_not_of(' ') + 1);
    return bytes;
}

}  // namespace vqr::test
