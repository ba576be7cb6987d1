/*
 * Checks the conversion of figure text to a double: figureTextValue on free text, and figureValue
 * on the figure field of a standings record. Two tables run through one parameterised test, the
 * first for decimal text and the second for hexadecimal and octal text behind an ampersand. A case
 * without a value expects an overflow failure. The last tests place a figure inside a record to
 * check where the field begins and ends.
 */
#include "intake/figure_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "common/failure.h"

namespace vqr {
namespace {

struct FigureCase {
    std::string text;
    std::optional<double> value;  // none: the parse fails with overflow
};

// Control bytes are written as escapes, so that cases differing only in line ends or zero bytes
// can be told apart in the report.
void PrintTo(const FigureCase& c, std::ostream* os) {
    *os << '"';
    for (char ch : c.text) {
        if (ch == '\r') {
            *os << "\\r";
        } else if (ch == '\n') {
            *os << "\\n";
        } else if (ch == '\0') {
            *os << "\\0";
        } else {
            *os << ch;
        }
    }
    *os << "\" -> ";
    if (c.value) {
        *os << *c.value;
    } else {
        *os << "overflow";
    }
}

double parse(const std::string& text) {
    return figureTextValue(text);
}

class FigureText : public ::testing::TestWithParam<FigureCase> {};

TEST_P(FigureText, GivesItsValue) {
    const FigureCase& c = GetParam();
    if (c.value) {
        const double value = parse(c.text);
        // The comparison is exact, without tolerance, because the parse must give the very double
        // the table names.
        EXPECT_EQ(value, *c.value);
        // Negative zero equals zero, so the check above would let it pass for "-0" or "-1E-400";
        // the sign bit has to be looked at separately.
        EXPECT_FALSE(std::signbit(value) && value == 0.0) << "a zero is a plain zero";
    } else {
        try {
            parse(c.text);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), err::Overflow);
        }
    }
}

// Blanks, tabs and line ends are skipped even between digits, and the first character that cannot
// continue the number ends it: "1 2 3" is 123 but "1,250" is 1. An exponent mark without digits
// counts for nothing. Too large fails, too small gives 0. In "1152921504606847105" the 19th digit
// is dropped, leaving 2^60 + 124, below the midpoint at 2^60 + 128, so the result is 2^60; the
// full text would round up.
const FigureCase decimalCases[] = {
    {"      573\r\n", 573},
    {"1,250", 1},
    {"1 2 3", 123},
    {"-42", -42},
    {"- 4 2", -42},
    {"+7", 7},
    {"12.5", 12.5},
    {".5", 0.5},
    {"5.", 5},
    {"1.2.3", 1.2},
    {"1E3", 1000},
    {"1d3", 1000},
    {"1 E 3", 1000},
    {"1e+2", 100},
    {"25E-1", 2.5},
    {"1E", 1},
    {"1E-", 1},
    {"7x", 7},
    {"12%", 12},
    {"1\t2\r\n3", 123},
    {"\n\n5", 5},
    {"", 0},
    {"           ", 0},
    {"000000000", 0},
    {"-0", 0},
    {"E5", 0},
    {".", 0},
    {"+-5", 0},
    {"0E400", 0},
    {"0.001", 0.001},
    {"1E400", std::nullopt},
    {"-1E400", std::nullopt},
    {"1.8E308", std::nullopt},
    {"1.7E308", 1.7e308},
    {"1E99999999999", std::nullopt},
    {"1E-400", 0},
    {"-1E-400", 0},
    {"1E-99999999999", 0},
    // Only 18 significant digits count: the 19th would round this one up to the next double.
    {"1.0000000000000001111", 1.0},
    {"0001.0000000000000001111", 1.0},
    // Digits past the 18th before the point only raise the magnitude; 2^60 + 128 lies between.
    {"1152921504606847105", 1152921504606846976.0},
    {"12345678901234567890000", 12345678901234567800000.0},
    // Whole numbers with blanks around them and in them, short and long.
    {"  -  123456789012345  ", -123456789012345.0},
    {"999999999999999", 999999999999999.0},
    {"0000000000000000007", 7},
    {"12345678901234567", 12345678901234568.0},
    {"\t+42\r\n", 42},
    {"42 1", 421},
    {"- 0", 0},
    // Between two doubles: the nearest one.
    {"0.1", 0.1},
    {"9007199254740993", 9007199254740992.0},
    {"9007199254740995", 9007199254740996.0},
    // Up to 2^53 times or over 10^22 one operation is exact; beyond, the nearest double still.
    {"9007199254740992E22", 9007199254740992e22},
    {"9007199254740992E-22", 9007199254740992e-22},
    {"1E23", 1e23},
    {"1E-23", 1e-23},
    {"123456789012345678E-300", 123456789012345678e-300},
    {"4E-324", 4e-324},
};
INSTANTIATE_TEST_SUITE_P(Decimal, FigureText, ::testing::ValuesIn(decimalCases));

// Values up to 16 bits are read as signed 16-bit numbers, larger ones up to 32 bits as signed
// 32-bit, and beyond that the parse fails. So &HFFFF is 65535 - 65536 = -1, while &H10000 stays
// 65536. The value decides and not the count of digits, as &H0000000001 shows. An ampersand
// without a letter means octal.
const FigureCase wholeNumberCases[] = {
    {"&HFF", 255},
    {"&hff", 255},
    {"  &H10", 16},
    {"\r&H10", 0},  // a carriage return is not skipped before the ampersand
    {"&H 1F", 0},   // nor is any blank after it
    {"&HFFFF", -1},
    {"&H8000", -32768},
    {"&H7FFF", 32767},
    {"&H10000", 65536},
    {"&H7FFFFFFF", 2147483647},
    {"&HFFFFFFFF", -1},
    {"&H80000000", -2147483648.0},
    {"&H100000000", std::nullopt},
    {"&H0000000001", 1},
    {"&HFG", 15},
    {"&H", 0},
    {"&O17", 15},
    {"&o177777", -1},
    {"&17", 15},
    {"&9", 0},
    {"&", 0},
    {"&O37777777777", -1},
    {"&O40000000000", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(WholeNumber, FigureText, ::testing::ValuesIn(wholeNumberCases));

// The copy has no length check, so `figure` must fit between figureOffset and the end of the
// record.
StandingsLine lineWithFigure(const std::string& figure) {
    StandingsLine line;
    std::copy(figure.begin(), figure.end(),
              line.bytes.begin() + static_cast<std::ptrdiff_t>(StandingsLine::figureOffset));
    return line;
}

TEST(FigureField, ParsesTheElevenBytesOfTheField) {
    EXPECT_EQ(figureValue(lineWithFigure("  1234567\r\n")), 1234567);
    // The literal is split because "\034" would be read as one octal escape. The length 5 is
    // passed because the string would otherwise end at the zero byte.
    EXPECT_EQ(figureValue(lineWithFigure(std::string("12\0"
                                                     "34",
                                                     5))),
              12)
        << "a zero byte ends the text";
    EXPECT_EQ(figureValue(StandingsLine{}), 0) << "a record wholly past the end";
}

TEST(FigureField, IgnoresTheBytesBeforeIt) {
    StandingsLine line = lineWithFigure("       42\r\n");
    // Blanks inside a number are skipped, so a parse that began too early would join these nines
    // to the 42.
    std::fill_n(line.bytes.begin(), StandingsLine::figureOffset, static_cast<std::uint8_t>('9'));
    EXPECT_EQ(figureValue(line), 42);
}

}  // namespace
}  // namespace vqr
