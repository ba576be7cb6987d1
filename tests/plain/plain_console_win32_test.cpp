/*
 * Checks on Windows that the plain sink and the plain keys pass bytes through a descriptor without
 * the C runtime's text mode changing them, and that pipes are told apart from terminals and from
 * ended input. TextModeFile supplies text-mode descriptors in a temporary folder, and FdPipe
 * supplies the pipes. Sink and keys get only the descriptor number, so the file or pipe that owns
 * it is declared before them and closes after them.
 */
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "common/fd_io.h"
#include "console/console.h"
#include "plain/plain_keys.h"
#include "plain/plain_sink.h"
#include "support/fd_pipe.h"
#include "support/scripted_backend.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

// A file of the folder opened through the C runtime in its text mode, which would turn each
// line end written into CR LF and end what is read at a Ctrl-Z.
class TextModeFile {
  public:
    TextModeFile(const test::TempDir& folder, const std::string& name, int access)
        : fd_(::_open((folder.path() / name).string().c_str(), access | _O_CREAT | _O_TEXT,
                      _S_IREAD | _S_IWRITE)) {}
    ~TextModeFile() {
        if (fd_ >= 0) {
            ::_close(fd_);
        }
    }
    // A copy would close the same descriptor a second time.
    TextModeFile(const TextModeFile&) = delete;
    TextModeFile& operator=(const TextModeFile&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

TEST(PlainSinkOnWindows, WritesLineFeedsIntoATextModeFileAsTheyAre) {
    test::TempDir folder;
    {
        TextModeFile file(folder, "screen.txt", _O_WRONLY | _O_TRUNC);
        ASSERT_GE(file.fd(), 0);
        test::FixedClock clock;
        // The console needs a key source, but this descriptor is open for writing only; true marks
        // it as a terminal, which gives no keys.
        PlainKeys keys(file.fd(), true);
        PlainSink sink(file.fd());
        Console console(sink, keys, clock, nullptr);
        console.writeText("one");
        console.endLine();
        console.writeText("two \xdb");
        console.finish();
        EXPECT_EQ(sink.outputFailure(), "");
    }
    // Read after the block has closed the file. Byte 0xdb comes out as U+2588, no CR stands before
    // a line feed, and the last line gets its line feed although the test ended only the first.
    EXPECT_EQ(folder.read("screen.txt"), "one\ntwo \u2588\n");
}

TEST(PlainKeysOnWindows, AreTheBytesOfATextModeFileAsTheyAre) {
    test::TempDir folder;
    folder.write("keys.txt",
                 "y\r\n\x1a"
                 "n");
    TextModeFile file(folder, "keys.txt", _O_RDONLY);
    ASSERT_GE(file.fd(), 0);
    PlainKeys keys(file.fd(), false);
    std::vector<Key> read;
    // An empty key means that the input has ended. The "n" behind the Ctrl-Z proves that the loop
    // did not stop there.
    for (Key key = keys.waitKey(); !key.empty(); key = keys.waitKey()) {
        read.push_back(key);
    }
    EXPECT_EQ(read, (std::vector<Key>{"y", "\r", "\n", "\x1a", "n"}));
    EXPECT_TRUE(keys.inputExhausted());
}

TEST(PlainKeysOnWindows, APipeWithNothingInItYetIsNoKeyAndNotItsEnd) {
    test::FdPipe pipe;
    PlainKeys keys(pipe.readFd(), false);
    EXPECT_EQ(keys.pollKey(), "");
    EXPECT_FALSE(keys.inputExhausted());
    ASSERT_TRUE(pipe.write("k"));
    EXPECT_EQ(keys.pollKey(), "k");
    pipe.closeWriting();
    // The write end is closed first; with it open and the pipe empty, this wait would have nothing
    // to end it.
    EXPECT_EQ(keys.waitKey(), "");
    EXPECT_TRUE(keys.inputExhausted());
}

TEST(FdIoOnWindows, APipeAndAFileAreNoTerminals) {
    test::FdPipe pipe;
    test::TempDir folder;
    TextModeFile file(folder, "out.txt", _O_WRONLY);
    EXPECT_FALSE(isTerminal(pipe.readFd()));
    EXPECT_FALSE(isTerminal(pipe.writeFd()));
    EXPECT_FALSE(isTerminal(file.fd()));
}

TEST(FdIoOnWindows, AWriteToAPipeWithoutReaderFailsAsAClosedPipe) {
    int fds[2]{-1, -1};
    ASSERT_EQ(::_pipe(fds, 4096, _O_BINARY), 0);
    ::_close(fds[0]);
    // The read end is closed already, so nobody can take these bytes. errno is checked before the
    // write end is closed, as that call could change it.
    EXPECT_FALSE(writeAll(fds[1], "lost"));
    EXPECT_EQ(errno, EPIPE);
    ::_close(fds[1]);
}

}  // namespace
}  // namespace vqr
