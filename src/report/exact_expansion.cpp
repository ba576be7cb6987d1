#include "report/exact_expansion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

namespace vqr {

namespace {

constexpr int limbBits = 32;
constexpr std::uint32_t groupScale = 1'000'000'000;  // digits go in groups of nine
constexpr int groupDigits = 9;

// A natural number held exactly in 32-bit limbs: room for every double made whole by a power of
// two (below 2^1024), and for the fraction of one (below 2^1074) times 10^9.
class BigNatural {
  public:
    explicit BigNatural(std::uint64_t value) {
        limbs_[0] = static_cast<std::uint32_t>(value);
        limbs_[1] = static_cast<std::uint32_t>(value >> limbBits);
        size_ = 2;
        trim();
    }

    bool isZero() const { return size_ == 0; }

    // Multiplies by 2^bits.
    void shiftLeft(int bits) {
        const int limbShift = bits / limbBits;
        const int bitShift = bits % limbBits;
        limb(size_ + limbShift) = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t wide = std::uint64_t{limb(i)} << bitShift;
            limb(i + limbShift + 1) |= static_cast<std::uint32_t>(wide >> limbBits);
            limb(i + limbShift) = static_cast<std::uint32_t>(wide);
        }
        std::fill_n(limbs_.begin(), limbShift, 0);
        size_ += limbShift + 1;
        trim();
    }

    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limb(i)} * factor + carry;
            limb(i) = static_cast<std::uint32_t>(product);
            carry = product >> limbBits;
        }
        if (carry != 0) {
            limb(size_++) = static_cast<std::uint32_t>(carry);
        }
    }

    // Divides by `divisor` (above 0) and returns the remainder.
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t dividend = remainder << limbBits | limb(i);
            limb(i) = static_cast<std::uint32_t>(dividend / divisor);
            remainder = dividend % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(remainder);
    }

    // Takes off the bits from `bit` up and returns them: the number must be below 2^(bit + 32).
    std::uint32_t splitAt(int bit) {
        const int index = bit / limbBits;
        if (index >= size_) {
            return 0;
        }
        std::uint64_t high = limb(index);
        if (index + 1 < size_) {
            high |= std::uint64_t{limb(index + 1)} << limbBits;
        }
        const int offset = bit % limbBits;
        limb(index) &= (std::uint32_t{1} << offset) - 1;
        size_ = index + 1;
        trim();
        return static_cast<std::uint32_t>(high >> offset);
    }

  private:
    std::uint32_t& limb(int i) { return limbs_[static_cast<std::size_t>(i)]; }

    void trim() {
        while (size_ > 0 && limb(size_ - 1) == 0) {
            --size_;
        }
    }

    std::array<std::uint32_t, 36> limbs_;  // the lowest first; those from size_ up are unused
    int size_ = 0;                         // the limbs in use; the highest is not 0
};

int digitCount(std::uint32_t group) {
    int count = 1;
    for (; group >= 10; group /= 10) {
        ++count;
    }
    return count;
}

// The leading digits as they are written, group by group, from the most significant.
class DigitWriter {
  public:
    static constexpr int wanted = 17;  // the 16 digits a double keeps, and the one that rounds them

    bool wantsMore() const { return count_ < wanted; }

    // The `width` digits of `group`, zeros in front; zeros before the first significant digit
    // (of a number below 1) only move the point, and digits past the 17th are dropped.
    void write(std::uint32_t group, int width) {
        if (count_ == 0) {
            const int significant = group == 0 ? 0 : digitCount(group);
            number_.pointPosition -= width - significant;
            width = significant;
        }
        count_ += width;
        for (int place = count_ - 1; place >= count_ - width; --place, group /= 10) {
            if (place < wanted) {
                number_.digits[static_cast<std::size_t>(place)] =
                    static_cast<char>('0' + group % 10);
            }
        }
    }

    // The whole part's digits stand left of the point.
    void setPointPosition(int position) { number_.pointPosition = position; }

    DecimalDigits finished() {
        number_.count = std::min(count_, wanted);
        while (number_.count > 0 &&
               number_.digits[static_cast<std::size_t>(number_.count - 1)] == '0') {
            --number_.count;
        }
        return number_;
    }

  private:
    DecimalDigits number_;
    int count_ = 0;
};

