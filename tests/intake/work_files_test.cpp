/*
 * Checks extractStandings, which copies the planet lines of four standings files into work files,
 * and then openRecordChannels and removeWorkFiles, which read and delete them. The lists are
 * handled one after another, each with its standings file on channel 1 and its work file on
 * channel 2, so a failure leaves the earlier lists finished and the later ones untouched.
 * Extraction uses a real folder, while ExtractionFault puts a faulty layer over a memory disk to
 * stop the run at a chosen call.
 */
#include "intake/work_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/failure.h"
#include "intake/channels.h"
#include "intake/companion_config.h"
#include "intake/record_channels.h"
#include "support/disk_file_layer.h"
#include "support/failure_number.h"
#include "support/fault_file_layer.h"
#include "support/file_layer_memory.h"
#include "support/league_files.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;

using test::failureNumberOf;

std::string headerOf(const std::string& end) {
    std::string header;
    for (int n = 1; n <= 6; ++n) {
        header += "header " + std::to_string(n) + end;
    }
    return header;
}

// Gives planets first to first + count - 1, each with its number times 1000 as its figure. The
// same call serves for input and expected output, with only the line end differing; an empty end
// leaves the last line open.
std::string planets(int first, int count, const std::string& end) {
    std::string text;
    for (int n = first; n < first + count; ++n) {
        text += test::planetLine(std::to_string(n), '*', "Planet " + std::to_string(n),
                                 std::to_string(n * 1000)) +
                end;
    }
    return text;
}

CompanionConfig configWithPaths(const std::array<std::string, 4>& paths) {
    CompanionConfig config;
    for (StandingsKind kind : allStandingsKinds) {
        const auto slot = static_cast<std::size_t>(slotOf(kind));
        config.paths[slot] = paths[slot];
        // Config lines are numbered from 1 and stored from 0. The path goes into both places, so
        // that the path and the line it comes from agree as after a real read.
        config.lines[static_cast<std::size_t>(configLineOf(kind) - 1)] = paths[slot];
    }
    return config;
}

// A league folder as the current directory, with the real file layer.
class Extraction : public ::testing::Test {
  protected:
    Extraction() : here(folder.path()) {}

    // Writes the four standings files "S1".."S4" with these contents and extracts them.
    int extract(const std::array<std::string, 4>& standings) {
        for (std::size_t k = 0; k < 4; ++k) {
            folder.write("S" + std::to_string(k + 1), standings[k]);
        }
        return failureNumberOf([&] {
            extractStandings(files, channels, configWithPaths({"S1", "S2", "S3", "S4"}), workFiles);
        });
    }
    std::string work(StandingsKind kind) const {
        // Reads by the fixed name list and not by workFiles, so it also works when a failed run
        // has not filled that in.
        return folder.read(workFileNameList[static_cast<std::size_t>(slotOf(kind))]);
    }

    test::TempDir folder;
    test::CurrentDirectory here;
    test::DiskFileLayer files;
    Channels channels;
    WorkFileNames workFiles;
};

struct ExtractCase {
    const char* title;
    std::string standings;
    std::string workFile;
};

void PrintTo(const ExtractCase& c, std::ostream* os) {
    *os << c.title;
}

class ExtractionOf : public Extraction, public ::testing::WithParamInterface<ExtractCase> {};

TEST_P(ExtractionOf, CopiesThePlanetLinesWithCrLf) {
    const ExtractCase& c = GetParam();
    // The same text goes into all four files, so one expected work file serves for every kind.
    ASSERT_EQ(extract({c.standings, c.standings, c.standings, c.standings}), 0);
    for (StandingsKind kind : allStandingsKinds) {
        EXPECT_EQ(work(kind), c.workFile);
        EXPECT_EQ(workFiles.names[static_cast<std::size_t>(slotOf(kind))],
                  workFileNameList[static_cast<std::size_t>(slotOf(kind))]);
    }
    // Extraction must give back both of its channels, since the record channels use the same
    // numbers afterwards.
    for (int channel = 1; channel <= Channels::channelCount; ++channel) {
        EXPECT_FALSE(channels.isOpen(channel));
    }
}

