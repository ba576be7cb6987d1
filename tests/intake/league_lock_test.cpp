#include "intake/league_lock.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "common/failure.h"
#include "support/disk_file_layer.h"
#include "support/failure_number.h"
#include "support/league_files.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

using namespace std::chrono_literals;

// The lock as another run holds it: opened on its own and locked.
class OtherRun {
  public:
    OtherRun() : lock_(files_.openLeagueLock("VANTALLY.DAT")) {
        EXPECT_EQ(lock_->tryLock(), LockResult::Locked);
    }

  private:
    test::DiskFileLayer files_;
    std::unique_ptr<LockHandle> lock_;
};

class LeagueLock : public testing::Test {
  protected:
    LeagueLock() { folder.write("VANTALLY.DAT", "the configuration"); }

    int failureOfLocking(std::chrono::milliseconds patience) {
        return test::failureNumberOf([&] { lockLeague(files, patience); });
    }

    test::TempDir folder;
    test::CurrentDirectory here{folder.path()};
    test::DiskFileLayer files;
};

TEST_F(LeagueLock, IsHeldForAsLongAsItsFileIsOpenAndChangesNoFile) {
    {
        const auto lock = lockLeague(files, 0ms);
        ASSERT_NE(lock, nullptr);
        // The first lock lives until the block ends, so this attempt fails; the one after the
        // block succeeds.
        EXPECT_EQ(failureOfLocking(0ms), err::PermissionDenied);
    }
    EXPECT_NE(lockLeague(files, 0ms), nullptr);
    EXPECT_EQ(folder.read("VANTALLY.DAT"), "the configuration");
}

TEST_F(LeagueLock, LeavesTheConfigurationToBeReadAndRewrittenMeanwhile) {
    const auto lock = lockLeague(files, 0ms);
    ASSERT_NE(lock, nullptr);
    const auto config = files.openForReading("VANTALLY.DAT");
    // The text has 17 bytes, so it fits whole, and got tells how many bytes to compare.
    std::array<std::uint8_t, 64> bytes{};
    const std::size_t got = config->read(bytes);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(got)),
              "the configuration");
    // As the companion does when the error trap runs it.
    folder.write("VANTALLY.DAT", "the companion's configuration");
    EXPECT_EQ(folder.read("VANTALLY.DAT"), "the companion's configuration");
}

// The companion or an editor replaces the configuration by writing a new file and renaming it
// over the old one. A second run must still find the league locked: the file it would lock is not
// the one the first run locked. (Where the system refuses the rename while the lock is held, the
// configuration stays the one locked.)
TEST_F(LeagueLock, HoldsWhenTheConfigurationIsReplacedMeanwhile) {
    const auto lock = lockLeague(files, 0ms);
    ASSERT_NE(lock, nullptr);
    folder.write("VANTALLY.NEW", "a new configuration");
    std::error_code refused;
    std::filesystem::rename(folder.path() / "VANTALLY.NEW", folder.path() / "VANTALLY.DAT",
                            refused);
    EXPECT_EQ(failureOfLocking(0ms), err::PermissionDenied);
    EXPECT_EQ(folder.read("VANTALLY.DAT"), refused ? "the configuration" : "a new configuration");
}

// Nothing of the lock stays in the folder, while it is held or after.
TEST_F(LeagueLock, LeavesNoFileBehind) {
    const auto before = test::folderFiles(folder);
    {
        const auto lock = lockLeague(files, 0ms);
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(test::folderFiles(folder), before);
    }
    EXPECT_EQ(test::folderFiles(folder), before);
}

TEST_F(LeagueLock, GivesPermissionDeniedWhenAnotherRunKeepsItPastThePatience) {
    const OtherRun other;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(failureOfLocking(200ms), err::PermissionDenied);
    // Only a lower bound, as a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
}

TEST_F(LeagueLock, WaitsForAnotherRunThatLetsGoInTime) {
    auto other = std::make_unique<OtherRun>();
    std::thread release([&] {
        std::this_thread::sleep_for(100ms);
        other.reset();
    });
    EXPECT_NE(lockLeague(files, 5s), nullptr);
    // The thread uses other by reference and must end before it goes; destroying an unjoined
    // thread would end the program.
    release.join();
}

// Locked in its folder, a league whose configuration was just read needs no second look at it;
// locked in the configuration itself, it needs the configuration there.
TEST_F(LeagueLock, NeedsTheConfigurationOnlyWhereItIsWhatIsLocked) {
    ASSERT_TRUE(std::filesystem::remove(folder.path() / "VANTALLY.DAT"));
    if (test::leagueLockIsTheConfiguration()) {
        EXPECT_EQ(failureOfLocking(0ms), err::FileNotFound);
    } else {
        const auto lock = lockLeague(files, 0ms);
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(failureOfLocking(0ms), err::PermissionDenied);
    }
}

}  // namespace
}  // namespace vqr
