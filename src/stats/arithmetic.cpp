#include "stats/arithmetic.h"

#include <cmath>

#include "common/failure.h"

namespace vqr {

std::int32_t roundToInt32(long double x) {
    // rint rounds in the current mode, which the program never changes from to-nearest-even
    // (unlike nearbyint it need not save and restore the floating-point environment).
    const long double rounded = std::rint(x);
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max())) {
        fail(err::Overflow, "rounding a figure to 32 bits",
             {{},
              {},
              "a figure, total or average of the league lies beyond -2147483648 to "
              "2147483647, the numbers VQR Info counts with"});
    }
    // lrint converts in the rounding mode too; a cast would switch the mode to truncation.
    return static_cast<std::int32_t>(std::lrint(rounded));
}

std::int32_t roundedSum(std::int32_t total, long double addend) {
    return roundToInt32(static_cast<long double>(total) + addend);
}

long double quotient(long double dividend, long double divisor) {
    if (divisor == 0) {
        if (dividend == 0) {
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
    return static_cast<double>(quotient(part, whole) * 100.0L);
}

}  // namespace vqr
