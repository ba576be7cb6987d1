#include "common/error_line.h"

#include "common/quoted_text.h"

namespace vqr {

namespace {

char printable(char c) {
    return c < ' ' || c > '~' ? '?' : c;
}

}  // namespace

std::string printableText(std::string_view text) {
    std::string shown(text);
    for (char& c : shown) {
        c = printable(c);
    }
    return shown;
}

// Byte by byte, so that saying why memory ran out needs none.
void writeErrorLine(std::FILE* errors, std::string_view line) {
    std::fwrite(errorLinePrefix.data(), 1, errorLinePrefix.size(), errors);
    for (const char c : line) {
        std::fputc(printable(c), errors);
    }
    std::fputc('\n', errors);
}

}  // namespace vqr
