#include "plain/plain_screen_text.h"

#include <array>

#include "screen/cp437.h"

namespace vqr {

bool rowHoldsText(const ScreenModel& screen, int row) {
    const Cell* cells = &screen.at(row, 1);  // a row's cells lie side by side
    for (int column = 0; column < ScreenModel::columns; ++column) {
        if (!isBlankGlyph(cells[column].glyph)) {
            return true;
        }
    }
    return false;
}

void appendPlainRow(const ScreenModel& screen, int row, std::string& text, bool asciiOnly) {
    const Cell* cells = &screen.at(row, 1);  // a row's cells lie side by side
    std::size_t end = ScreenModel::columns;
    while (end > 0 && isBlankGlyph(cells[end - 1].glyph)) {
        --end;
    }
    std::array<char, ScreenModel::columns> ascii;
    std::size_t asciiCount = 0;
    for (std::size_t column = 0; column < end; ++column) {
        const std::uint8_t glyph = cells[column].glyph;
        // The printable ASCII glyphs are their own UTF-8.
        if (glyph >= ' ' && glyph < 127) {
            ascii[asciiCount++] = static_cast<char>(glyph);
        } else {
            text.append(ascii.data(), asciiCount);
            asciiCount = 0;
            text += glyphText(glyph, asciiOnly);
        }
    }
    text.append(ascii.data(), asciiCount);
}

}  // namespace vqr
