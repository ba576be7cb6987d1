/*
 * Checks plainNumber against a table: a blank precedes zero and positive values, a minus precedes
 * negative ones, and one blank follows the digits.
 */
#include "common/plain_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace vqr {
namespace {

struct PlainCase {
    std::int64_t value;
    std::string text;
};

TEST(PlainNumberTest, BlankOrMinusThenDigitsThenBlank) {
    // The last row's magnitude does not fit in std::int64_t, so negating the value to get its
    // digits would overflow.
    const PlainCase cases[] = {{3, " 3 "},
                               {255, " 255 "},
                               {-5, "-5 "},
                               {0, " 0 "},
                               {std::numeric_limits<std::int32_t>::min(), "-2147483648 "},
                               {std::numeric_limits<std::int64_t>::max(), " 9223372036854775807 "},
                               {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808 "}};
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(plainNumber(c.value), c.text);
    }
}

}  // namespace
}  // namespace vqr
