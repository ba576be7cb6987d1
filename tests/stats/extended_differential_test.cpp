// Every operation of Extended against the processor's own 64-bit-significand arithmetic, the x87
// long double, compared bit for bit on operands drawn to hit the hard cases of rounding. Runs
// only where long double is that format (x86-64); elsewhere the cases of known figures in
// divergent_figures_test.cpp still hold the type to its results.
//
// Each kind runs VQR_DIFFERENTIAL_OPERATIONS operations (default 1,000,000; set it to 10000000 or
// more for a long run).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iomanip>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "stats/arithmetic.h"
#include "stats/extended.h"

namespace vqr {
namespace {

using Parts = Extended::Parts;

constexpr bool nativeIsX87 = std::numeric_limits<long double>::digits == 64;
constexpr std::uint64_t topBit = std::uint64_t{1} << 63;

long long operationCount() {
    const char* text = std::getenv("VQR_DIFFERENTIAL_OPERATIONS");
    return text != nullptr ? std::atoll(text) : 1000000;
}

// The x87 extended format: 64 significand bits (the integer bit explicit), then the sign and a
// 15-bit exponent biased by 16383.
Parts partsOf(long double x) {
    unsigned char bytes[sizeof x];
    std::memcpy(bytes, &x, sizeof x);
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
    const bool negative = (signAndExponent >> 15) != 0;
    if (significand == 0) {
        return {negative, 0, 0};
    }
    return {negative, (signAndExponent & 0x7FFF) - 16383, significand};
}

long double nativeOf(const Parts& parts) {
    unsigned char bytes[sizeof(long double)] = {};
    const int biased = parts.significand == 0 ? 0 : parts.exponent + 16383;
    const auto signAndExponent = static_cast<std::uint16_t>((parts.negative ? 0x8000 : 0) | biased);
    std::memcpy(bytes, &parts.significand, sizeof parts.significand);
    std::memcpy(bytes + 8, &signAndExponent, sizeof signAndExponent);
    long double x = 0;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

std::string describe(const Parts& p) {
    std::ostringstream out;
    out << (p.negative ? "-" : "+") << "0x" << std::hex << std::setw(16) << std::setfill('0')
        << p.significand << std::dec << "p" << p.exponent;
    return out.str();
}

std::string describe(double d) {
    std::ostringstream out;
    out << std::hexfloat << d;
    return out.str();
}

// Operands drawn to reach the rounding's corners more often than uniform bits would.
class Draw {
  public:
    explicit Draw(std::uint64_t seed) : random_(seed) {}

    std::uint64_t bits() { return random_(); }
    int between(int low, int high) {
        const auto count = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
        return static_cast<int>(low + static_cast<std::int64_t>(bits() % count));
    }
    bool coin() { return (bits() & 1) != 0; }

    // A normalised significand: a power of two, all ones, a few bits, runs of ones or zeros at
    // the bottom, a half or near half at the 53-bit boundary, or any bits.
    std::uint64_t significand() {
        const std::uint64_t any = topBit | bits();
        const int low = between(0, 63);
        const std::uint64_t lowMask = low == 0 ? 0 : ~std::uint64_t{0} >> (64 - low);
        switch (between(0, 9)) {
            case 0:
                return topBit;
            case 1:
                return ~std::uint64_t{0} - static_cast<std::uint64_t>(between(0, 2));
            case 2:
                return topBit | std::uint64_t{1} << between(0, 62);
            case 3:
                return topBit | std::uint64_t{1} << between(0, 62) |
                       std::uint64_t{1} << between(0, 62);
            case 4:
                return any & ~lowMask;
            case 5:
                return any | lowMask;
            case 6:  // the 11 bits a double drops: a half, or one away from it
                return (any & ~std::uint64_t{0x7FF}) |
                       static_cast<std::uint64_t>(0x400 + between(-1, 1));
            case 7:
                return topBit + static_cast<std::uint64_t>(between(0, 3));
            default:
                return any;
        }
    }

    Parts value(int lowestExponent, int highestExponent) {
        return {coin(), between(lowestExponent, highestExponent), significand()};
    }

    // A finite double of any kind: zeros, subnormals, the largest, or any bits.
    double finiteDouble() {
        std::uint64_t b = bits();
        switch (between(0, 5)) {
            case 0:
                b &= topBit;  // a zero
                break;
            case 1:
                b &= topBit | ((std::uint64_t{1} << 52) - 1);  // a subnormal
                break;
            case 2:
                b = (b & topBit) | 0x7FEFFFFFFFFFFFFF;
                break;
            default:
                break;
        }
        double d = 0;
        std::memcpy(&d, &b, sizeof d);
        return std::isfinite(d) ? d : 0.0;
    }

    std::int32_t int32() {
        const auto any = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits()));
        switch (between(0, 3)) {
            case 0:
                return std::numeric_limits<std::int32_t>::min() + between(0, 3);
            case 1:
                return std::numeric_limits<std::int32_t>::max() - between(0, 3);
            case 2:
                return between(-1000, 1000);
            default:
                return any;
        }
    }

