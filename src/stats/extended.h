#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <optional>

namespace vqr {

// A binary floating-point number with a 64-bit significand, the precision the statistics are
// formed in. Every operation rounds its exact result once to 64 bits, to nearest with ties to
// even, in integer arithmetic: the results are the same on every processor, whatever its own
// floating-point types and rounding mode. The exponent is not bounded; nothing the statistics
// compute comes near the end of any floating-point range, so there are no infinities and no NaN.
class Extended {
  public:
    // The value (-1)^negative × significand × 2^(exponent - 63): the significand's top bit is set,
    // or the significand is 0 for a zero (which has a sign, as in IEEE arithmetic).
    struct Parts {
        bool negative = false;
        std::int32_t exponent = 0;
        std::uint64_t significand = 0;
        bool operator==(const Parts&) const = default;
    };

    constexpr Extended() = default;  // +0
    // Exact, and implicit: every 32-bit integer and every double is an Extended.
    constexpr Extended(std::int32_t value);
    // For a finite double.
    constexpr Extended(double value);
    // The number of `parts`, which must be normalised as described there.
    static constexpr Extended fromParts(const Parts& parts) {
        return Extended(parts.negative, parts.exponent, parts.significand);
    }

    constexpr Parts parts() const { return {negative_, exponent_, significand_}; }
    constexpr bool isZero() const { return significand_ == 0; }

    constexpr Extended operator-() const { return Extended(!negative_, exponent_, significand_); }
    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    // `divisor` must not be zero.
    friend Extended operator/(Extended dividend, Extended divisor);
    // By value: the two zeros are equal.
    friend std::weak_ordering operator<=>(Extended a, Extended b);
    friend bool operator==(Extended a, Extended b) {
        return (a <=> b) == std::weak_ordering::equivalent;
    }

    // The nearest integer, an exact half going to the even neighbour; none when that lies outside
    // the signed 32-bit range.
    std::optional<std::int32_t> roundedToInt32() const;
    // The nearest double, ties to even, rounded from the 64-bit significand (so a value that was
    // itself rounded comes out as an x87 store to a double gives it); ±infinity beyond the range.
    double toDouble() const;

  private:
    constexpr Extended(bool negative, std::int32_t exponent, std::uint64_t significand)
        : negative_(negative), exponent_(exponent), significand_(significand) {}

    bool negative_ = false;
    std::int32_t exponent_ = 0;
    std::uint64_t significand_ = 0;
};

// Small enough to be built where it is used.

constexpr Extended::Extended(std::int32_t value) {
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

constexpr Extended::Extended(double value) {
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

}  // namespace vqr
