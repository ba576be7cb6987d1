#include "report/exact_expansion.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace vqr {
namespace {

struct LeadingCase {
    double magnitude;
    std::string digits;
    int pointPosition;
};

TEST(ExactExpansionTest, GivesTheFirstSeventeenSignificantDigitsTruncated) {
    const LeadingCase cases[] = {
        {0.5, "5", 0},
        // 0.1000000000000000055...: the 18th digit would round up, but it is cut off.
        {0.1, "1", 0},
        // 0.66666666666666662965...: truncated, not rounded.
        {2.0 / 3.0, "66666666666666662", 0},
        {12.345, "12345", 2},
        {123456789.0, "123456789", 9},
        // Whole numbers of more than 64 bits, written out group by group.
        {0x1p64, "18446744073709551", 20},
        {1e22, "1", 23},
        {0x1p1023, "89884656743115795", 308},
        // Fractions of hundreds of bits: zeros before the first digit only move the point.
        {DBL_MIN, "22250738585072013", -307},
        {DBL_TRUE_MIN, "49406564584124654", -323},
    };
    for (const LeadingCase& c : cases) {
        SCOPED_TRACE(c.magnitude);
        const DecimalDigits leading = leadingDigitsOf(c.magnitude);
        EXPECT_EQ(leading.significant(), c.digits);
        EXPECT_EQ(leading.pointPosition, c.pointPosition);
    }
}

}  // namespace
}  // namespace vqr
