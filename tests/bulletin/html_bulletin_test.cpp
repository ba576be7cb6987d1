#include "bulletin/html_bulletin.h"

#include <gtest/gtest.h>

#include <string>

namespace vqr {
namespace {

std::string screenWith(int row, int column, std::string_view glyphs, std::uint8_t color) {
    ScreenModel screen(50);
    screen.draw(row, column, glyphs, color);
    HtmlBulletin bulletin;
    return bulletin.screen(screen);
}

// Every character that could open markup or end an attribute is written as a reference.
TEST(HtmlBulletin, EscapesWhatMarkupCouldStartFrom) {
    EXPECT_EQ(screenWith(1, 1, "<script>&\"'", 7),
              "<pre class=\"screen\">\n<span class=\"c7\">&lt;script&gt;&amp;&quot;&#39;</span>\n"
              "</pre>\n");
}

TEST(HtmlBulletin, WritesGlyphsAsTheirUnicodeCharacters) {
    EXPECT_EQ(screenWith(1, 1, std::string("\xcd\x01\x1b\x7f\0A", 6), 12),
              "<pre class=\"screen\">\n<span class=\"c12\">\u2550\u263a\u2190\u2302 A</span>\n"
              "</pre>\n");
}

// A span opens where a glyph's colour changes; blanks stay in the open one, as they show no
// colour; trailing blanks and rows are left out, and a blank first row keeps its place.
TEST(HtmlBulletin, SpansAColourOnlyWhereAGlyphsColourChanges) {
    ScreenModel screen(50);
    screen.draw(2, 3, "ab", 10);
    screen.draw(2, 5, "  ", 12);
    screen.draw(2, 7, "c", 10);
    screen.draw(2, 8, "d", 15);
    screen.draw(4, 1, "e   ", 0);
    HtmlBulletin bulletin;
    EXPECT_EQ(bulletin.screen(screen),
              "<pre class=\"screen\">\n"
              "\n"
              "  <span class=\"c10\">ab  c</span><span class=\"c15\">d</span>\n"
              "\n"
              "<span class=\"c0\">e</span>\n"
              "</pre>\n");
}

// The page stands alone: nothing fetched from elsewhere, no script, the colours as classes.
TEST(HtmlBulletin, IsAStandalonePageWithTheSixteenColours) {
    HtmlBulletin bulletin;
    const std::string page = bulletin.opening({2026, 5, 4}) + bulletin.closing({2026, 5, 4}, 0);
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"en\">\n"));
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("<title>VQR Statistics, 05-04-2026</title>"), std::string::npos);
    EXPECT_NE(page.find("<h1>VQR Statistics</h1>"), std::string::npos);
    EXPECT_NE(page.find("body { background: #000;"), std::string::npos);
    EXPECT_NE(page.find(".c0 { color: #000000; }"), std::string::npos);
    EXPECT_NE(page.find(".c6 { color: #aa5500; }"), std::string::npos);
    EXPECT_NE(page.find(".c15 { color: #ffffff; }"), std::string::npos);
    for (const char* outside : {"<script", "<link", "src=", "href=", "url(", "@import", "//"}) {
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    }
    EXPECT_TRUE(page.ends_with("</body>\n</html>\n"));
}

}  // namespace
}  // namespace vqr
