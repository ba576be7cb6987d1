#pragma once

#include <cstdint>
#include <string>

namespace vqr {

// A number inside running text: a blank or "-", the digits, a blank.
std::string plainNumber(std::int64_t value);

}  // namespace vqr
