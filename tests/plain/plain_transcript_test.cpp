/*
 * Checks that the transcript of a changing screen gives its lines once and in order, with a form
 * feed where a screen begins anew. A case draws on a Console; flushing it makes the console
 * present a frame, and Transcribed passes that frame to PlainTranscript, which appends what is new
 * to text. The text grows over all the looks of a case, so the expected string is the sum of them
 * and a line given twice shows as an extra line.
 */
#include "plain/plain_transcript.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "support/scripted_backend.h"

namespace vqr {
namespace {

// A console drawn on, and what the transcript gave at each of its frames, in order; a look is a
// frame the console gives when it is flushed.
struct Transcribed : test::ScriptedBackend {
    // The screen has five rows, so that four or five lines are enough to make it scroll.
    Transcribed() : ScriptedBackend(5) {}
    void present(const Frame& frame) override { transcript.gained(frame, text); }

    test::FixedClock clock;
    // The object is its own console's sink and key source, which is how a flush gets back to the
    // present override above. The clock is passed by reference and so is declared first.
    Console terminal{*this, *this, clock, this};
    PlainTranscript transcript;
    std::string text;

    Console& console() { return terminal; }
    void look() { console().flush(); }
    void line(const std::string& words) {
        console().writeText(words);
        console().endLine();
    }
};

struct TranscriptCase {
    const char* what;
    std::function<void(Transcribed&)> act;
    std::string text;
};
void PrintTo(const TranscriptCase& c, std::ostream* out) {
    *out << c.what;
}

class PlainTranscriptTest : public testing::TestWithParam<TranscriptCase> {};

TEST_P(PlainTranscriptTest, GivesEachLineOnce) {
    // A fresh screen and transcript for each case, since what a look gives depends on what earlier
    // looks gave.
    Transcribed t;
    GetParam().act(t);
    EXPECT_EQ(t.text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, PlainTranscriptTest,
    testing::Values(
        TranscriptCase{"a blank screen gives nothing", [](Transcribed& run) { run.look(); }, ""},
        TranscriptCase{"the lines drawn, trailing blanks cut, empty rows between them kept",
                       [](Transcribed& run) {
                           // Row 1 loses its three trailing blanks, row 2 gets only a line end and
                           // is kept as an empty line, row 3 holds "third". The blank rows below
                           // the last text give nothing.
                           run.line("first   ");
                           run.console().endLine();
                           run.line("third");
                           run.look();
                       },
                       "first\n\nthird\n"},
        TranscriptCase{"a second look gives only the lines that came since",
                       [](Transcribed& run) {
                           run.line("diagnostic");
                           run.line("question?");
                           run.look();
                           run.look();
                           run.line("retry?");
                           run.look();
                           // This is the fourth line end, so it scrolls the screen by one and
                           // "question?" moves to row 1. It was given already and must not come
                           // again.
                           run.line("correct it.");
                           run.look();
                       },
                       "diagnostic\nquestion?\nretry?\ncorrect it.\n"},
        TranscriptCase{"a cleared screen comes after a form feed, once",
                       [](Transcribed& run) {
                           run.line("page 1");
                           run.look();
                           // The blank screen is looked at once and page 2 twice, yet the text
                           // holds a single form feed.
                           run.console().clearScreen();
                           run.look();
                           run.line("page 2");
                           run.look();
                           run.look();
                       },
                       "page 1\n\f\npage 2\n"},
        TranscriptCase{"no form feed before the first screen that holds text",
                       [](Transcribed& run) {
                           // Neither this look nor the clear has given any text yet, so there is
                           // no earlier page for a form feed to set apart.
                           run.look();
                           run.console().clearScreen();
                           run.line("first words");
                           run.look();
                       },
                       "first words\n"},
        TranscriptCase{"a line given already that changes gives the screen anew",
                       [](Transcribed& run) {
                           run.line("draft");
                           run.line("below");
                           run.look();
                           // "final" covers the five letters of "draft" exactly. Row 1 no longer
                           // reads as it was given, so the whole screen comes again, including
                           // "below", which did not change.
                           run.console().moveCursor(1, 1);
                           run.console().writeText("final");
                           run.look();
                       },
                       "draft\nbelow\n\f\nfinal\nbelow\n"},
        TranscriptCase{"a line drawn again as it reads gives nothing again",
                       [](Transcribed& run) {
                           run.line("draft");
                           run.look();
                           // What counts is how the row reads, not that it was written to: the
                           // same five letters on top leave it equal.
                           run.console().moveCursor(1, 1);
                           run.console().writeText("draft");
                           // A zero byte shows as the blank it replaces.
                           run.console().writeText(std::string(1, '\0'));
                           run.look();
                       },
                       "draft\n"},
        TranscriptCase{"lines scrolled up are not given again, the new ones below are",
                       [](Transcribed& run) {
                           // On a 5-row screen the line end on row 4 scrolls rows 1 to 4.
                           for (const char* words : {"one", "two", "three"}) {
                               run.line(words);
                           }
                           run.look();
                           // The rows hold one, two, three at the first look. Two more line ends
                           // scroll by two, so "three" moves from row 3 to row 1 with "four" and
                           // "five" below it. The transcript has to recognize the moved line and
                           // give only the two new ones.
                           run.line("four");
                           run.line("five");
                           run.look();
                       },
                       "one\ntwo\nthree\nfour\nfive\n"},
        TranscriptCase{"lines that scrolled off before a look are lost, as on the screen",
                       [](Transcribed& run) {
                           // After the fifth line end rows 1 to 3 hold three, four and five. "one"
                           // and "two" left the screen before the only look, so no frame ever
                           // showed them to the transcript.
                           for (const char* words : {"one", "two", "three", "four", "five"}) {
                               run.line(words);
                           }
                           run.look();
                       },
                       "three\nfour\nfive\n"}));

}  // namespace
}  // namespace vqr
