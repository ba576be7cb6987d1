#include "support/screen_snapshot.h"

#include <algorithm>
#include <sstream>

namespace vqr::test {

std::string snapshotDifference(const ScreenSnapshot& shown, const ExpectedScreen& expected) {
    std::ostringstream difference;
    const std::size_t rows = std::max(shown.rows.size(), expected.rows.size());
    for (std::size_t index = 0; index < rows; ++index) {
        const std::string want = index < expected.rows.size() ? expected.rows[index] : "";
        const std::string got = index < shown.rows.size() ? shown.rows[index] : "";
        if (got != want) {
            difference << "row " << index + 1 << ":\n  shows    \"" << got << "\"\n  expected \""
                       << want << "\"\n";
            continue;
        }
        if (index >= expected.rows.size() || index >= shown.colors.size()) {
            continue;
        }
        // Characters, not bytes: a UTF-8 sequence is one character.
        std::size_t character = 0;
        for (std::size_t at = 0; at < got.size(); ++at) {
            if ((static_cast<unsigned char>(got[at]) & 0xc0) == 0x80) {
                continue;
            }
            const std::vector<int>& colors = shown.colors[index];
            const int color = character < colors.size() ? colors[character] : -1;
            if (got[at] != ' ' && color != expected.colors[index]) {
                difference << "row " << index + 1 << " character " << character + 1 << ": colour "
                           << color << ", expected " << expected.colors[index] << "\n";
                break;
            }
            ++character;
        }
    }
    return difference.str();
}

}  // namespace vqr::test
