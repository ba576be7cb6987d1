// Paints the screens of a screen file (screen_file.h) through ncurses, the way a program built
// on it would: at each key every cell of the next screen is written into the standard screen,
// the cursor placed, and the screen refreshed, which sends what changed.
// Usage: vqr_ncurses_painter SCREENS
#include <curses.h>

#include <clocale>

#include "painter_input.h"
#include "screen/sgr_colors.h"

int main(int argc, char** argv) {
    const std::vector<vqr::bench::CellGrid> screens = vqr::bench::paintersScreens(argc, argv);
    std::setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    start_color();
    for (short color = 0; color < 16; ++color) {
        init_pair(static_cast<short>(color + 1), static_cast<short>(vqr::ansiColor(color)),
                  COLOR_BLACK);
    }
    for (const vqr::bench::CellGrid& screen : screens) {
        for (int row = 1; row <= screen.rows(); ++row) {
            for (int column = 1; column <= screen.columns(); ++column) {
                const vqr::bench::GridCell& cell = screen.at(row, column);
                // Colour pairs 1-16 are the text-mode colours on black.
                attrset(COLOR_PAIR(1 + vqr::bench::paintedColor(cell)));
                // The bottom right cell is written, though curses reports that it cannot
                // scroll after it.
                mvaddstr(row - 1, column - 1, cell.glyph.c_str());
            }
        }
        move(screen.cursor.row - 1, screen.cursor.column - 1);
        refresh();
        getch();
    }
    endwin();
    return 0;
}
