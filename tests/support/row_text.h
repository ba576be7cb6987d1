#pragma once

#include <string>
#include <string_view>

namespace vqr::test {

// A screen row's text as the tests compare it: without its trailing blanks.
inline std::string withoutTrailingBlanks(std::string_view row) {
    const std::size_t end = row.find_last_not_of(' ');
    return std::string(row.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

}  // namespace vqr::test
