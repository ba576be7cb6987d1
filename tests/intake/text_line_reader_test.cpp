/*
 * Checks how the bytes of a text channel are cut into lines and where its data ends. A table pairs
 * raw bytes with the lines expected; the parameterized test puts the bytes into an in-memory file
 * layer, opens them on channel 1 and collects lines until textAtEnd turns true. That question
 * comes before each read in the loop, since a read at the end throws a Failure. Further tests
 * cover a very long line, a line end near a 64 KiB boundary, and channels that are not open for
 * text.
 */
#include "intake/text_line_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/failure.h"
#include "intake/channels.h"
#include "support/file_layer_memory.h"

namespace vqr {
namespace {

struct ReaderCase {
    const char* title;
    std::string bytes;
    std::vector<std::string> lines;  // every line up to the end of the data
};

// GoogleTest finds this overload through the namespace of ReaderCase and shows the title for a
// failed case.
void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.title;
}

using namespace std::string_literals;

// Worked example: in "one\n\r\rtwo" the LF makes the first CR part of the line and the second CR
// ends it, which gives "one\n\r" and "two". Rows with a NUL need the s suffix, because a plain
// literal would become a std::string that stops at its first NUL.
const ReaderCase readerCases[] = {
    {"CR LF ends lines", "one\r\ntwo\r\n", {"one", "two"}},
    {"CR alone ends lines", "one\rtwo\r", {"one", "two"}},
    {"LF alone stays in the line", "one\ntwo\n", {"one\ntwo\n"}},
    {"CR after LF stays in the line", "one\n\rtwo\r", {"one\n\rtwo"}},
    {"a second CR after LF ends it", "one\n\r\rtwo", {"one\n\r", "two"}},
    {"CR CR gives an empty line", "one\r\rtwo", {"one", "", "two"}},
    {"only one LF goes with a CR", "one\r\n\ntwo", {"one", "\ntwo"}},
    {"NUL bytes are dropped", "o\0ne\r\n\0"s, {"one", ""}},
    {"a NUL between LF and CR changes nothing", "a\n\0\rb"s, {"a\n\rb"}},
    {"a file of NULs is one empty line", "\0\0\0\0"s, {""}},
    {"Ctrl-Z in the middle ends the data", "one\r\ntw\x1Ao\r\nthree\r\n", {"one", "tw"}},
    {"Ctrl-Z right after a line end", "one\r\n\x1Atwo\r\n", {"one"}},
    {"Ctrl-Z after CR is not a line feed", "one\r\x1A", {"one"}},
    {"Ctrl-Z first", "\x1Aone\r\n", {}},
    {"empty file", "", {}},
    {"last line without line end", "one\r\ntwo", {"one", "two"}},
    {"quotes, commas and other bytes unchanged", "a,\"b\"\t\xff\x7f\r\n", {"a,\"b\"\t\xff\x7f"}},
    // Long runs of ordinary bytes, which are read a word at a time, with the special bytes at
    // several places of a word and the other bytes below 32, and above 127, among them.
    {"long lines",
     "abcdefghijklmnopqrstuvwxyz0123456789\r\nABCDEFGHIJKLMNOPQRSTUVWX\r\n",
     {"abcdefghijklmnopqrstuvwxyz0123456789", "ABCDEFGHIJKLMNOPQRSTUVWX"}},
    {"a special byte anywhere in a word",
     "0123456\n89abcdef\rghijklmnopq\0rstuvwxyz\x1A"
     "01234567"s,
     {"0123456\n89abcdef", "ghijklmnopqrstuvwxyz"}},
    {"other bytes below 32 and bytes above 127 are ordinary",
     "\x1f \x01\x7f\x80\xfe\xff"
     "0123456789\x09\x0b\x0c\x1b\r\n",
     {"\x1f \x01\x7f\x80\xfe\xff"
      "0123456789\x09\x0b\x0c\x1b"}},
};

class TextReader : public ::testing::TestWithParam<ReaderCase> {
  protected:
    // Declared before channels and so destroyed after them: the layer outlives the channels that
    // read from it.
    test::MemoryFileLayer files;
    Channels channels;
};

TEST_P(TextReader, ReadsItsLines) {
    const ReaderCase& c = GetParam();
    files.put("TEXT", c.bytes);
    channels.openText(1, files.openForReading("TEXT"));
    std::vector<std::string> lines;
    while (!textAtEnd(channels, 1)) {
        lines.push_back(readTextLine(channels, 1));
    }
    EXPECT_EQ(lines, c.lines);
    // The second attempt shows that a failed read leaves the channel at its end and fails again
    // with the same number.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            readTextLine(channels, 1);
            ADD_FAILURE() << "a read past the end gave a line";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), err::InputPastEndOfFile);
        }
        EXPECT_TRUE(textAtEnd(channels, 1)) << "the end of the data is never consumed";
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, TextReader, ::testing::ValuesIn(readerCases));

TEST(TextReaderLength, ReturnsAHugeLineWhole) {
    test::MemoryFileLayer files;
    Channels channels;
    // The length is 3145745, an odd number, so the line end falls on no even boundary.
    const std::string huge(3 * 1024 * 1024 + 17, 'x');
    files.put("TEXT", huge + "\r\nnext\r\n");
    channels.openText(1, files.openForReading("TEXT"));
    EXPECT_EQ(readTextLine(channels, 1), huge);
    // Shows that the CR LF went with the huge line and nothing after it was lost.
    EXPECT_EQ(readTextLine(channels, 1), "next");
}

TEST(TextReaderLength, KeepsACrLfTogetherAcrossReadAheadChunks) {
    test::MemoryFileLayer files;
    Channels channels;
    // With 65535 letters the CR is the last byte of the first 64 KiB and the LF the first byte
    // after it. The other two lengths put the pair wholly before or wholly after that boundary. An
    // LF left behind would turn up in front of "next".
    for (std::size_t length : {65535u, 65534u, 65536u}) {
        SCOPED_TRACE(length);
        const std::string first(length, 'x');
        files.put("TEXT", first + "\r\nnext");
        channels.openText(1, files.openForReading("TEXT"));
        EXPECT_EQ(readTextLine(channels, 1), first);
        EXPECT_EQ(readTextLine(channels, 1), "next");
        channels.close(1);
    }
}

TEST(TextReaderChannel, FailsOnAChannelThatIsNotOpenForText) {
    test::MemoryFileLayer files;
    Channels channels;
    channels.openOutput(2, files.openWorkFile("OUT", WorkFileAccess::Write));
    // Channel 2 is open, but for output; 1, 0 and 5 were not opened here. All four must give the
    // same error number.
    for (int channel : {1, 2, 0, 5}) {
        SCOPED_TRACE(channel);
        try {
            textAtEnd(channels, channel);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), err::BadFileNameOrNumber);
        }
    }
}

}  // namespace
}  // namespace vqr