// A whole number below 2^64, with BigNatural's division.
class SmallNatural {
  public:
    explicit SmallNatural(std::uint64_t value) : value_(value) {}
    bool isZero() const { return value_ == 0; }
    std::uint32_t divide(std::uint32_t divisor) {
        const auto remainder = static_cast<std::uint32_t>(value_ % divisor);
        value_ /= divisor;
        return remainder;
    }

  private:
    std::uint64_t value_;
};

// The numerator of a fraction over 2^bits with bits up to 64, with BigNatural's multiplication
// and split: times 10^9 it stays below 2^94.
class SmallFraction {
  public:
    explicit SmallFraction(std::uint64_t value) : value_(value) {}
    bool isZero() const { return value_ == 0; }
    void multiply(std::uint32_t factor) { value_ *= factor; }
    std::uint32_t splitAt(int bit) {
        const auto high = static_cast<std::uint32_t>(value_ >> bit);
        value_ &= (Wide{1} << bit) - 1;
        return high;
    }

  private:
    __extension__ typedef unsigned __int128 Wide;
    Wide value_;
};

// The digits left of the point, in groups of nine below the first (the number is used up).
template <typename Natural>
void writeWhole(Natural& whole, DigitWriter& out) {
    std::array<std::uint32_t, 36> groups;  // the lowest first
    int groupCount = 0;
    while (!whole.isZero()) {
        groups[static_cast<std::size_t>(groupCount++)] = whole.divide(groupScale);
    }
    if (groupCount == 0) {
        return;
    }
    const int firstWidth = digitCount(groups[static_cast<std::size_t>(groupCount - 1)]);
    for (int i = groupCount - 1; i >= 0 && out.wantsMore(); --i) {
        out.write(groups[static_cast<std::size_t>(i)],
                  i == groupCount - 1 ? firstWidth : groupDigits);
    }
    out.setPointPosition(firstWidth + groupDigits * (groupCount - 1));
}

// The bits of `significand` below the point, `fractionBits` of them.
std::uint64_t fractionPart(std::uint64_t significand, int fractionBits) {
    const std::uint64_t fractionMask =
        fractionBits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << fractionBits) - 1;
    return significand & fractionMask;
}

// The leading digits of `whole` and of `fraction` over 2^fractionBits: each multiplication of the
// fraction by 10^9 brings the next nine digits above the point.
template <typename Natural, typename Fraction>
DecimalDigits expansion(Natural& whole, Fraction fraction, int fractionBits) {
    DigitWriter out;
    writeWhole(whole, out);
    while (out.wantsMore() && !fraction.isZero()) {
        fraction.multiply(groupScale);
        out.write(fraction.splitAt(fractionBits), groupDigits);
    }
    return out.finished();
}

}  // namespace

DecimalDigits leadingDigitsOf(double magnitude) {
    constexpr int mantissaBits = std::numeric_limits<double>::digits - 1;
    constexpr int exponentBias = std::numeric_limits<double>::max_exponent - 1;
    // magnitude = significand * 2^exponent exactly (a subnormal has no hidden bit).
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int storedExponent = static_cast<int>(bits >> mantissaBits);
    std::uint64_t significand = bits & ((std::uint64_t{1} << mantissaBits) - 1);
    if (storedExponent != 0) {
        significand |= std::uint64_t{1} << mantissaBits;
    }
    const int exponent = std::max(storedExponent, 1) - exponentBias - mantissaBits;

    const int fractionBits = exponent < 0 ? -exponent : 0;
    // The bits above the point, before they are shifted up by a positive exponent.
    const std::uint64_t wholeBits = fractionBits >= 64 ? 0 : significand >> fractionBits;
    const std::uint64_t fraction = fractionPart(significand, fractionBits);
    // Every figure and percentage of a report is below 2^64 with at most 64 bits of fraction:
    // those need no number of many limbs.
    constexpr int smallExponent = 64 - std::numeric_limits<double>::digits;
    if (exponent <= smallExponent && fractionBits <= 64) {
        SmallNatural whole(exponent > 0 ? wholeBits << exponent : wholeBits);
        return expansion(whole, SmallFraction(fraction), fractionBits);
    }
    BigNatural whole(wholeBits);
    if (exponent > 0) {
        whole.shiftLeft(exponent);
    }
    return expansion(whole, BigNatural(fraction), fractionBits);
}

}  // namespace vqr
