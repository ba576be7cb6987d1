/*
 * Keeps the league's figures inside signed 32 bits and its divisions away from a zero divisor. A
 * result that breaks either rule ends in fail(), which must not return, as the code after each
 * call relies on the condition just checked.
 */
#include "stats/arithmetic.h"

#include <limits>
#include <optional>

#include "common/failure.h"

namespace vqr {

namespace {
const FailureCause tooBigForInt32{{},
                                  {},
                                  "a figure, total or average of the league lies beyond "
                                  "-2147483648 to 2147483647, the numbers VQR Info counts with"};
}  // namespace

std::int32_t roundToInt32(Extended x) {
    const std::optional<std::int32_t> rounded = x.roundedToInt32();
    if (!rounded) {
        fail(err::Overflow, "rounding a figure to 32 bits", tooBigForInt32);
    }
    return *rounded;
}

// Rounds after the addition, ties going to even: 2 + 0.5 gives 2, and 3 + 0.5 gives 4.
std::int32_t roundedSum(std::int32_t total, Extended addend) {
    return roundToInt32(Extended(total) + addend);
}

std::int32_t checkedSum(std::int32_t total, std::int32_t addend) {
    // Exact in 64-bit integers, as it is with a 64-bit significand.
    const std::int64_t sum = std::int64_t{total} + addend;
    // Tested before the cast narrows the sum: 2147483647 + 1 is 2147483648 here and fails instead
    // of wrapping.
    if (sum < std::numeric_limits<std::int32_t>::min() ||
        sum > std::numeric_limits<std::int32_t>::max()) {
        fail(err::Overflow, "rounding a figure to 32 bits", tooBigForInt32);
    }
    return static_cast<std::int32_t>(sum);
}

Extended quotient(Extended dividend, Extended divisor) {
    // Comes first because Extended's division requires a non-zero divisor.
    if (divisor.isZero()) {
        if (dividend.isZero()) {
            fail(err::Overflow, "dividing zero by zero",
                 {{},
                  {},
                  "an average of the league is 0 divided by 0 (a net-worth list "
                  "without planets, say)"});
        }
        fail(err::DivisionByZero, "dividing by zero",
             {{}, {}, "an average of the league divides by 0 (planets without realms, say)"});
    }
    return dividend / divisor;
}

double percentage(std::int32_t part, std::int32_t whole) {
    // Both integers convert to Extended exactly; 1 of 4 gives 0.25, then 25.
    return (quotient(part, whole) * Extended(100)).toDouble();
}

}  // namespace vqr
