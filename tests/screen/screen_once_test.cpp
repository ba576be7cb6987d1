/*
 * Tests when output can go on below the rows already written and when it must start a new screen.
 * A tracked screen is drawn on and its frame handed to newScreen; written then records how many
 * rows went out, and after a change the next frame is asked about again. The same kinds of change
 * run under two sets of rules, which differ in how cells are compared and in what scrolling means.
 */
#include "screen/screen_once.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace vqr {
namespace {

// As the plain-text mode writes: lines of text that run on, compared by their glyphs alone.
WrittenScreens textLines() {
    return {true, true, [](const Cell& was, const Cell& now) {
                // Two different blank glyphs count as equal, so a zero byte drawn on an empty cell
                // is no change, while an x drawn there is one.
                return was.glyph == now.glyph ||
                       (isBlankGlyph(was.glyph) && isBlankGlyph(now.glyph));
            }};
}
// As a bulletin writes: screens whole, each glyph in its colour.
WrittenScreens wholeScreens() {
    return {false, false, [](const Cell& was, const Cell& now) { return was == now; }};
}

struct OnceCase {
    const char* what;
    bool text;  // the text lines' rules, else the whole screens'
    // Runs after two rows are recorded as written and before the next frame is asked about.
    std::function<void(TrackedScreen&)> change;
    bool newScreen;
};
void PrintTo(const OnceCase& c, std::ostream* out) {
    *out << c.what << (c.text ? " (text)" : " (whole screens)");
}

class ScreenOnceTest : public testing::TestWithParam<OnceCase> {};

// Rows 1 and 2 of a 5-row screen written, then a change: is what follows a new screen?
TEST_P(ScreenOnceTest, GoesOnWhileAllWrittenStillShows) {
    const OnceCase& c = GetParam();
    ScreenOnce once(c.text ? textLines() : wholeScreens());
    TrackedScreen screen(5);
    screen.draw(1, 1, "AB", 7);
    screen.draw(2, 3, "CD", 12);
    EXPECT_TRUE(once.newScreen(screen.nextFrame())) << "the first screen is a new one";
    // Only rows 1 and 2 count as written, so a later draw on row 3 goes on with the same screen
    // under both sets of rules.
    once.written(screen.model(), 2);
    c.change(screen);
    EXPECT_EQ(once.newScreen(screen.nextFrame()), c.newScreen);
}

// EF starts on row 3, so two scrolls bring it to row 1 and push both written rows off the top.
// Text goes on from there, but a whole screen no longer shows what was written.
const auto scrollTwice = [](TrackedScreen& s) {
    s.draw(3, 1, "EF", 7);
    s.scrollUp();
    s.scrollUp();
};

INSTANTIATE_TEST_SUITE_P(
    Changes, ScreenOnceTest,
    testing::Values(
        OnceCase{"a row drawn below", true, [](TrackedScreen& s) { s.draw(3, 1, "x", 7); }, false},
        OnceCase{"a row drawn below", false, [](TrackedScreen& s) { s.draw(3, 1, "x", 7); }, false},
        OnceCase{"a written glyph drawn again as it was", true,
                 [](TrackedScreen& s) { s.draw(1, 1, "A", 7); }, false},
        OnceCase{"a written glyph drawn over", true, [](TrackedScreen& s) { s.draw(1, 2, "b", 7); },
                 true},
        OnceCase{"a written glyph drawn over", false,
                 [](TrackedScreen& s) { s.draw(1, 2, "b", 7); }, true},
        OnceCase{"a blank of a written row drawn on", true,
                 [](TrackedScreen& s) { s.draw(1, 4, "x", 7); }, true},
        OnceCase{"a blank of a written row drawn on", false,
                 [](TrackedScreen& s) { s.draw(1, 4, "x", 7); }, false},
        OnceCase{"a blank written over by a zero byte", true,
                 [](TrackedScreen& s) { s.draw(1, 4, std::string(1, '\0'), 7); }, false},
        OnceCase{"a glyph drawn again in another colour", true,
                 [](TrackedScreen& s) { s.draw(2, 3, "C", 9); }, false},
        OnceCase{"a glyph drawn again in another colour", false,
                 [](TrackedScreen& s) { s.draw(2, 3, "C", 9); }, true},
        OnceCase{"rows scrolled up, the rest still as written", true, scrollTwice, false},
        OnceCase{"rows scrolled up", false, scrollTwice, true},
        OnceCase{"blanked and drawn again the same", true,
                 [](TrackedScreen& s) {
                     // The cells end up just as they were written, yet a new screen is expected:
                     // the reset itself has to count, which comparing cells cannot show.
                     s.reset(5);
                     s.draw(1, 1, "AB", 7);
                     s.draw(2, 3, "CD", 12);
                 },
                 true},
        OnceCase{"blanked and drawn again the same", false,
                 [](TrackedScreen& s) {
                     s.reset(5);
                     s.draw(1, 1, "AB", 7);
                     s.draw(2, 3, "CD", 12);
                 },
                 true}));

// What scrolled off the top was written and stays so: only the rows still on the screen count.
TEST(ScreenOnce, TextRowsScrolledOffLeaveOnlyTheRestWritten) {
    ScreenOnce once(textLines());
    TrackedScreen screen(5);
    screen.draw(1, 1, "one", 7);
    screen.draw(2, 1, "two", 7);
    once.newScreen(screen.nextFrame());
    once.written(screen.model(), 2);
    screen.scrollUp();
    EXPECT_FALSE(once.newScreen(screen.nextFrame()));
    EXPECT_EQ(once.writtenRows(), 1) << "\"two\" is on row 1 now";
    // One written row is left, so the second of these scrolls has none to take off: the count goes
    // from 1 to 0 and must stay there.
    screen.scrollUp();
    screen.scrollUp();
    EXPECT_FALSE(once.newScreen(screen.nextFrame()));
    EXPECT_EQ(once.writtenRows(), 0);
}

}  // namespace
}  // namespace vqr
