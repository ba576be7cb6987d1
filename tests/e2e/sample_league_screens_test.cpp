#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/plain_screens.h"
#include "support/pty_session.h"
#include "support/screen_snapshot.h"
#include "support/temp_dir.h"
#include "support/vterm_snapshot.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Ending;
using test::VTermScreen;

const fs::path sampleLeague = fs::path(VQR_EXAMPLES_DIR) / "league";

// Empty when the terminal shows the plain-text screen's rows (rows past them blank), every cell
// on black and every visible character in a text-mode colour.
std::string difference(const VTermScreen& screen, const std::vector<std::string>& plain) {
    const std::string rows =
        test::snapshotDifference(test::snapshotOf(screen), test::expectedRows(plain));
    if (!rows.empty()) {
        return rows;
    }
    std::ostringstream found;
    for (int row = 1; row <= screen.rows(); ++row) {
        for (int column = 1; column <= screen.columns(); ++column) {
            const bool blank = screen.cellText(row, column, 1) == " ";
            if (!screen.cellBackgroundIsBlack(row, column) ||
                (!blank && screen.cellColor(row, column) < 0)) {
                found << "row " << row << " column " << column << ": colour "
                      << screen.cellColor(row, column) << ", not a text-mode colour on black\n";
                break;
            }
        }
    }
    return found.str();
}

// The stream the terminal gets is only the difference from what it shows: replayed, it gives
// at each key wait the very screen the plain-text mode writes.
TEST(SampleLeagueScreens, AtEveryKeyWaitAreThePlainTextScreensOnBlack) {
    test::TempDir folder;
    for (const auto& entry : fs::directory_iterator(sampleLeague)) {
        fs::copy(entry.path(), folder.path());
    }
    test::PtyOptions options;
    options.directory = folder.path();
    const std::vector<std::vector<std::string>> plain = test::plainScreens(options);
    ASSERT_EQ(plain.size(), 2u) << "the page wait and the final wait";

    test::PtySession session(options);
    for (std::size_t page = 0; page < plain.size(); ++page) {
        SCOPED_TRACE("key wait " + std::to_string(page + 1));
        const auto shown = [&](const VTermScreen& screen) {
            return difference(screen, plain[page]).empty();
        };
        ASSERT_TRUE(session.waitFor(shown, 5s)) << difference(session.screen(), plain[page]);
        session.pump(150ms);
        EXPECT_EQ(difference(session.screen(), plain[page]), "") << "drawn during the wait";
        session.send("x");
    }
    EXPECT_EQ(session.waitExit(5s), Ending::exited(0));
}

}  // namespace
}  // namespace vqr