const ExtractCase extractCases[] = {
    {"six lines: an empty work file", headerOf("\r\n"), ""},
    {"three planets", headerOf("\r\n") + planets(1, 3, "\r\n"), planets(1, 3, "\r\n")},
    {"300 planets: lines 7 to 261", headerOf("\r\n") + planets(1, 300, "\r\n"),
     planets(1, 255, "\r\n")},
    {"CR alone", headerOf("\r") + planets(1, 4, "\r"), planets(1, 4, "\r\n")},
    {"last line without line end", headerOf("\r\n") + planets(1, 2, "\r\n") + planets(3, 1, ""),
     planets(1, 3, "\r\n")},
    {"Ctrl-Z after the last planet",
     headerOf("\r\n") + planets(1, 2, "\r\n") + "\x1A" + planets(3, 2, "\r\n"),
     planets(1, 2, "\r\n")},
    {"NUL bytes dropped", headerOf("\r\n") + std::string("\0", 1) + planets(1, 1, "\r\n"),
     planets(1, 1, "\r\n")},
};
INSTANTIATE_TEST_SUITE_P(Files, ExtractionOf, ::testing::ValuesIn(extractCases));

TEST_F(Extraction, FailsOnAFileOfFiveLinesWithItsWorkFileEmpty) {
    const std::string good = headerOf("\r\n") + planets(1, 2, "\r\n");
    folder.write("PLANREG.TXT", "left from an earlier run");
    std::string fiveLines = headerOf("\r\n");
    // Cutting where "header 6" begins leaves five complete lines, so the read of the sixth meets
    // the end of the file.
    fiveLines.resize(fiveLines.rfind("header 6"));
    EXPECT_EQ(extract({good, fiveLines, good, good}), err::InputPastEndOfFile);
    EXPECT_EQ(work(StandingsKind::NetWorth), planets(1, 2, "\r\n"));
    // The old text is gone although no line was copied: the work file is emptied before the header
    // is read.
    EXPECT_EQ(work(StandingsKind::Regions), "");
    EXPECT_FALSE(fs::exists(folder.path() / "PLANSCR.TXT"));
    EXPECT_TRUE(channels.isOpen(1) && channels.isOpen(2)) << "open until the trap is done";
}

TEST_F(Extraction, EmptiesAWorkFileOfAnEarlierRun) {
    folder.write("PLANNET.TXT", planets(1, 9, "\r\n"));
    const std::string empty = headerOf("\r\n");
    ASSERT_EQ(extract({empty, empty, empty, empty}), 0);
    // Opening for writing must cut off the nine old planets, or they would pass for records of
    // this run.
    EXPECT_EQ(work(StandingsKind::NetWorth), "");
}

TEST_F(Extraction, StopsAtAMissingPathBeforeTouchingItsWorkFile) {
    folder.write("S1", headerOf("\r\n"));
    EXPECT_EQ(
        failureNumberOf([&] {
            extractStandings(files, channels, configWithPaths({"", "S1", "S1", "S1"}), workFiles);
        }),
        err::BadFileNameOrNumber);
    // The standings file is opened before its work file, so an undefined first path leaves no
    // PLANNET.TXT. In the second call the first list succeeds and S9 is missing, so PLANNET.TXT
    // exists and PLANREG.TXT does not.
    EXPECT_FALSE(fs::exists(folder.path() / "PLANNET.TXT"));
    EXPECT_EQ(
        failureNumberOf([&] {
            extractStandings(files, channels, configWithPaths({"S1", "S9", "S1", "S1"}), workFiles);
        }),
        err::FileNotFound);
    EXPECT_TRUE(fs::exists(folder.path() / "PLANNET.TXT"));
    EXPECT_FALSE(fs::exists(folder.path() / "PLANREG.TXT"));
}

struct SelfCase {
    const char* title;
    std::string standingsPath;  // of the NetWorth list, naming its own work file
    bool hardLink;              // the standings file is a second name of PLANNET.TXT
};

void PrintTo(const SelfCase& c, std::ostream* os) {
    *os << c.title;
}

class OwnWorkFile : public Extraction, public ::testing::WithParamInterface<SelfCase> {};

