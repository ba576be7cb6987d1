#include "stats/extended.h"

#include <bit>
#include <limits>

namespace vqr {

namespace {

// GCC and Clang have it on every 64-bit target; ISO C++ does not, hence __extension__.
__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t topBit = std::uint64_t{1} << 63;

// The position of the highest set bit of a non-zero `x`.
int highestBit(Wide x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    if (high != 0) {
        return 127 - std::countl_zero(high);
    }
    return 63 - std::countl_zero(static_cast<std::uint64_t>(x));
}

// Whether a number whose bits below the kept ones are `rest` rounds its kept part up: above
// `half`, or at it with an odd kept part (ties to even).
bool roundsUp(Wide rest, Wide half, bool keptIsOdd) {
    return rest > half || (rest == half && keptIsOdd);
}

std::weak_ordering magnitudeOrder(const Extended::Parts& a, const Extended::Parts& b) {
    if (a.significand == 0 || b.significand == 0) {
        return (a.significand != 0) <=> (b.significand != 0);
    }
    if (a.exponent != b.exponent) {
        return a.exponent <=> b.exponent;
    }
    return a.significand <=> b.significand;
}

// The number magnitude × 2^scale (magnitude not zero), rounded to 64 bits.
Extended rounded(bool negative, int scale, Wide magnitude) {
    const int highest = highestBit(magnitude);
    std::uint64_t significand = 0;
    int exponent = scale + highest;
    if (highest <= 63) {
        significand = static_cast<std::uint64_t>(magnitude) << (63 - highest);
    } else {
        const int dropped = highest - 63;
        const Wide one = 1;
        significand = static_cast<std::uint64_t>(magnitude >> dropped);
        if (roundsUp(magnitude & ((one << dropped) - 1), one << (dropped - 1),
                     (significand & 1) != 0)) {
            ++significand;
            if (significand == 0) {  // carried past the top: the next power of two
                significand = topBit;
                ++exponent;
            }
        }
    }
    return Extended::fromParts({negative, exponent, significand});
}

}  // namespace

Extended::Extended(std::int32_t value) {
    if (value == 0) {
        return;
    }
    negative_ = value < 0;
    const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    const std::uint64_t magnitude = negative_ ? 0 - bits : bits;
    const int shift = std::countl_zero(magnitude);
    significand_ = magnitude << shift;
    exponent_ = 63 - shift;
}

Extended::Extended(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    negative_ = (bits >> 63) != 0;
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased != 0) {
        significand_ = (fraction | (std::uint64_t{1} << 52)) << 11;
        exponent_ = biased - 1023;
    } else if (fraction != 0) {  // subnormal: fraction × 2^-1074
        const int shift = std::countl_zero(fraction);
        significand_ = fraction << shift;
        exponent_ = -1011 - shift;
    }
}

Extended Extended::fromParts(const Parts& parts) {
    Extended x;
    x.negative_ = parts.negative;
    x.exponent_ = parts.exponent;
    x.significand_ = parts.significand;
    return x;
}

Extended Extended::operator-() const {
    Extended x = *this;
    x.negative_ = !negative_;
    return x;
}

Extended operator+(const Extended& a, const Extended& b) {
    if (a.isZero() && b.isZero()) {
        return a.negative_ && b.negative_ ? -Extended() : Extended();
    }
    const bool aLarger = magnitudeOrder(a.parts(), b.parts()) >= 0;
    const Extended& large = aLarger ? a : b;
    const Extended& small = aLarger ? b : a;
    if (small.isZero()) {
        return large;
    }
    // Both significands with 62 bits below them, so that a carry fits above and the small one's
    // bits shifted out stay exact for any difference of exponents that leaves any of them.
    const Wide largeBits = Wide{large.significand_} << 62;
    Wide smallBits = Wide{small.significand_} << 62;
    const auto shift = static_cast<unsigned>(large.exponent_ - small.exponent_);
    if (shift >= 128) {
        smallBits = 1;
    } else {
        const Wide kept = smallBits >> shift;
        // What is shifted out only decides the rounding: one sticky bit stands for all of it.
        smallBits = kept | ((kept << shift) != smallBits ? 1 : 0);
    }
    const Wide sum =
        large.negative_ == small.negative_ ? largeBits + smallBits : largeBits - smallBits;
    if (sum == 0) {
        return Extended();  // x - x is +0 when rounding to nearest
    }
    return rounded(large.negative_, large.exponent_ - 125, sum);
}

