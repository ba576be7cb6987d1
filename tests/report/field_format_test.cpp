/*
 * Checks the text of a number in a fixed-width report field, character by character, blanks
 * included. Each table row pairs a named format with a value and the expected text, and one
 * parameterised test passes the value to renderField as the integer or double it holds. A figure
 * too wide for its field is expected with a leading "%", in full or, when longer still, in
 * exponent form. The last test ties figureText to the same rounding: without a field width it must
 * give the digits that the field shows whenever they fit.
 */
#include "report/field_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <variant>

namespace vqr {
namespace {

// The count must not be negative: the cast would turn -1 into a huge length and the string
// constructor would throw.
std::string blanks(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

struct FieldCase {
    const char* formatName;
    FieldFormat format;
    // The literal's type picks the alternative, and with it the type handed to renderField. A
    // percentage therefore needs its decimal point: 100.0 is held as a double, while 100 would be
    // held as an int32_t.
    std::variant<std::int32_t, double> value;
    std::string text;
};

void PrintTo(const FieldCase& c, std::ostream* out) {
    *out << c.formatName << " of ";
    // A double is written with the stream's default six digits, so 12345678.9 is listed as
    // 1.23457e+07.
    std::visit([out](auto v) { *out << v; }, c.value);
}

class RenderFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(RenderFieldTest, GivesTheExactText) {
    const FieldCase& c = GetParam();
    // The generic lambda is compiled for both alternatives, so renderField has to accept an
    // int32_t as well as a double.
    const std::string text = std::visit([&c](auto v) { return renderField(c.format, v); }, c.value);
    EXPECT_EQ(text, c.text);
}

// Expands to two initialisers, the quoted name and the format itself, which fill formatName and
// format in that order. A failure can then name its format without a second list to keep in step.
#define FORMAT(name) #name, name

// The expected texts fix the widths: 12 places for tableFigure, 5 for percentFigure, 2 for
// realmsFigure. Commas and the minus sign use up places, so -999999999 just fills 12, while
// 1000000000 needs 13 and gets the "%". The sign also counts towards the exponent form: 999999 is
// still written out as %999999, but -100000 becomes %-1E+05.
INSTANTIATE_TEST_SUITE_P(
    EdgeCaseTable, RenderFieldTest,
    testing::Values(FieldCase{FORMAT(tableFigure), 0, blanks(11) + "0"},
                    FieldCase{FORMAT(tableFigure), 1234567, blanks(3) + "1,234,567"},
                    FieldCase{FORMAT(tableFigure), -1234, blanks(6) + "-1,234"},
                    FieldCase{FORMAT(tableFigure), -999999999, "-999,999,999"},
                    FieldCase{FORMAT(tableFigure), 1000000000, "%1,000,000,000"},
                    FieldCase{FORMAT(percentFigure), 12.34567, " 12.3"},
                    FieldCase{FORMAT(percentFigure), 17.25, " 17.3"},
                    FieldCase{FORMAT(percentFigure), 12.35, " 12.4"},
                    FieldCase{FORMAT(percentFigure), 0.04, "  0.0"},
                    FieldCase{FORMAT(percentFigure), 0.96, "  1.0"},
                    FieldCase{FORMAT(percentFigure), 100.0, "100.0"},
                    FieldCase{FORMAT(percentFigure), 999.96, "%1000.0"},
                    FieldCase{FORMAT(percentFigure), -0.5, " -0.5"},
                    FieldCase{FORMAT(percentFigure), -0.04, " -0.0"},
                    FieldCase{FORMAT(percentFigure), -99.96, "%-100.0"},
                    FieldCase{FORMAT(percentFigure), 12345678.9, "% 12.3D+06"},
                    FieldCase{FORMAT(realmsFigure), 7, " 7"},
                    FieldCase{FORMAT(realmsFigure), 0, " 0"},
                    FieldCase{FORMAT(realmsFigure), 100, "%100"},
                    FieldCase{FORMAT(realmsFigure), -10, "%-10"},
                    FieldCase{FORMAT(realmsFigure), 999999, "%999999"},
                    FieldCase{FORMAT(realmsFigure), 1234567, "% 1E+06"},
                    FieldCase{FORMAT(realmsFigure), -100000, "%-1E+05"},
                    FieldCase{FORMAT(summaryNetWorthFigure), 4500000, blanks(8) + "4,500,000"},
                    FieldCase{FORMAT(summaryScoreFigure), std::numeric_limits<std::int32_t>::min(),
                              "-2,147,483,648"},
                    FieldCase{FORMAT(summaryRegionsFigure), -100000000, "%-100,000,000"},
                    FieldCase{FORMAT(summaryRealmsTotal), 12, blanks(3) + "12"},
                    FieldCase{FORMAT(summaryRealmsTotal), 12345, "%12,345"},
                    FieldCase{FORMAT(summaryRealmsTotal), 12345678, "% 1235E+04"},
                    FieldCase{FORMAT(summaryRealmsTotal), 10000000, "% 1000E+04"}));

// Halves round away from zero, on either side of it. For a carry in the exponent form, take
// 99950000.0: with two integer places it is 99.95 times 10^6, which rounds to 100.0, so one place
// is dropped and the exponent rises, giving 10.0D+07.
INSTANTIATE_TEST_SUITE_P(
    Rounding, RenderFieldTest,
    testing::Values(
        // 0.05 lies just above its double, 0.15 just below: the 16-digit step makes both halves.
        FieldCase{FORMAT(percentFigure), 0.05, "  0.1"},
        FieldCase{FORMAT(percentFigure), 0.15, "  0.2"},
        FieldCase{FORMAT(percentFigure), 0.95, "  1.0"},
        FieldCase{FORMAT(percentFigure), -0.95, " -1.0"},
        FieldCase{FORMAT(percentFigure), 1.45, "  1.5"},
        FieldCase{FORMAT(percentFigure), -17.25, "-17.3"},
        FieldCase{FORMAT(percentFigure), -0.0, "  0.0"},
        FieldCase{FORMAT(percentFigure), 99.95, "100.0"},
        FieldCase{FORMAT(percentFigure), 0.0499999999999, "  0.0"},
        // Below the half by one unit of the 17th digit: the 16-digit step makes it a half;
        // two units below, it stays below.
        FieldCase{FORMAT(percentFigure), 0.049999999999999996, "  0.1"},
        FieldCase{FORMAT(percentFigure), 0.04999999999999999, "  0.0"},
        FieldCase{FORMAT(percentFigure), -99.94, "-99.9"},
        // Rounding up makes a fifth integer place, and the "%" form.
        FieldCase{FORMAT(percentFigure), 999.95, "%1000.0"},
        FieldCase{FORMAT(percentFigure), -99.95, "%-100.0"},
        FieldCase{FORMAT(percentFigure), 9999.94, "%9999.9"},
        FieldCase{FORMAT(percentFigure), 99999.96, "%100000.0"},
        // A carry in the exponent form adds a digit, and the exponent grows instead.
        FieldCase{FORMAT(percentFigure), 99950000.0, "% 10.0D+07"},
        FieldCase{FORMAT(summaryRealmsTotal), 99995000, "% 1000E+05"},
        FieldCase{FORMAT(realmsFigure), -999999, "%-1E+06"},
        // The minus sign alone takes the one place too many.
        FieldCase{FORMAT(summaryRealmsTotal), -1000, "%-1,000"},
        FieldCase{FORMAT(realmsFigure), 99, "99"}, FieldCase{FORMAT(realmsFigure), -9, "-9"},
        FieldCase{FORMAT(summaryRegionsFigure), 999999999, "999,999,999"},
        FieldCase{FORMAT(summaryRegionsFigure), -99999999, "-99,999,999"},
        FieldCase{FORMAT(summaryRealmsTotal), -999, " -999"},
        FieldCase{FORMAT(summaryRealmsTotal), 9999, "9,999"},
        FieldCase{FORMAT(summaryNetWorthFigure), std::numeric_limits<std::int32_t>::max(),
                  blanks(4) + "2,147,483,647"},
        FieldCase{FORMAT(tableFigure), std::numeric_limits<std::int32_t>::min(),
                  "%-2,147,483,648"}));

// The ends of the double range. DBL_MAX, about 1.797 times 10^308, is shown with two integer
// places as 18.0D+307, so the exponent grows to three digits. A tiny negative value rounds to zero
// but keeps its minus sign, unlike -0.0 in the table above.
INSTANTIATE_TEST_SUITE_P(ExtremeDoubles, RenderFieldTest,
                         testing::Values(FieldCase{FORMAT(percentFigure), DBL_MAX, "% 18.0D+307"},
                                         FieldCase{FORMAT(percentFigure), -1e300, "%-10.0D+299"},
                                         FieldCase{FORMAT(percentFigure), DBL_TRUE_MIN, "  0.0"},
                                         FieldCase{FORMAT(percentFigure), -DBL_MIN, " -0.0"},
                                         FieldCase{FORMAT(percentFigure), 1e15, "% 10.0D+14"},
                                         FieldCase{FORMAT(percentFigure), 0x1p64, "% 18.4D+18"}));

#undef FORMAT

struct FigureCase {
    double value;
    const char* text;
};

// The whole figure of a one-decimal field rounds as the field does, also where the field's own
// text overflows into a "%" or an exponent form.
TEST(FigureText, IsTheFieldsRoundedFigureWhateverItsWidth) {
    // The values repeat rows of the field tables where possible, so that both functions are held
    // to the same rounding.
    const FigureCase cases[] = {
        {12.34567, "12.3"},
        {17.25, "17.3"},
        {12.35, "12.4"},  // just below 12.35 as a double; its 16 digits round up
        {0.04, "0.0"},
        {0.05, "0.1"},
        {0.049999999999999996, "0.1"},
        {0.04999999999999999, "0.0"},
        {-0.04, "-0.0"},
        {-0.0, "0.0"},
        {-17.25, "-17.3"},
        {100.0, "100.0"},
        {999.96, "1000.0"},          // the field: %1000.0
        {-99.96, "-100.0"},          // the field: %-100.0
        {12345678.9, "12345678.9"},  // the field: % 12.3D+06
        {214748364700.0, "214748364700.0"},
        {-214748364800.0, "-214748364800.0"},
    };
    for (const FigureCase& c : cases) {
        EXPECT_EQ(figureText(c.value, percentFigure.decimals), c.text) << c.value;
        const std::string field = renderField(percentFigure, c.value);
        // A text with "%" is left out of the comparison because it may be in exponent form, as
        // 12345678.9 is. In the others only the leading blanks differ from the plain figure.
        if (field.front() != '%') {
            EXPECT_EQ(field.substr(field.find_first_not_of(' ')), c.text)
                << "as the field shows it";
        }
    }
    // With no decimals the point goes too, and the half still rounds away from zero; rounding
    // halves to even would give 2.
    EXPECT_EQ(figureText(2.5, 0), "3");
    EXPECT_EQ(figureText(-7.25, 2), "-7.25");
}

}  // namespace
}  // namespace vqr
