/*
 * Loads the screens a painter shows from its command-line argument and settles the colour of each
 * cell.
 */
#include "painter_input.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "screen_file.h"

namespace vqr::bench {

std::vector<CellGrid> paintersScreens(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCREENS\n", argv[0]);
        std::exit(2);
    }
    std::ifstream in(argv[1]);
    std::vector<CellGrid> screens = readScreens(in);
    if (screens.empty()) {
        std::fprintf(stderr, "%s: no screens in %s\n", argv[0], argv[1]);
        std::exit(1);
    }
    return screens;
}

int paintedColor(const GridCell& cell) {
    // A visible character in the default colour, -1, also becomes 7, so a caller can use the
    // result as an index.
    return cell.blank() || cell.color < 0 ? 7 : cell.color;
}

}  // namespace vqr::bench
