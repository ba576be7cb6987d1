#pragma once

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
    Extended(std::int32_t value);
    // For a finite double.
    Extended(double value);
    // The number of `parts`, which must be normalised as described there.
    static Extended fromParts(const Parts& parts);

    Parts parts() const { return {negative_, exponent_, significand_}; }
    bool isZero() const { return significand_ == 0; }

    Extended operator-() const;
    friend Extended operator+(const Extended& a, const Extended& b);
    friend Extended operator-(const Extended& a, const Extended& b);
    friend Extended operator*(const Extended& a, const Extended& b);
    // `divisor` must not be zero.
    friend Extended operator/(const Extended& dividend, const Extended& divisor);
    // By value: the two zeros are equal.
    friend std::weak_ordering operator<=>(const Extended& a, const Extended& b);
    friend bool operator==(const Extended& a, const Extended& b) {
        return (a <=> b) == std::weak_ordering::equivalent;
    }

    // The nearest integer, an exact half going to the even neighbour; none when that lies outside
    // the signed 32-bit range.
    std::optional<std::int32_t> roundedToInt32() const;
    // The nearest double, ties to even, rounded from the 64-bit significand (so a value that was
    // itself rounded comes out as an x87 store to a double gives it); ±infinity beyond the range.
    double toDouble() const;

  private:
    bool negative_ = false;
    std::int32_t exponent_ = 0;
    std::uint64_t significand_ = 0;
};

}  // namespace vqr
