// Paints the screens of a screen file (screen_file.h) through S-Lang's screen management, the
// way a program built on it would: at each key every cell of the next screen is written into
// its virtual screen, the cursor placed, and the screen refreshed, which sends what changed.
// Usage: vqr_slang_painter SCREENS
#include <slang.h>

#include <clocale>

#include "painter_input.h"
#include "screen/sgr_colors.h"

int main(int argc, char** argv) {
    const std::vector<vqr::bench::CellGrid> screens = vqr::bench::paintersScreens(argc, argv);
    std::setlocale(LC_ALL, "");
    SLtt_get_terminfo();
    if (SLang_init_tty(-1, 0, 0) == -1) {
        return 1;
    }
    SLutf8_enable(-1);
    if (SLsmg_init_smg() == -1) {
        SLang_reset_tty();
        return 1;
    }
    for (int color = 0; color < 16; ++color) {
        SLtt_set_color_fgbg(color + 1, static_cast<SLtt_Char_Type>(vqr::ansiColor(color)), 0);
    }
    for (const vqr::bench::CellGrid& screen : screens) {
        for (int row = 1; row <= screen.rows(); ++row) {
            for (int column = 1; column <= screen.columns(); ++column) {
                const vqr::bench::GridCell& cell = screen.at(row, column);
                SLsmg_gotorc(row - 1, column - 1);
                // Colour objects 1-16 are the text-mode colours on black.
                SLsmg_set_color(static_cast<SLsmg_Color_Type>(1 + vqr::bench::paintedColor(cell)));
                SLsmg_write_nchars(const_cast<char*>(cell.glyph.data()),
                                   static_cast<SLstrlen_Type>(cell.glyph.size()));
            }
        }
        SLsmg_gotorc(screen.cursor.row - 1, screen.cursor.column - 1);
        SLsmg_refresh();
        SLang_getkey();
    }
    SLsmg_reset_smg();
    SLang_reset_tty();
    return 0;
}