  private:
    std::mt19937_64 random_;
};

// Runs `check` `count` times; each returns an empty text when Extended and the native type
// agree, else what differed. Stops after a few differences.
void runDifferential(std::uint64_t seed, const std::function<std::string(Draw&)>& check) {
    if (!nativeIsX87) {
        GTEST_SKIP() << "long double here is not the x87 extended format";
    }
    Draw draw(seed);
    const long long count = operationCount();
    int differences = 0;
    for (long long i = 0; i < count && differences < 10; ++i) {
        const std::string difference = check(draw);
        if (!difference.empty()) {
            ++differences;
            ADD_FAILURE() << "operation " << i << ": " << difference;
        }
    }
    std::cout << "[ compared ] " << count << " operations\n";
}

// Empty when `got` and `expected` agree, else what differed; `operation` tells what was done.
template <typename Operation>
std::string compared(const Operation& operation, const Parts& got, const Parts& expected) {
    if (got == expected) {
        return {};
    }
    return operation() + " gives " + describe(got) + ", the processor " + describe(expected);
}

// The exponent of b: a's less a difference that keeps the sticky, the round bit and the carry
// busy, or any.
int addendExponent(Draw& draw, int exponent) {
    static constexpr int differences[] = {0, 1, 2, 3, 62, 63, 64, 65, 66, 126, 127, 128, 129};
    const int difference = draw.coin() ? differences[draw.between(0, 12)] : draw.between(0, 140);
    return exponent - difference;
}

// A second operand for a sum: near a in size, or equal to it up to its last bits (cancellation).
Parts addend(Draw& draw, const Parts& a) {
    if (draw.between(0, 7) == 0) {
        return {draw.coin(), a.exponent,
                a.significand ^ static_cast<std::uint64_t>(draw.between(0, 3))};
    }
    return {draw.coin(), addendExponent(draw, a.exponent), draw.significand()};
}

std::string checkSum(Draw& draw, bool subtract) {
    Parts a = draw.value(-16000, 16000);
    Parts b = addend(draw, a);
    if (draw.coin()) {
        std::swap(a, b);
    }
    if (draw.between(0, 31) == 0) {
        (draw.coin() ? a : b).significand = 0;  // a signed zero
    }
    const Extended x = Extended::fromParts(a);
    const Extended y = Extended::fromParts(b);
    const long double nx = nativeOf(a);
    const long double ny = nativeOf(b);
    return subtract ? compared([&] { return describe(a) + " - " + describe(b); }, (x - y).parts(),
                               partsOf(nx - ny))
                    : compared([&] { return describe(a) + " + " + describe(b); }, (x + y).parts(),
                               partsOf(nx + ny));
}

TEST(ExtendedDifferentialTest, Addition) {
    runDifferential(1, [](Draw& draw) { return checkSum(draw, false); });
}

TEST(ExtendedDifferentialTest, Subtraction) {
    runDifferential(2, [](Draw& draw) { return checkSum(draw, true); });
}

TEST(ExtendedDifferentialTest, Multiplication) {
    runDifferential(3, [](Draw& draw) {
        Parts a = draw.value(-8000, 8000);
        const Parts b = draw.value(-8000, 8000);
        if (draw.between(0, 31) == 0) {
            a.significand = 0;
        }
        const Extended product = Extended::fromParts(a) * Extended::fromParts(b);
        return compared([&] { return describe(a) + " * " + describe(b); }, product.parts(),
                        partsOf(nativeOf(a) * nativeOf(b)));
    });
}

// A dividend whose quotient by b comes close to halfway between two 64-bit values: the top 64
// bits of b × m for an odd 65-bit m = 2s + 1, taken from (b × m) / 2 = b × s + b / 2, which
// fits in 128 bits.
std::uint64_t nearHalfwayDividend(Draw& draw, std::uint64_t divisor) {
    __extension__ typedef unsigned __int128 Wide;
    const Wide half = Wide{draw.significand()} * divisor + (divisor >> 1);
    return static_cast<std::uint64_t>(half >> ((half >> 127) != 0 ? 64 : 63));
}

TEST(ExtendedDifferentialTest, Division) {
    runDifferential(4, [](Draw& draw) {
        Parts a = draw.value(-8000, 8000);
        const Parts b = draw.value(-8000, 8000);
        switch (draw.between(0, 3)) {
            case 0:
                a.significand = nearHalfwayDividend(draw, b.significand);
                break;
            case 1:
                a.significand = b.significand;  // a power of two, exactly
                break;
            case 2:
                if (draw.between(0, 7) == 0) {
                    a.significand = 0;
                }
                break;
            default:
                break;
        }
        const Extended quotient = Extended::fromParts(a) / Extended::fromParts(b);
        return compared([&] { return describe(a) + " / " + describe(b); }, quotient.parts(),
                        partsOf(nativeOf(a) / nativeOf(b)));
    });
}

TEST(ExtendedDifferentialTest, Comparison) {
    runDifferential(5, [](Draw& draw) {
        const Parts a = draw.value(-100, 100);
        Parts b = draw.coin() ? addend(draw, a) : draw.value(-100, 100);
        switch (draw.between(0, 5)) {
            case 0:
                b = a;
                break;
            case 1:
                b = {!a.negative, a.exponent, a.significand};
                break;
            case 2:
                b = {draw.coin(), 0, 0};
                break;
            default:
                break;
        }
        const std::weak_ordering got = Extended::fromParts(a) <=> Extended::fromParts(b);
        const long double x = nativeOf(a);
        const long double y = nativeOf(b);
        const std::weak_ordering expected = x < y   ? std::weak_ordering::less
                                            : y < x ? std::weak_ordering::greater
                                                    : std::weak_ordering::equivalent;
        const bool equal = Extended::fromParts(a) == Extended::fromParts(b);
        if (got == expected && equal == (x == y)) {
            return std::string();
        }
        return describe(a) + " <=> " + describe(b) + " disagrees with the processor";
    });
}

TEST(ExtendedDifferentialTest, FromInt32) {
    runDifferential(6, [](Draw& draw) {
        const std::int32_t i = draw.int32();
        return compared([&] { return std::to_string(i); }, Extended(i).parts(),
                        partsOf(static_cast<long double>(i)));
    });
}

TEST(ExtendedDifferentialTest, FromDouble) {
    runDifferential(7, [](Draw& draw) {
        const double d = draw.finiteDouble();
        return compared([&] { return describe(d); }, Extended(d).parts(),
                        partsOf(static_cast<long double>(d)));
    });
}

TEST(ExtendedDifferentialTest, ToDouble) {
    runDifferential(8, [](Draw& draw) {
        // The whole double range, its subnormals, and on both sides beyond them.
        const Parts a = draw.value(-1140, 1030);
        const double got = Extended::fromParts(a).toDouble();
        const double expected = static_cast<double>(nativeOf(a));
        if (std::memcmp(&got, &expected, sizeof got) == 0) {
            return std::string();
        }
        return describe(a) + " gives " + describe(got) + ", the processor " + describe(expected);
    });
}

// The old conversion, on the processor: rint rounds to nearest, ties to even, in the default
// mode that the tests never change.
std::optional<std::int32_t> nativeRoundedToInt32(long double x) {
    const long double rounded = std::rint(x);
    if (!(rounded >= -2147483648.0L && rounded <= 2147483647.0L)) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(std::lrint(rounded));
}

std::string describe(const std::optional<std::int32_t>& i) {
    return i ? std::to_string(*i) : std::string("out of range");
}

TEST(ExtendedDifferentialTest, RoundToInt32) {
    runDifferential(9, [](Draw& draw) {
        Parts a = draw.value(-3, 33);
        if (draw.coin()) {
            // A half, or one step of the last bit from it, near 0, 2^31 or anywhere in range.
            static constexpr long double centres[] = {0.5L,          1.5L,          2.5L,
                                                      2147483647.5L, 2147483648.5L, 1073741824.5L};
            const long double centre =
                draw.coin() ? centres[draw.between(0, 5)] : draw.between(0, 1 << 30) + 0.5L;
            a = partsOf(draw.coin() ? -centre : centre);
            a.significand += static_cast<std::uint64_t>(draw.between(-1, 1));
            if (a.significand < topBit) {
                a.significand = ~std::uint64_t{0};
                --a.exponent;
            }
        }
        const std::optional<std::int32_t> got = Extended::fromParts(a).roundedToInt32();
        const std::optional<std::int32_t> expected = nativeRoundedToInt32(nativeOf(a));
        if (got == expected) {
            return std::string();
        }
        return describe(a) + " gives " + describe(got) + ", the processor " + describe(expected);
    });
}

// The statistics' own steps, from their 32-bit and double operands, against the same steps
// done in long double.

TEST(ExtendedDifferentialTest, SumOfAFigure) {
    runDifferential(10, [](Draw& draw) {
        const std::int32_t total = draw.int32();
        double figure = draw.finiteDouble();
        if (draw.coin()) {
            // Fractions near a half, the league's own sizes.
            figure = draw.between(-2000000000, 2000000000) + 0.5 +
                     std::ldexp(draw.between(-4, 4), -draw.between(20, 60));
        }
        const Extended sum = Extended(total) + Extended(figure);
        const std::optional<std::int32_t> got = sum.roundedToInt32();
        const std::optional<std::int32_t> expected =
            nativeRoundedToInt32(total + static_cast<long double>(figure));
        if (got == expected) {
            return std::string();
        }
        return std::to_string(total) + " + " + describe(figure) + " gives " + describe(got) +
               ", the processor " + describe(expected);
    });
}

TEST(ExtendedDifferentialTest, RealmsQuotient) {
    runDifferential(11, [](Draw& draw) {
        const std::int32_t netWorth = draw.int32();
        double d = draw.finiteDouble();
        if (d == 0 || draw.coin()) {
            d = static_cast<double>(draw.between(1, 1000000)) / draw.between(1, 1000);
        }
        const Extended q = quotient(netWorth, d);
        const long double nativeQ = netWorth / static_cast<long double>(d);
        const std::string step =
            compared([&] { return std::to_string(netWorth) + " / " + describe(d); }, q.parts(),
                     partsOf(nativeQ));
        if (!step.empty()) {
            return step;
        }
        if (q.roundedToInt32() == nativeRoundedToInt32(nativeQ)) {
            return std::string();
        }
        return "rounding " + std::to_string(netWorth) + " / " + describe(d) + " disagrees";
    });
}

TEST(ExtendedDifferentialTest, Percentage) {
    runDifferential(12, [](Draw& draw) {
        const std::int32_t part = draw.int32();
        std::int32_t whole = draw.int32();
        if (whole == 0) {
            whole = 1;
        }
        const double got = percentage(part, whole);
        const double expected =
            static_cast<double>(static_cast<long double>(part) / whole * 100.0L);
        if (std::memcmp(&got, &expected, sizeof got) == 0) {
            return std::string();
        }
        return std::to_string(part) + " / " + std::to_string(whole) + " * 100 gives " +
               describe(got) + ", the processor " + describe(expected);
    });
}

}  // namespace
}  // namespace vqr
