#pragma once

#include <cstdint>
#include <string>

namespace vqr {

// A key as the keyboard reports it: empty for no key, one character for an ordinary key, and
// two characters (a zero character, then the scan code) for an extended key such as an arrow.
using Key = std::string;

inline Key extendedKey(std::uint8_t scanCode) {
    return Key{'\0', static_cast<char>(scanCode)};
}

}  // namespace vqr
