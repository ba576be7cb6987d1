/*
 * Checks how the configuration file VANTALLY.DAT is read through channel 1 into 36 numbered lines,
 * and how the standings paths are taken from them. The parameterised test feeds different line
 * ends and line counts and compares every line, the channel's state and every path afterwards. A
 * read that runs out of lines keeps what it has read and leaves the channel open, but sets no
 * path; a missing file leaves nothing open.
 */
#include "intake/companion_config.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/failure.h"
#include "intake/channels.h"
#include "support/file_layer_memory.h"

namespace vqr {
namespace {

// Lines "L1", "L2", ... each ended by `end`.
std::string numberedLines(int count, const std::string& end) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        text += "L" + std::to_string(n) + end;
    }
    return text;
}

struct ConfigCase {
    const char* title;
    std::string bytes;
    int linesRead;  // lines that hold their text afterwards
    bool fails;     // with 62
};

void PrintTo(const ConfigCase& c, std::ostream* os) {
    *os << c.title;
}

// A carriage return ends a line, with or without a line feed, and the last line needs no end at
// all. Ctrl-Z ends the text wherever it stands: 20 lines before it and 16 after would make 36, yet
// the 21st read fails.
const ConfigCase configCases[] = {
    {"36 lines", numberedLines(36, "\r\n"), 36, false},
    {"37 lines: the 37th is never read", numberedLines(37, "\r\n"), 36, false},
    {"35 lines", numberedLines(35, "\r\n"), 35, true},
    {"36 lines ended by CR alone", numberedLines(36, "\r"), 36, false},
    {"last line without line end", numberedLines(35, "\r\n") + "L36", 36, false},
    {"Ctrl-Z after line 20", numberedLines(20, "\r\n") + "\x1A" + numberedLines(16, "\r\n"), 20,
     true},
};

class ConfigFile : public ::testing::TestWithParam<ConfigCase> {
  protected:
    test::MemoryFileLayer files;
    Channels channels;
    CompanionConfig config;
};

TEST_P(ConfigFile, KeepsTheLinesReadBeforeAnyFailure) {
    const ConfigCase& c = GetParam();
    files.put("VANTALLY.DAT", c.bytes);
    try {
        // Both outcomes are checked against the case: a return where a failure was due is reported
        // here, and a failure where none was due in the handler.
        readCompanionConfig(files, channels, config);
        EXPECT_FALSE(c.fails) << "no failure";
    } catch (const Failure& failure) {
        EXPECT_TRUE(c.fails) << failure.what();
        EXPECT_EQ(failure.number(), err::InputPastEndOfFile);
    }
    for (int n = 1; n <= CompanionConfig::lineCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(config.configLine(n), n <= c.linesRead ? "L" + std::to_string(n) : "");
    }
    EXPECT_EQ(channels.isOpen(1), c.fails) << "channel 1 stays open after a failure only";
    for (StandingsKind kind : allStandingsKinds) {
        // Paths are set after the last line has been read, so a failure leaves them all empty,
        // even those whose lines were kept.
        EXPECT_EQ(config.standingsPath(kind),
                  c.fails ? "" : "L" + std::to_string(configLineOf(kind)));
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, ConfigFile, ::testing::ValuesIn(configCases));

// A line feed without a carriage return is ordinary text. The first line therefore swallows the
// whole file, line feeds included, and the second read meets the end.
TEST(ConfigFileEnds, LineFeedsAloneMakeOneLine) {
    test::MemoryFileLayer files;
    Channels channels;
    CompanionConfig config;
    files.put("VANTALLY.DAT", numberedLines(36, "\n"));
    try {
        readCompanionConfig(files, channels, config);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), err::InputPastEndOfFile);
    }
    EXPECT_EQ(config.configLine(1), numberedLines(36, "\n"));
    EXPECT_EQ(config.configLine(2), "");
}

TEST(ConfigPaths, AreTheLinesExactlyAsRead) {
    test::MemoryFileLayer files;
    Channels channels;
    CompanionConfig config;
    std::string text;
    for (int n = 1; n <= 36; ++n) {
        text += n == 4 ? " C:\\League\\Net Worth.LST  " : n == 7 ? "" : "x" + std::to_string(n);
        text += "\r\n";
    }
    files.put("VANTALLY.DAT", text);
    readCompanionConfig(files, channels, config);
    EXPECT_EQ(config.standingsPath(StandingsKind::NetWorth), " C:\\League\\Net Worth.LST  ");
    EXPECT_EQ(config.standingsPath(StandingsKind::Regions), "");
    EXPECT_EQ(config.standingsPath(StandingsKind::Score), "x1");
    EXPECT_EQ(config.standingsPath(StandingsKind::NetWorthPerRealm), "x13");
    EXPECT_EQ(files.openCount(), 0);
}

// The open itself fails here, before any file is put on channel 1, so unlike a file that is too
// short this leaves the channel closed.
TEST(ConfigMissing, FailsWithNoLineRead) {
    test::MemoryFileLayer files;
    Channels channels;
    CompanionConfig config;
    try {
        readCompanionConfig(files, channels, config);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), err::FileNotFound);
    }
    for (StandingsKind kind : allStandingsKinds) {
        EXPECT_EQ(config.configLine(configLineOf(kind)), "");
    }
    EXPECT_FALSE(channels.isOpen(1));
}

}  // namespace
}  // namespace vqr
