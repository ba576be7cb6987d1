/*
 * Checks how an error message is made fit for a terminal: bytes outside printable ASCII are
 * masked, the program's name is put in front and long text is broken into indented lines. The
 * masking is tried alone first, then through a real stream, then the line breaking, with exact
 * cases and with one long text whose lines are joined again.
 */
#include "common/error_line.h"

#include <gtest/gtest.h>

#include <string>

#include "common/quoted_text.h"

namespace vqr {
namespace {

TEST(PrintableText, ShowsEveryByteOutsidePrintableAsciiAsAQuestionMark) {
    struct Case {
        // A std::string with its length given, since one case starts with a zero byte that would
        // end a C string.
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"a path /srv/league ~x", "a path /srv/league ~x"},
        {std::string("\0\t\n\r", 4), "????"},
        {"\x1b]0;owned\a", "?]0;owned?"},
        {"\x7f", "?"},
        {"\x80\x9b\x9f", "???"},   // C1 controls to an 8-bit terminal: PAD, CSI, APC
        {"K\xc3\xb6ln", "K??ln"},  // UTF-8 too, whose bytes an 8-bit terminal may take for C1
        {"\xff", "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printableText(c.text), c.shown);
    }
}

TEST(ErrorLine, IsOneLineAfterTheProgramsName) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    writeErrorLine(file, "unrecognized option '--bogus\x1b[5m\n'");
    // The same stream is written and then read, which needs a repositioning between the two.
    std::rewind(file);
    std::string said;
    // An int, so that EOF stays apart from a byte 0xff.
    for (int c; (c = std::fgetc(file)) != EOF;) {
        said += static_cast<char>(c);
    }
    std::fclose(file);
    EXPECT_EQ(said, "vqrinfo: unrecognized option '--bogus?[5m?'\n");
}

// Every line fits errorLineWidth; the words come back whole, in order, once the lines are joined.
TEST(ErrorLineText, BreaksAtBlanksIntoLinesThatFit) {
    const std::string drive =
        "C:\\BBS\\SCORE.LST (line 1 of VANTALLY.DAT): drive letters name no folder here; "
        "write the path relative to the league folder";
    struct LinesCase {
        std::string text;
        std::string lines;
    };
    // The name and its blank take 9 columns, so 70 characters fill a line of 79. With 69 and " b"
    // it would be 80, so the b moves to a second line, indented by two. The blanks at a break are
    // dropped, and a word too long for a line is cut.
    const LinesCase cases[] = {
        {"short", "vqrinfo: short\n"},
        {std::string(70, 'a'), "vqrinfo: " + std::string(70, 'a') + "\n"},
        {std::string(69, 'a') + " b", "vqrinfo: " + std::string(69, 'a') + "\n  b\n"},
        {std::string(70, 'a') + " b", "vqrinfo: " + std::string(70, 'a') + "\n  b\n"},
        {"a   " + std::string(68, 'b'), "vqrinfo: a\n  " + std::string(68, 'b') + "\n"},
        {std::string(100, 'x'),
         "vqrinfo: " + std::string(70, 'x') + "\n  " + std::string(30, 'x') + "\n"},
        {drive,
         "vqrinfo: C:\\BBS\\SCORE.LST (line 1 of VANTALLY.DAT): drive letters name no\n"
         "  folder here; write the path relative to the league folder\n"},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string lines = errorLineText(c.text);
        EXPECT_EQ(lines, c.lines);
    }
    const std::string longText = drive + " " + drive + " " + std::string(200, 'z');
    const std::string lines = errorLineText(longText);
    std::string joined;
    std::size_t start = 0;
    for (std::size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = lines.substr(start, end - start);
        EXPECT_LE(line.size(), errorLineWidth) << line;
        // Takes off the program's name on the first line and the indent of two on the later ones.
        joined += line.substr(start == 0 ? errorLinePrefix.size() : 2);
        joined += ' ';
    }
    EXPECT_EQ(start, lines.size()) << "the last line ends with a line feed";
    // Blanks are left out of the comparison: joining puts one at every break, even where the run
    // of z was cut and had none.
    std::string withoutBlanks = longText;
    std::erase(withoutBlanks, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, withoutBlanks);
}

}  // namespace
}  // namespace vqr
