#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vqr {

// `text` with every byte outside printable ASCII shown as "?". What the program says on standard
// error quotes command-line arguments, paths and bytes of league files; none of them may act on
// the terminal as a control: C0 bytes, ESC, DEL, nor the C1 controls that an 8-bit terminal takes
// from bytes 0x80-0x9F (in whatever character set the terminal has).
std::string printableText(std::string_view text);

// Says "vqrinfo: " and `line`, in printable text, on `errors`: on a line of its own where it fits
// errorLineWidth (79 columns, so that an 80-column terminal wraps none), else broken at blanks
// into lines that do, those after the first indented by two blanks; a word longer than a line
// is broken where the line ends.
void writeErrorLine(std::FILE* errors, std::string_view line);

// What writeErrorLine says, as text.
std::string errorLineText(std::string_view line);

}  // namespace vqr