Extended operator-(const Extended& a, const Extended& b) {
    return a + -b;
}

Extended operator*(const Extended& a, const Extended& b) {
    const bool negative = a.negative_ != b.negative_;
    if (a.isZero() || b.isZero()) {
        return negative ? -Extended() : Extended();
    }
    const Wide product = Wide{a.significand_} * b.significand_;
    return rounded(negative, a.exponent_ + b.exponent_ - 126, product);
}

Extended operator/(const Extended& dividend, const Extended& divisor) {
    const bool negative = dividend.negative_ != divisor.negative_;
    if (dividend.isZero()) {
        return negative ? -Extended() : Extended();
    }
    // The dividend is placed so that the integer quotient has exactly 64 bits; the remainder
    // decides the rounding.
    const bool smaller = dividend.significand_ < divisor.significand_;
    const Wide numerator = Wide{dividend.significand_} << (smaller ? 64 : 63);
    auto quotient = static_cast<std::uint64_t>(numerator / divisor.significand_);
    const auto remainder =
        static_cast<std::uint64_t>(numerator - Wide{quotient} * divisor.significand_);
    int exponent = dividend.exponent_ - divisor.exponent_ - (smaller ? 1 : 0);
    if (roundsUp(Wide{remainder} << 1, divisor.significand_, (quotient & 1) != 0)) {
        ++quotient;
        if (quotient == 0) {
            quotient = topBit;
            ++exponent;
        }
    }
    return Extended::fromParts({negative, exponent, quotient});
}

std::weak_ordering operator<=>(const Extended& a, const Extended& b) {
    const bool aBelowZero = a.negative_ && !a.isZero();
    const bool bBelowZero = b.negative_ && !b.isZero();
    if (aBelowZero != bBelowZero) {
        return aBelowZero ? std::weak_ordering::less : std::weak_ordering::greater;
    }
    const std::weak_ordering magnitudes = magnitudeOrder(a.parts(), b.parts());
    return aBelowZero ? 0 <=> magnitudes : magnitudes;
}

std::optional<std::int32_t> Extended::roundedToInt32() const {
    // Below 0.5 in magnitude (exponent -2 or less) everything rounds to 0; from 2^32 on nothing
    // fits.
    if (isZero() || exponent_ < -1) {
        return 0;
    }
    if (exponent_ > 31) {
        return std::nullopt;
    }
    const int dropped = 63 - exponent_;  // 32 .. 64
    const Wide bits = significand_;
    const Wide one = 1;
    std::uint64_t magnitude = static_cast<std::uint64_t>(bits >> dropped);
    if (roundsUp(bits & ((one << dropped) - 1), one << (dropped - 1), (magnitude & 1) != 0)) {
        ++magnitude;
    }
    const std::uint64_t limit = negative_ ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (magnitude > limit) {
        return std::nullopt;
    }
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative_ ? -value : value);
}

double Extended::toDouble() const {
    const std::uint64_t sign = negative_ ? topBit : 0;
    if (isZero()) {
        return std::bit_cast<double>(sign);
    }
    // A normal double keeps 53 bits; below 2^-1022 the subnormals keep fewer, down to none.
    const int dropped = 11 + (exponent_ < -1022 ? -1022 - exponent_ : 0);
    if (dropped > 64) {
        return std::bit_cast<double>(sign);  // below half the smallest subnormal
    }
    const Wide bits = significand_;
    const Wide one = 1;
    std::uint64_t kept = static_cast<std::uint64_t>(bits >> dropped);
    if (roundsUp(bits & ((one << dropped) - 1), one << (dropped - 1), (kept & 1) != 0)) {
        ++kept;
    }
    if (exponent_ < -1022) {
        // A subnormal's bits are its significand; one that rounded up to 2^-1022 carries into
        // the exponent field by itself.
        return std::bit_cast<double>(sign | kept);
    }
    int exponent = exponent_;
    if (kept == std::uint64_t{1} << 53) {
        kept >>= 1;
        ++exponent;
    }
    if (exponent > 1023) {
        return std::bit_cast<double>(sign | (std::uint64_t{0x7FF} << 52));
    }
    const auto biased = static_cast<std::uint64_t>(exponent + 1023);
    return std::bit_cast<double>(sign | (biased << 52) | (kept & ((std::uint64_t{1} << 52) - 1)));
}

}  // namespace vqr
