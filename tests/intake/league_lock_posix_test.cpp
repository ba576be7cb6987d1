/*
 * Checks lockLeague through PosixFileLayer against a flock the test takes itself. A flock belongs
 * to the open file and not to the process, so a second open of VANTALLY.DAT within one test can
 * stand for another run. The fixture writes the file into a temporary folder and makes that the
 * current directory, because the file is opened by its bare name.
 */
#include "intake/league_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "intake/file_layer_posix.h"
#include "support/failure_number.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

using namespace std::chrono_literals;

// The lock as another run holds it: VANTALLY.DAT opened on its own and locked.
class OtherRun {
  public:
    OtherRun() : fd_(::open("VANTALLY.DAT", O_RDONLY | O_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~OtherRun() { ::close(fd_); }
    // A copy would close the same descriptor a second time.
    OtherRun(const OtherRun&) = delete;
    OtherRun& operator=(const OtherRun&) = delete;

  private:
    int fd_;
};

class LeagueLock : public testing::Test {
  protected:
    LeagueLock() { folder.write("VANTALLY.DAT", "the configuration"); }

    int failureOfLocking(std::chrono::milliseconds patience) {
        return test::failureNumberOf([&] { lockLeague(files, patience); });
    }

    test::TempDir folder;
    // Declared after folder, so it is built from a folder that exists and is destroyed before it.
    test::CurrentDirectory here{folder.path()};
    PosixFileLayer files;
};

TEST_F(LeagueLock, IsHeldForAsLongAsItsFileIsOpenAndChangesNoFile) {
    {
        const auto lock = lockLeague(files, 0ms);
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(failureOfLocking(0ms), err::PermissionDenied);
    }
    EXPECT_NE(lockLeague(files, 0ms), nullptr);
    EXPECT_EQ(folder.read("VANTALLY.DAT"), "the configuration");
}

TEST_F(LeagueLock, GivesPermissionDeniedWhenAnotherRunKeepsItPastThePatience) {
    const OtherRun other;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(failureOfLocking(200ms), err::PermissionDenied);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
}

TEST_F(LeagueLock, WaitsForAnotherRunThatLetsGoInTime) {
    auto other = std::make_unique<OtherRun>();
    std::thread release([&] {
        std::this_thread::sleep_for(100ms);
        // Closing the descriptor drops the flock after about 100 ms, well within the 5 s of
        // patience.
        other.reset();
    });
    EXPECT_NE(lockLeague(files, 5s), nullptr);
    release.join();
}

TEST_F(LeagueLock, FailsLikeTheConfigurationWhenItIsMissing) {
    ASSERT_EQ(::unlink("VANTALLY.DAT"), 0);
    EXPECT_EQ(failureOfLocking(0ms), err::FileNotFound);
}

}  // namespace
}  // namespace vqr
