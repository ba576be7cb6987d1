/*
 * Turns a message into printable lines of limited width for standard error. One template does the
 * wrapping and hands out single bytes, so the stream writer and the string builder give the same
 * text.
 */
#include "common/error_line.h"

#include "common/quoted_text.h"

namespace vqr {

namespace {

char printable(char c) {
    // Bytes from 0x80 up are caught whether char is signed (below the blank) or unsigned (above
    // the tilde).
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

namespace {

constexpr std::string_view continuation = "\n  ";

// Gives `put` the bytes of `line` as standard error shows it, byte by byte, so that saying why
// memory ran out needs none.
template <typename Put>
void putErrorLine(std::string_view line, const Put& put) {
    for (const char c : errorLinePrefix) {
        put(c);
    }
    std::size_t column = errorLinePrefix.size();
    // The line feed in continuation takes no column: of 79 columns, its two blanks leave 77 for a
    // word.
    const std::size_t widest = errorLineWidth - (continuation.size() - 1);
    for (std::size_t at = 0; at < line.size();) {
        if (line[at] != ' ') {
            // A word that has filled the line is broken here, before its next byte.
            if (column == errorLineWidth) {
                for (const char c : continuation) {
                    put(c);
                }
                column = continuation.size() - 1;
            }
            put(printable(line[at++]));
            ++column;
            continue;
        }
        std::size_t word = at;
        while (word < line.size() && line[word] == ' ') {
            ++word;
        }
        std::size_t end = word;
        while (end < line.size() && line[end] != ' ') {
            ++end;
        }
        const std::size_t blanks = word - at;
        // From column 70, one blank and a 9-byte word would reach 80, so the line breaks; with 8
        // bytes it ends at 79 and stays.
        if (word < line.size() && column + blanks + (end - word) > errorLineWidth &&
            (end - word <= widest || column + blanks >= errorLineWidth)) {
            // The next word goes on the next line, or would be broken there anyway.
            for (const char c : continuation) {
                put(c);
            }
            column = continuation.size() - 1;
        } else {
            // Blanks at a break are dropped; those at the message's end stop at the line's width.
            for (std::size_t n = 0; n < blanks && column < errorLineWidth; ++n) {
                put(' ');
                ++column;
            }
        }
        at = word;
    }
    put('\n');
}

}  // namespace

void writeErrorLine(std::FILE* errors, std::string_view line) {
    putErrorLine(line, [errors](char c) { std::fputc(c, errors); });
}

std::string errorLineText(std::string_view line) {
    std::string text;
    putErrorLine(line, [&text](char c) { text += c; });
    return text;
}

}  // namespace vqr