// Opening the work file empties it, so a standings file that is the same file would lose its data
// before it was read. The clash must therefore be found before that open, and the content compared
// afterwards proves it.
TEST_P(OwnWorkFile, IsRefusedAndLeftUntouched) {
    const SelfCase& c = GetParam();
    const std::string standings = headerOf("\r\n") + planets(1, 5, "\r\n");
    folder.write("PLANNET.TXT", standings);
    // The path "./Sub/../PLANNET.TXT" needs this folder to exist in order to resolve.
    fs::create_directory(folder.path() / "Sub");
    if (c.hardLink) {
        // The two names share no text, so comparing paths would not show that they are one file.
        fs::create_hard_link(folder.path() / "PLANNET.TXT", folder.path() / "NETWORTH.LST");
    }
    EXPECT_EQ(failureNumberOf([&] {
                  extractStandings(files, channels,
                                   configWithPaths({c.standingsPath, "X", "X", "X"}), workFiles);
              }),
              err::FileAlreadyOpen);
    EXPECT_EQ(folder.read("PLANNET.TXT"), standings);
}

const SelfCase selfCases[] = {
    {"same name", "PLANNET.TXT", false},
    {"other case", "plannet.txt", false},
    {"through the folder", "./Sub/../PLANNET.TXT", false},
    {"hard link", "NETWORTH.LST", true},
};
INSTANTIATE_TEST_SUITE_P(Paths, OwnWorkFile, ::testing::ValuesIn(selfCases));

TEST_F(Extraction, LeavesTheFolderAsItWasAfterARun) {
    test::writeLeague(folder, test::madeUpPlanets(45));
    // Taken before the extraction, so that any work file left behind shows up as an extra entry.
    std::vector<fs::path> before;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        before.push_back(entry.path());
    }
    CompanionConfig config;
    readCompanionConfig(files, channels, config);
    extractStandings(files, channels, config, workFiles);
    // One record for each of the 45 planets, 48 bytes with its CR LF: 2160 bytes in all. Record
    // numbers find their place in the file only if every line has that length.
    EXPECT_EQ(fs::file_size(folder.path() / "PLANNET.TXT"), 45u * 48u);
    openRecordChannels(files, channels, workFiles);
    StandingsLine buffer;
    channels.readRecord(StandingsKind::Regions, 45, buffer);
    EXPECT_FALSE(channels.recordAtEnd(StandingsKind::Regions));
    // Record 45 is the last, so only the read of 46 reports the end.
    channels.readRecord(StandingsKind::Regions, 46, buffer);
    EXPECT_TRUE(channels.recordAtEnd(StandingsKind::Regions));
    removeWorkFiles(files, channels, workFiles);
    std::vector<fs::path> after;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        after.push_back(entry.path());
    }
    // A directory is listed in no fixed order, so both lists are sorted before they are compared.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    for (int channel = 1; channel <= Channels::channelCount; ++channel) {
        EXPECT_FALSE(channels.isOpen(channel));
    }
}

TEST_F(Extraction, RecordChannelsCreateAMissingWorkFile) {
    // The names are given by hand, as an extraction would have left them, so that the record
    // channels can be tested without one.
    WorkFileNames names{{"PLANNET.TXT", "PLANREG.TXT", "PLANSCR.TXT", "ANETPLY.TXT"}};
    folder.write("PLANNET.TXT", planets(1, 1, "\r\n"));
    openRecordChannels(files, channels, names);
    EXPECT_EQ(fs::file_size(folder.path() / "ANETPLY.TXT"), 0u);
    StandingsLine buffer;
    channels.readRecord(StandingsKind::NetWorthPerRealm, 1, buffer);
    // The file just created has no bytes, so the very first record already lies past the end.
    EXPECT_TRUE(channels.recordAtEnd(StandingsKind::NetWorthPerRealm));
    channels.readRecord(StandingsKind::NetWorth, 1, buffer);
    // The name comes back with its padding: 8 letters and 23 spaces fill a field of 31.
    EXPECT_EQ(buffer.name(), "Planet 1" + std::string(23, ' '));
}

