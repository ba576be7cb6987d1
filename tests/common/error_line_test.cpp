#include "common/error_line.h"

#include <gtest/gtest.h>

#include <string>

namespace vqr {
namespace {

TEST(PrintableText, ShowsEveryByteOutsidePrintableAsciiAsAQuestionMark) {
    struct Case {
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
    std::rewind(file);
    std::string said;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        said += static_cast<char>(c);
    }
    std::fclose(file);
    EXPECT_EQ(said, "vqrinfo: unrecognized option '--bogus?[5m?'\n");
}

}  // namespace
}  // namespace vqr
