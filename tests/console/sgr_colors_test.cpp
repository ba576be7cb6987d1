/*
 * Runs all 16 text-mode colours through the number mapping and both escape-sequence builders, and
 * compares the results with literal values.
 */
#include "console/sgr_colors.h"

#include <gtest/gtest.h>

#include <array>

namespace vqr {
namespace {

TEST(SgrColors, MapTheTextModeOrderToTheAnsiOrderInTheFullAndTheShortForm) {
    // Text-mode colours by name, and the ANSI colour that shows each.
    struct Named {
        const char* name;
        int textMode;
        int ansi;
        // The full form clears earlier attributes with 0 and sets a black background with 40; the
        // short form changes the foreground alone.
        const char* sgr;
        const char* foreground;
    };
    // The two orders swap the red and blue bits and keep the brightness bit: blue 1 becomes 4,
    // yellow 14 becomes 11. The foreground code is 30 plus the ANSI number below 8, and 82 plus it
    // from 8 on, so light red 12 is ANSI 9 and code 91.
    const std::array<Named, 16> colors = {{
        {"black", 0, 0, "\x1b[0;30;40m", "\x1b[30m"},
        {"blue", 1, 4, "\x1b[0;34;40m", "\x1b[34m"},
        {"green", 2, 2, "\x1b[0;32;40m", "\x1b[32m"},
        {"cyan", 3, 6, "\x1b[0;36;40m", "\x1b[36m"},
        {"red", 4, 1, "\x1b[0;31;40m", "\x1b[31m"},
        {"magenta", 5, 5, "\x1b[0;35;40m", "\x1b[35m"},
        {"brown", 6, 3, "\x1b[0;33;40m", "\x1b[33m"},
        {"grey", 7, 7, "\x1b[0;37;40m", "\x1b[37m"},
        {"dark grey", 8, 8, "\x1b[0;90;40m", "\x1b[90m"},
        {"light blue", 9, 12, "\x1b[0;94;40m", "\x1b[94m"},
        {"light green", 10, 10, "\x1b[0;92;40m", "\x1b[92m"},
        {"light cyan", 11, 14, "\x1b[0;96;40m", "\x1b[96m"},
        {"light red", 12, 9, "\x1b[0;91;40m", "\x1b[91m"},
        {"light magenta", 13, 13, "\x1b[0;95;40m", "\x1b[95m"},
        {"yellow", 14, 11, "\x1b[0;93;40m", "\x1b[93m"},
        {"white", 15, 15, "\x1b[0;97;40m", "\x1b[97m"},
    }};
    for (const Named& color : colors) {
        SCOPED_TRACE(color.name);
        EXPECT_EQ(ansiColor(color.textMode), color.ansi);
        EXPECT_EQ(colorSgr(color.textMode), color.sgr);
        EXPECT_EQ(foregroundSgr(color.textMode), color.foreground);
    }
}

}  // namespace
}  // namespace vqr
