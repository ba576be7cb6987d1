#include "common/plain_number.h"

namespace vqr {

std::string plainNumber(std::int64_t value) {
    std::string text = value < 0 ? "" : " ";
    text += std::to_string(value);  // which writes the "-" itself
    text.push_back(' ');
    return text;
}

}  // namespace vqr
