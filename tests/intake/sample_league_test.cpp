/*
 * Runs the sample league folders through the real steps: read the configuration, extract the
 * standings into work files, open those as record channels, read them and remove them. The first
 * test checks what the reading code relies on in every list, such as the record's end, the
 * descending figures and the same planets throughout. The second expects an undefined path to stop
 * the extraction.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "common/failure.h"
#include "intake/channels.h"
#include "intake/companion_config.h"
#include "intake/figure_value.h"
#include "intake/record_channels.h"
#include "intake/work_files.h"
#include "support/disk_file_layer.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;

const fs::path examples = VQR_EXAMPLES_DIR;

// A copy of a sample league folder as the current directory, so the samples stay untouched.
class SampleLeague : public ::testing::Test {
  protected:
    void enter(const std::string& league) {
        // Copied before the directory changes, so a relative examples path still resolves. Without
        // the recursive option the contents of subfolders are left out.
        fs::copy(examples / league, folder.path());
        here.emplace(folder.path());
    }

    test::TempDir folder;
    std::optional<test::CurrentDirectory> here;
    test::DiskFileLayer files;
    Channels channels;
    CompanionConfig config;
    WorkFileNames workFiles;
};

TEST_F(SampleLeague, KeepsTheInputContractInEveryList) {
    enter("league");
    readCompanionConfig(files, channels, config);
    extractStandings(files, channels, config, workFiles);
    openRecordChannels(files, channels, workFiles);
    std::set<std::string> netWorthNames;
    for (StandingsKind kind : allStandingsKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::set<std::string> names;
        StandingsLine buffer;
        // Above any figure expected, so the first record passes the order check.
        double previous = 1e300;
        int planets = 0;
        for (std::int32_t n = 1;; ++n) {
            channels.readRecord(kind, n, buffer);
            // The end shows only after a read beyond the last record: with 45 planets, the read of
            // record 46 sets it.
            if (channels.recordAtEnd(kind)) {
                break;
            }
            ++planets;
            EXPECT_EQ(buffer.figure().substr(9), "\r\n") << "record " << n << " is 48 bytes";
            const double figure = figureValue(buffer);
            EXPECT_GT(figure, 0);
            EXPECT_LE(figure, previous) << "each list in descending order";
            previous = figure;
            names.insert(buffer.name());
        }
        EXPECT_EQ(planets, 45) << "two report pages";
        // The set drops duplicates, so 45 names for 45 records means that no planet appears twice.
        EXPECT_EQ(names.size(), 45u);
        // NetWorth must come first in allStandingsKinds, as a list visited earlier would be
        // compared with an empty set.
        if (kind == StandingsKind::NetWorth) {
            netWorthNames = names;
        }
        EXPECT_EQ(names, netWorthNames) << "every list holds the same planets";
    }
    removeWorkFiles(files, channels, workFiles);
}

TEST_F(SampleLeague, LeavesTheRegionsPathUndefined) {
    enter("regions-undefined");
    readCompanionConfig(files, channels, config);
    EXPECT_EQ(config.configLine(7), "");
    try {
        extractStandings(files, channels, config, workFiles);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), err::BadFileNameOrNumber);
    }
}

}  // namespace
}  // namespace vqr
