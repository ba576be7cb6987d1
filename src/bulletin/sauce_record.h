#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/clock.h"

namespace vqr {

// The byte that ends the text of a file that carries a SAUCE record: viewers stop there.
inline constexpr char sauceEndOfFile = '\x1a';

// What a SAUCE record says of a character file (data type 1).
struct SauceFields {
    std::string_view title;  // at most 35 characters
    CalendarDate date;
    std::uint32_t fileSize = 0;  // the bytes before the end-of-file byte
    std::uint8_t fileType = 0;   // 1: ANSi
    std::uint16_t columns = 0;
    std::uint16_t lines = 0;
    std::string_view font;  // at most 22 characters: "IBM VGA", "IBM VGA50"
};

// The 128-byte SAUCE record (version 00) that ends a file after its end-of-file byte, so that
// viewers know its size, width, height and font.
std::string sauceRecord(const SauceFields& fields);

}  // namespace vqr
