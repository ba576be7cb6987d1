// Bad input in the configuration or a standings file ends in a numbered failure or in work files,
// never in a crash, and no file but a work file is changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <random>
#include <string>

#include "common/failure.h"
#include "intake/channels.h"
#include "intake/companion_config.h"
#include "intake/figure_value.h"
#include "intake/record_channels.h"
#include "intake/work_files.h"
#include "support/disk_file_layer.h"
#include "support/league_files.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

// The same size and seed give the same bytes in each run, because the standard fixes the sequence
// of std::mt19937; a failing case can thus be repeated.
std::string garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

struct BadInput {
    const char* title;
    // Left empty, the configuration written with the league stays in place, so only the standings
    // are bad.
    std::string config;     // empty: a good configuration
    std::string standings;  // the NetWorth list
};

void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.title;
}

// Defined before the table that copies it: globals of one source file are initialised in the order
// of their definitions.
const std::string goodList = test::standingsText(
    {test::planetLine("1", ' ', "Alpha", "100"), test::planetLine("2", '*', "Beta", "99")});

const BadInput badInputs[] = {
    {"binary garbage as the configuration", garbage(5000, 1), goodList},
    {"a configuration of NULs", std::string(4096, '\0'), goodList},
    {"binary garbage as a standings file", "", garbage(20000, 2)},
    {"a standings file of NULs", "", std::string(100000, '\0')},
    {"a huge line in a standings file", "",
     std::string(6 * 2, '\r') + std::string(8 * 1024 * 1024, '9') + "\r\n"},
    {"figures beyond any double", "",
     test::standingsText({"x" + std::string(36, ' ') + "9E9999999"})},
};

class BadInputFolder : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputFolder, FailsWithANumberOrRunsThrough) {
    const BadInput& c = GetParam();
    test::TempDir folder;
    test::CurrentDirectory here(folder.path());
    // Writes a complete good league first; the bad files then replace single files in it, so this
    // has to come before the writes below.
    test::writeLeague(folder, test::madeUpPlanets(3));
    if (!c.config.empty()) {
        folder.write("VANTALLY.DAT", c.config);
    }
    folder.write(test::leagueFileNames[0], c.standings);
    const std::string configBefore = folder.read("VANTALLY.DAT");

    test::DiskFileLayer files;
    Channels channels;
    CompanionConfig config;
    WorkFileNames workFiles;
    // Only a numbered failure is accepted. An exception of another type leaves the test body and
    // is reported as a failure of the test.
    try {
        readCompanionConfig(files, channels, config);
        extractStandings(files, channels, config, workFiles);
        openRecordChannels(files, channels, workFiles);
        StandingsLine buffer;
        // Runs far past the two lines of the good list, so reading beyond the last record is tried
        // as well.
        for (std::int32_t n = 1; n <= 300; ++n) {
            channels.readRecord(StandingsKind::NetWorth, n, buffer);
            // The value is not used: converting whatever was read must merely end normally or with
            // a numbered failure.
            figureValue(buffer);
        }
    } catch (const Failure& failure) {
        EXPECT_GT(failure.number(), 0);
    }
    // Reached after a failure as well as after a full run, so the channels are closed before the
    // files are read back and compared.
    channels.closeAll();
    EXPECT_EQ(folder.read("VANTALLY.DAT"), configBefore);
    EXPECT_EQ(folder.read(test::leagueFileNames[0]), c.standings);
}

INSTANTIATE_TEST_SUITE_P(Files, BadInputFolder, ::testing::ValuesIn(badInputs));

}  // namespace
}  // namespace vqr
