/*
 * Checks the shortening of quoted text to a width, by itself and within a failure's cause. The
 * second use depends on the first: a huge subject is shortened so that the whole error line,
 * program name included, comes out exactly at the line width.
 */
#include "common/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

#include "common/failure.h"

namespace vqr {
namespace {

TEST(ShortenedQuote, KeepsWhatFitsAndElidesTheMiddleOfTheRest) {
    struct Case {
        std::string text;
        std::size_t width;
        std::string shown;
    };
    // The ellipsis takes 3 and the start gets a third of the rest: width 15 leaves 12, so 4
    // characters from the start and 8 from the end. Below 4 there is room for dots alone.
    const Case cases[] = {
        {"", 10, ""},
        {"NETWORTH.LST", 12, "NETWORTH.LST"},
        {"/srv/league/NETWORTH.LST", 15, "/srv...ORTH.LST"},
        {"abcdefghij", 9, "ab...ghij"},
        {"abcdefghij", 4, "...j"},
        {"abcdefghij", 3, "..."},
        {"abcdefghij", 2, ".."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        EXPECT_EQ(shortenedQuote(c.text, c.width), c.shown);
        EXPECT_LE(shortenedQuote(c.text, c.width).size(), c.width);
    }
}

// A cause made with a shortened path may be shortened again when its line is put together: it
// keeps one ellipsis, the start and the end of the original.
TEST(ShortenedQuote, ShortenedAgainKeepsOneEllipsis) {
    const std::string path = "/" + std::string(500, 'd') + "/NETWORTH.LST";
    // Starts at the width of the first shortening, where the second must change nothing, and goes
    // down to 10.
    for (std::size_t width = 280; width >= 10; width -= 9) {
        const std::string twice = shortenedQuote(shortenedQuote(path, 280), width);
        SCOPED_TRACE(twice);
        EXPECT_EQ(twice, shortenedQuote(path, width));
    }
}

TEST(FailureCauseText, ShortensOnlyASubjectThatWouldFillALine) {
    const std::string ordinary = "/home/player/league/SCORE.LST";
    EXPECT_EQ((FailureCause{ordinary, "line 1 of VANTALLY.DAT", " was not found"}).text(),
              ordinary + " (line 1 of VANTALLY.DAT) was not found")
        << "a path that fits stays whole, even where the line is long";

    const std::string huge = "/" + std::string(100'000, 'x') + "/SCORE.LST";
    // The prefix is added here, yet the line must not pass the width, so text() has to leave room
    // for it.
    const std::string line = std::string(errorLinePrefix) +
                             FailureCause{huge, "line 1 of VANTALLY.DAT", " was not found"}.text();
    EXPECT_EQ(line.size(), errorLineWidth) << line;
    EXPECT_TRUE(line.starts_with("vqrinfo: /xxx")) << line;
    EXPECT_TRUE(line.ends_with("x/SCORE.LST (line 1 of VANTALLY.DAT) was not found")) << line;
    EXPECT_NE(line.find("x...x"), std::string::npos) << line;
}

}  // namespace
}  // namespace vqr