TEST_F(Extraction, RemovalFailsOnAVanishedWorkFileAfterClosingItsChannel) {
    WorkFileNames names{{"PLANNET.TXT", "PLANREG.TXT", "PLANSCR.TXT", "ANETPLY.TXT"}};
    for (const std::string& name : names.names) {
        folder.write(name, "");
    }
    openRecordChannels(files, channels, names);
    fs::remove(folder.path() / "PLANREG.TXT");
    // Removal goes list by list, closing the channel and then deleting the file. PLANNET.TXT is
    // done, channel 2 is closed before its delete fails, and lists 3 and 4 are not reached, so
    // their channels stay open and PLANSCR.TXT stays in place.
    EXPECT_EQ(failureNumberOf([&] { removeWorkFiles(files, channels, names); }), err::FileNotFound);
    EXPECT_FALSE(channels.isOpen(1) || channels.isOpen(2));
    EXPECT_TRUE(channels.isOpen(3) && channels.isOpen(4));
    EXPECT_FALSE(fs::exists(folder.path() / "PLANNET.TXT"));
    EXPECT_TRUE(fs::exists(folder.path() / "PLANSCR.TXT"));
}

// Faults a disk here cannot be made to show, through the file layer's seam.
class ExtractionFault : public ::testing::Test {
  protected:
    ExtractionFault() : files(disk) {
        for (const char* name : {"S1", "S2", "S3", "S4"}) {
            // Written to the disk directly and not through files, so the faults set up by a test
            // concern the extraction alone.
            disk.put(name, headerOf("\r\n") + planets(1, 3, "\r\n"));
        }
    }
    int extract() {
        return failureNumberOf([&] {
            extractStandings(files, channels, configWithPaths({"S1", "S2", "S3", "S4"}), workFiles);
        });
    }

    test::MemoryFileLayer disk;
    // Declared after disk, which it is built on.
    test::FaultyFileLayer files;
    Channels channels;
    WorkFileNames workFiles;
};

TEST_F(ExtractionFault, DiskFullWhileWritingAWorkFile) {
    const std::size_t oneWorkFile = planets(1, 3, "\r\n").size();
    // Enough for the whole first work file and 100 bytes of the second. What was written before
    // the failure stays, and the third list is never started.
    files.spaceLeft = oneWorkFile + 100;
    EXPECT_EQ(extract(), err::DiskFull);
    EXPECT_EQ(disk.contents("PLANNET.TXT"), planets(1, 3, "\r\n"));
    EXPECT_EQ(disk.contents("PLANREG.TXT").size(), 100u);
    EXPECT_FALSE(disk.exists("PLANSCR.TXT"));
    EXPECT_EQ(disk.openCount(), 2) << "the standings and work file stay open for the trap";
    channels.closeAll();
    EXPECT_EQ(disk.openCount(), 0);
}

TEST_F(ExtractionFault, NoHandleLeftForAWorkFile) {
    disk.put("PLANNET.TXT", "earlier run");
    // The fault strikes when channel 1 already holds the standings file but channel 2 is still
    // free, and the failed open must not have emptied the old work file.
    files.add(
        {.call = test::FileCall::OpenWorkFile, .name = "PLANNET.TXT", .number = err::TooManyFiles});
    EXPECT_EQ(extract(), err::TooManyFiles);
    EXPECT_EQ(disk.contents("PLANNET.TXT"), "earlier run");
    EXPECT_TRUE(channels.isOpen(1));
    EXPECT_FALSE(channels.isOpen(2));
}

TEST_F(ExtractionFault, NoHandleLeftForTheNextStandingsFile) {
    // The first list is complete by now and its two channels are closed, so a failure at the
    // second standings file leaves nothing open.
    files.add({.call = test::FileCall::OpenForReading, .name = "S2", .number = err::TooManyFiles});
    EXPECT_EQ(extract(), err::TooManyFiles);
    EXPECT_EQ(disk.contents("PLANNET.TXT"), planets(1, 3, "\r\n"));
    EXPECT_FALSE(disk.exists("PLANREG.TXT"));
    EXPECT_EQ(disk.openCount(), 0) << "both channels closed after each list";
}

}  // namespace
}  // namespace vqr
