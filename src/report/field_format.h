#pragma once

#include <cstdint>
#include <string>

namespace vqr {

// One fixed-width numeric field of the report.
struct FieldFormat {
    int integerPositions;  // places left of the point: digits, separators and the minus sign
    bool grouped;          // "," between groups of three integer digits
    int decimals;          // digits right of the point; 0: no point
};

// The report's seven formats, named after what they show.
inline constexpr FieldFormat tableFigure{12, true, 0};            // "###########,"
inline constexpr FieldFormat percentFigure{3, false, 1};          // "###.#"
inline constexpr FieldFormat realmsFigure{2, false, 0};           // "##"
inline constexpr FieldFormat summaryNetWorthFigure{17, true, 0};  // "################,"
inline constexpr FieldFormat summaryRegionsFigure{11, true, 0};   // "##########,"
inline constexpr FieldFormat summaryScoreFigure{14, true, 0};     // "#############,"
inline constexpr FieldFormat summaryRealmsTotal{5, true, 0};      // "####,"

// The text of a value in a field: right-aligned when it fits, else a "%" overflow form.
std::string renderField(const FieldFormat& format, std::int32_t value);
// The same for a double (only finite values).
std::string renderField(const FieldFormat& format, double value);

// The figure a field of `decimals` decimals shows for `value`, rounded as the field rounds it but
// whole, whatever the field's width: no blanks, no separators, no "%" form ("-0.0", "12.3",
// "214748364700.0"). Only finite values below 10 to the 29th.
std::string figureText(double value, int decimals);

}  // namespace vqr
