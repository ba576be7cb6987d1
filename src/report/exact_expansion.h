#pragma once

#include <array>

namespace vqr {

// The first 17 significant digits of the exact decimal expansion of a positive finite double,
// truncated (zeros where the expansion ends sooner): 0.d1 d2 ... d17 times 10 to pointPosition.
struct LeadingDigits {
    std::array<char, 17> digits;
    int pointPosition;
};

LeadingDigits leadingDigitsOf(double magnitude);

}  // namespace vqr
