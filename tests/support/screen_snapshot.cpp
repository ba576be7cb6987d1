/*
 * Builds expected screens and compares them with shown ones, row by row. The builders fill in text
 * and colours; snapshotDifference treats rows missing on either side as blank, compares text first
 * and checks colours only where the text matched. Text is held as UTF-8 bytes but colours are
 * indexed by character, so the helpers step over continuation bytes to keep the two aligned.
 */
#include "support/screen_snapshot.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace vqr::test {

namespace {

using Row = ScreenSnapshot::Row;

bool continuesCharacter(char byte) {
    // Continuation bytes have the top bits 10. In C3 A9 (one character), C3 masks to C0 and begins
    // it, A9 masks to 80 and continues it.
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

// Characters, not bytes: a UTF-8 sequence is one character.
std::size_t characterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char byte) { return !continuesCharacter(byte); }));
}

bool textMatches(const Row& shown, const Row& expected) {
    if (expected.anyRest) {
        // Strictly longer: an expected beginning "Total" accepts "Total 5" but not "Total" alone.
        return shown.text.starts_with(expected.text) && shown.text.size() > expected.text.size();
    }
    return shown.text == expected.text;
}

std::string colorName(int color) {
    return color < 0 ? "none (or not on black)" : std::to_string(color);
}

// The first character of `shown` not in the colour `expected` gives it, as a line; empty when
// there is none.
std::string firstColorMismatch(const Row& shown, const Row& expected, std::size_t row) {
    std::size_t character = 0;
    for (std::size_t at = 0; at < shown.text.size(); ++at) {
        if (continuesCharacter(shown.text[at])) {
            continue;
        }
        // Characters past the given colours are not compared, so a row with an empty colour list
        // passes at once.
        if (character >= expected.colors.size()) {
            break;
        }
        // A character without a recorded colour counts as -1, which differs from each of the
        // colours 0 to 15.
        const int color = character < shown.colors.size() ? shown.colors[character] : -1;
        const int want = expected.colors[character];
        // A blank's colour is ignored, but the blank still advances `character`, so later colours
        // stay in step.
        if (shown.text[at] != ' ' && color != want) {
            std::size_t end = at + 1;
            while (end < shown.text.size() && continuesCharacter(shown.text[end])) {
                ++end;
            }
            std::ostringstream line;
            line << "row " << row << " column " << character + 1 << " (\""
                 << shown.text.substr(at, end - at) << "\"): colour " << colorName(color)
                 << ", expected " << colorName(want) << "\n";
            return line.str();
        }
        ++character;
    }
    return {};
}

}  // namespace

ScreenSnapshot expectedRows(const std::vector<std::string>& rows) {
    ScreenSnapshot screen;
    for (const std::string& text : rows) {
        screen.rows.push_back({text, {}, false});
    }
    return screen;
}

ScreenSnapshot expectedRows(const std::vector<std::string>& rows, const std::vector<int>& colors) {
    ScreenSnapshot screen = expectedRows(rows);
    // Stops at the shorter list: three rows with two colours leave the third row's colours
    // uncompared.
    for (std::size_t index = 0; index < rows.size() && index < colors.size(); ++index) {
        expectColor(screen, static_cast<int>(index) + 1, colors[index]);
    }
    return screen;
}

ScreenSnapshot expectedRowBeginning(std::string start) {
    return {{{std::move(start), {}, true}}};
}

void expectColor(ScreenSnapshot& screen, int row, int color) {
    // Rows count from 1, so row 3 is index 2; `row` must be at least 1.
    const auto index = static_cast<std::size_t>(row - 1);
    if (screen.rows.size() <= index) {
        screen.rows.resize(index + 1);
    }
    Row& expected = screen.rows[index];
    // Sized from the text the row holds now, so the text has to be set first; a blank row gets no
    // colours to compare.
    expected.colors.assign(characterCount(expected.text), color);
}

ScreenSnapshot operator+(ScreenSnapshot top, const ScreenSnapshot& below) {
    top.rows.insert(top.rows.end(), below.rows.begin(), below.rows.end());
    return top;
}

std::string snapshotDifference(const ScreenSnapshot& shown, const ScreenSnapshot& expected) {
    const Row blank;
    std::ostringstream difference;
    const std::size_t rows = std::max(shown.rows.size(), expected.rows.size());
    for (std::size_t index = 0; index < rows; ++index) {
        const Row& want = index < expected.rows.size() ? expected.rows[index] : blank;
        const Row& got = index < shown.rows.size() ? shown.rows[index] : blank;
        if (!textMatches(got, want)) {
            difference << "row " << index + 1 << ":\n  shows    \"" << got.text
                       << "\"\n  expected \"" << want.text << "\""
                       << (want.anyRest ? " and more" : "") << "\n";
            // Once the texts differ, characters no longer line up, so colour mismatches would say
            // nothing useful.
            continue;
        }
        difference << firstColorMismatch(got, want, index + 1);
    }
    return difference.str();
}

}  // namespace vqr::test
