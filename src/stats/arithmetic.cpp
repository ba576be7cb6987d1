#include "stats/arithmetic.h"

#include <optional>

#include "common/failure.h"

namespace vqr {

std::int32_t roundToInt32(const Extended& x) {
    const std::optional<std::int32_t> rounded = x.roundedToInt32();
    if (!rounded) {
        fail(err::Overflow, "rounding a figure to 32 bits");
    }
    return *rounded;
}

std::int32_t roundedSum(std::int32_t total, const Extended& addend) {
    return roundToInt32(Extended(total) + addend);
}

Extended quotient(const Extended& dividend, const Extended& divisor) {
    if (divisor.isZero()) {
        if (dividend.isZero()) {
            fail(err::Overflow, "dividing zero by zero");
        }
        fail(err::DivisionByZero, "dividing by zero");
    }
    return dividend / divisor;
}

double percentage(std::int32_t part, std::int32_t whole) {
    return (quotient(part, whole) * Extended(100)).toDouble();
}

}  // namespace vqr
