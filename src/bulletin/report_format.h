#pragma once

namespace vqr {

// How the report is written out instead of drawn on the terminal: plain text, a code page 437
// ANSI bulletin or a web page, which show its screens; or its figures alone, as a JSON document
// or a CSV table.
enum class ReportFormat { Text, Ansi, Html, Json, Csv };

// Whether `format` writes the report's figures rather than its screens.
constexpr bool writesFigures(ReportFormat format) {
    return format == ReportFormat::Json || format == ReportFormat::Csv;
}

}  // namespace vqr
