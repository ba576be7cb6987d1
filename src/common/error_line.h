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

// Says "vqrinfo: " and `line`, in printable text, on a line of its own on `errors`.
void writeErrorLine(std::FILE* errors, std::string_view line);

}  // namespace vqr
