#pragma once

#include <string>
#include <string_view>

namespace vqr::test {

// A GoogleTest name made from a case's description: every character but letters and digits
// becomes "_".
inline std::string testNameOf(std::string_view description) {
    std::string name(description);
    for (char& ch : name) {
        const bool kept =
            (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        ch = kept ? ch : '_';
    }
    return name;
}

}  // namespace vqr::test
