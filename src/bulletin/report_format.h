#pragma once

namespace vqr {

// How the report is written out instead of drawn on the terminal: plain text, a code page 437
// ANSI bulletin, or a web page.
enum class ReportFormat { Text, Ansi, Html };

}  // namespace vqr
