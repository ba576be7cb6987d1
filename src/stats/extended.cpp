#include "stats/extended.h"

#include <bit>
#include <utility>

namespace vqr {

namespace {

// GCC and Clang have it on every 64-bit target; ISO C++ does not, hence __extension__.
__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t topBit = std::uint64_t{1} << 63;

std::uint64_t high(Wide x) {
    return static_cast<std::uint64_t>(x >> 64);
}

Wide joined(std::uint64_t top, std::uint64_t bottom) {
    return Wide{top} << 64 | bottom;
}

int leadingZeros(Wide x) {
    return high(x) != 0 ? std::countl_zero(high(x))
                        : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

// `bits` shifted right by `dropped` (1 .. 64), rounded to nearest by the bits shifted out: up when
// they are more than half the last kept bit, or exactly half and the kept part is odd.
std::uint64_t shiftedRounded(std::uint64_t bits, int dropped) {
    const std::uint64_t withRoundBit = bits >> (dropped - 1);
    const bool belowRoundBit = (bits & ((std::uint64_t{1} << (dropped - 1)) - 1)) != 0;
    const std::uint64_t kept = withRoundBit >> 1;
    const bool up = (withRoundBit & 1) != 0 && (belowRoundBit || (kept & 1) != 0);
    return kept + (up ? 1 : 0);
}

// The number bits × 2^(exponent - 127), whose top bit is set, rounded to its top 64 bits.
Extended roundedTop(bool negative, int exponent, Wide bits) {
    std::uint64_t significand = high(bits);
    const auto rest = static_cast<std::uint64_t>(bits);
    if (rest > topBit || (rest == topBit && (significand & 1) != 0)) {
        ++significand;
        if (significand == 0) {  // carried past the top: the next power of two
            significand = topBit;
            ++exponent;
        }
    }
    return Extended::fromParts({negative, exponent, significand});
}

// A significand shifted right by `shift` below the top 64 of 128 bits. Bits shifted out at the
// bottom only decide the rounding: a 1 in the lowest bit stands for all of them.
Wide alignedBelow(std::uint64_t significand, unsigned shift) {
    if (shift == 0) {
        return joined(significand, 0);
    }
    if (shift < 64) {
        return joined(significand >> shift, significand << (64 - shift));
    }
    if (shift == 64) {
        return significand;
    }
    if (shift < 128) {
        return (significand >> (shift - 64)) | ((significand << (128 - shift)) != 0 ? 1 : 0);
    }
    return 1;
}

std::weak_ordering magnitudeOrder(Extended::Parts a, Extended::Parts b) {
    if (a.significand == 0 || b.significand == 0) {
        return (a.significand != 0) <=> (b.significand != 0);
    }
    if (a.exponent != b.exponent) {
        return a.exponent <=> b.exponent;
    }
    return a.significand <=> b.significand;
}

}  // namespace

Extended operator+(Extended a, Extended b) {
    if (b.isZero()) {
        if (a.isZero()) {
            return a.negative_ && b.negative_ ? -Extended() : Extended();
        }
        return a;
    }
    if (a.isZero()) {
        return b;
    }
    if (a.exponent_ < b.exponent_ ||
        (a.exponent_ == b.exponent_ && a.significand_ < b.significand_)) {
        std::swap(a, b);
    }
    // a is the larger in magnitude; both are placed so that their bits are those of a 128-bit
    // number whose top 64 bits are a's significand.
    const Wide large = joined(a.significand_, 0);
    const Wide small =
        alignedBelow(b.significand_, static_cast<unsigned>(a.exponent_ - b.exponent_));
    if (a.negative_ == b.negative_) {
        const Wide sum = large + small;
        if (sum < large) {  // carried out: one bit to the right, the bit shifted out kept sticky
            return roundedTop(a.negative_, a.exponent_ + 1,
                              (sum >> 1) | (sum & 1) | Wide{topBit} << 64);
        }
        return roundedTop(a.negative_, a.exponent_, sum);
    }
    const Wide difference = large - small;
    if (difference == 0) {
        return Extended();  // x - x is +0 when rounding to nearest
    }
    const int shift = leadingZeros(difference);
    return roundedTop(a.negative_, a.exponent_ - shift, difference << shift);
}

Extended operator-(Extended a, Extended b) {
    return a + -b;
}

Extended operator*(Extended a, Extended b) {
    const bool negative = a.negative_ != b.negative_;
    if (a.isZero() || b.isZero()) {
        return negative ? -Extended() : Extended();
    }
    Wide product = Wide{a.significand_} * b.significand_;  // its top bit is bit 127 or 126
    int exponent = a.exponent_ + b.exponent_ + 1;
    if (high(product) < topBit) {
        product <<= 1;
        --exponent;
    }
    return roundedTop(negative, exponent, product);
}

Extended operator/(Extended dividend, Extended divisor) {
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
    const Wide twiceRemainder = Wide{remainder} << 1;
    if (twiceRemainder > divisor.significand_ ||
        (twiceRemainder == divisor.significand_ && (quotient & 1) != 0)) {
        ++quotient;
        if (quotient == 0) {
            quotient = topBit;
            ++exponent;
        }
    }
    return Extended::fromParts({negative, exponent, quotient});
}

std::weak_ordering operator<=>(Extended a, Extended b) {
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
    const std::uint64_t magnitude = shiftedRounded(significand_, 63 - exponent_);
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
    std::uint64_t kept = shiftedRounded(significand_, dropped);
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
