/*
 * Checks the escape sequences that select a text colour, running one table of sixteen colours
 * through the mapping, the full form and the short form. The full form resets all attributes and
 * sets a black background, so it needs no earlier state. With eight colours the short form depends
 * on the colour before it, because brightness is then shown as bold, which stays on until turned
 * off.
 */
#include "screen/sgr_colors.h"

#include <gtest/gtest.h>

#include <array>

namespace vqr {
namespace {

// Text-mode colours by name, the ANSI colour that shows each, and the codes that select it with
// sixteen and with eight colours: in full, and as a change from grey (7) and from white (15).
struct Named {
    const char* name;
    int textMode;
    int ansi;
    const char* sixteen;
    const char* sixteenForeground;
    const char* eight;
    const char* eightFromGrey;
    const char* eightFromWhite;
};
// The two orders swap the values 1 and 4 within a colour: blue 1 becomes 4, brown 6 (4 + 2)
// becomes 3 (1 + 2). The 8 of a bright colour stays, so light blue 9 becomes 12.
const std::array<Named, 16> colors = {{
    {"black", 0, 0, "\x1b[0;30;40m", "\x1b[30m", "\x1b[0;30;40m", "\x1b[30m", "\x1b[22;30m"},
    {"blue", 1, 4, "\x1b[0;34;40m", "\x1b[34m", "\x1b[0;34;40m", "\x1b[34m", "\x1b[22;34m"},
    {"green", 2, 2, "\x1b[0;32;40m", "\x1b[32m", "\x1b[0;32;40m", "\x1b[32m", "\x1b[22;32m"},
    {"cyan", 3, 6, "\x1b[0;36;40m", "\x1b[36m", "\x1b[0;36;40m", "\x1b[36m", "\x1b[22;36m"},
    {"red", 4, 1, "\x1b[0;31;40m", "\x1b[31m", "\x1b[0;31;40m", "\x1b[31m", "\x1b[22;31m"},
    {"magenta", 5, 5, "\x1b[0;35;40m", "\x1b[35m", "\x1b[0;35;40m", "\x1b[35m", "\x1b[22;35m"},
    {"brown", 6, 3, "\x1b[0;33;40m", "\x1b[33m", "\x1b[0;33;40m", "\x1b[33m", "\x1b[22;33m"},
    {"grey", 7, 7, "\x1b[0;37;40m", "\x1b[37m", "\x1b[0;37;40m", "\x1b[37m", "\x1b[22;37m"},
    {"dark grey", 8, 8, "\x1b[0;90;40m", "\x1b[90m", "\x1b[0;1;30;40m", "\x1b[1;30m", "\x1b[30m"},
    {"light blue", 9, 12, "\x1b[0;94;40m", "\x1b[94m", "\x1b[0;1;34;40m", "\x1b[1;34m", "\x1b[34m"},
    {"light green", 10, 10, "\x1b[0;92;40m", "\x1b[92m", "\x1b[0;1;32;40m", "\x1b[1;32m",
     "\x1b[32m"},
    {"light cyan", 11, 14, "\x1b[0;96;40m", "\x1b[96m", "\x1b[0;1;36;40m", "\x1b[1;36m",
     "\x1b[36m"},
    {"light red", 12, 9, "\x1b[0;91;40m", "\x1b[91m", "\x1b[0;1;31;40m", "\x1b[1;31m", "\x1b[31m"},
    {"light magenta", 13, 13, "\x1b[0;95;40m", "\x1b[95m", "\x1b[0;1;35;40m", "\x1b[1;35m",
     "\x1b[35m"},
    {"yellow", 14, 11, "\x1b[0;93;40m", "\x1b[93m", "\x1b[0;1;33;40m", "\x1b[1;33m", "\x1b[33m"},
    {"white", 15, 15, "\x1b[0;97;40m", "\x1b[97m", "\x1b[0;1;37;40m", "\x1b[1;37m", "\x1b[37m"},
}};

TEST(SgrColors, MapTheTextModeOrderToTheAnsiOrderInTheFullAndTheShortForm) {
    for (const Named& color : colors) {
        SCOPED_TRACE(color.name);
        EXPECT_EQ(ansiColor(color.textMode), color.ansi);
        EXPECT_EQ(colorSgr(color.textMode, ColorDepth::Sixteen), color.sixteen);
        EXPECT_EQ(foregroundSgr(color.textMode, 7, ColorDepth::Sixteen), color.sixteenForeground);
        // White before gives the same code as grey before: bright colours have codes of their own
        // here, 90 to 97, so there is no bold to undo.
        EXPECT_EQ(foregroundSgr(color.textMode, 15, ColorDepth::Sixteen), color.sixteenForeground);
    }
}

TEST(SgrColors, WithEightColoursShowTheBrightOnesAsBoldAndLeaveBoldForTheOthers) {
    for (const Named& color : colors) {
        SCOPED_TRACE(color.name);
        EXPECT_EQ(colorSgr(color.textMode, ColorDepth::Eight), color.eight);
        EXPECT_EQ(foregroundSgr(color.textMode, 7, ColorDepth::Eight), color.eightFromGrey);
        // White leaves bold on, so blue needs 22 to end it (22;34) and light blue just 34; from
        // grey, blue needs just 34 and light blue 1;34.
        EXPECT_EQ(foregroundSgr(color.textMode, 15, ColorDepth::Eight), color.eightFromWhite);
    }
}

}  // namespace
}  // namespace vqr
