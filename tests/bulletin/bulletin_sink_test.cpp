#include "bulletin/bulletin_sink.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "console/console.h"
#include "plain/plain_screen_text.h"
#include "support/scripted_backend.h"

namespace vqr {
namespace {

// A screen as plain text: each row and a line end, up to the last row that holds text.
std::string screenText(const ScreenModel& screen) {
    std::string text;
    std::size_t keep = 0;
    for (int row = 1; row <= screen.rows(); ++row) {
        const std::size_t before = text.size();
        appendPlainRow(screen, row, text);
        if (text.size() > before) {
            keep = text.size() + 1;
        }
        text += '\n';
    }
    text.resize(keep);
    return text;
}

// A format that writes each screen as its plain text between brackets.
class RecordingFormat : public BulletinFormat {
  public:
    std::string opening(const CalendarDate& date) override { return "<" + dateText(date) + ">"; }
    std::string screen(const ScreenModel& screen) override {
        return "[" + screenText(screen) + "]";
    }
    std::string closing(const CalendarDate&, std::uint64_t written) override {
        return "</" + std::to_string(written) + ">";
    }
};

struct BulletinConsole {
    explicit BulletinConsole(bool refuse = false, std::string destination = {})
        : sink(
              std::make_unique<RecordingFormat>(), clock,
              [this, refuse](std::string_view bytes) {
                  output += bytes;
                  if (refuse) {
                      errno = ENOSPC;
                  }
                  return !refuse;
              },
              std::move(destination)),
          console(sink, keys, clock, nullptr) {}

    std::string output;
    test::FixedClock clock{{2026, 7, 9}};
    test::ScriptedBackend keys;
    BulletinSink sink;
    Console console;
};

// A screen drawn in stages, with a key wait between them (a question, then what follows the
// answer), is one screen, written once and whole.
TEST(BulletinSink, WritesAScreenOnceWhenItIsWholeAtTheEnd) {
    BulletinConsole b;
    b.console.writeText("question?");
    b.console.waitForKey();
    b.console.endLine();
    b.console.writeText("answered");
    b.console.waitForKey();
    b.console.finish();
    EXPECT_EQ(b.output, "<07-09-2026>[question?\nanswered\n]</33>");
    EXPECT_FALSE(b.sink.outputLost());
}

// A page drawn over after its key wait, and a screen blanked, are each written before they are
// lost; a screen left blank is never written.
TEST(BulletinSink, WritesEachScreenBeforeItIsLost) {
    BulletinConsole b;
    b.console.writeText("page one");
    b.console.waitForKey();
    b.console.moveCursor(1, 1);
    b.console.writeText("page two");
    b.console.waitForKey();
    b.console.clearScreen();
    b.console.selectTextMode();
    b.console.writeText("report");
    b.console.restoreStartupMode();
    b.console.finish();
    EXPECT_EQ(b.output, "<07-09-2026>[page one\n][page two\n][report\n]</43>");
}

// A glyph drawn where a blank stood keeps the screen; one drawn over a glyph, even in another
// colour only, ends it.
TEST(BulletinSink, TakesAColourChangeForANewScreen) {
    BulletinConsole b;
    b.console.writeText("x");
    b.console.waitForKey();
    b.console.moveCursor(1, 1);
    b.console.setColor(12);
    b.console.writeText("x");
    b.console.finish();
    EXPECT_EQ(b.output, "<07-09-2026>[x\n][x\n]</20>");
}

TEST(BulletinSink, OpensAndClosesAnEmptyBulletinAndTellsOfRefusedOutput) {
    BulletinConsole b(true);
    b.console.finish();
    EXPECT_EQ(b.output, "<07-09-2026></12>");
    EXPECT_TRUE(b.sink.outputLost());
}

// A refusal names the file the bulletin goes to, when it goes to one.
TEST(BulletinSink, NamesTheFileThatRefusedIt) {
    BulletinConsole toOutput(true);
    toOutput.console.finish();
    EXPECT_EQ(toOutput.sink.outputFailure(),
              "the report could not be written whole (no space left on device)");
    BulletinConsole toFile(true, "/srv/board/today.ans");
    toFile.console.finish();
    EXPECT_EQ(toFile.sink.outputFailure(),
              "the report could not be written whole to /srv/board/today.ans (no space left on "
              "device)");
}

}  // namespace
}  // namespace vqr
