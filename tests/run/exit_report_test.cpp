/*
 * Checks how the end of a run becomes lines on standard error and an exit status. reportEnding
 * takes the run's ending and a text saying how standard output was lost, empty when it was not;
 * checkedOutput judges a stream already written to. Both report to a stream passed in, so a
 * temporary file can take the place of standard error.
 */
#include "run/exit_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace vqr {
namespace {

// A temporary file for what is said on standard error, read back whole.
struct ErrorStream {
    ErrorStream() : file(std::tmpfile()) {}
    ~ErrorStream() { std::fclose(file); }
    // A copy would hold the same FILE and close it a second time.
    ErrorStream(const ErrorStream&) = delete;
    ErrorStream& operator=(const ErrorStream&) = delete;

    // Reading on to the end of the file is what allows the next write, so a test may report again
    // after this call; the next text then holds the earlier one too.
    std::string text() const {
        std::fflush(file);
        std::rewind(file);
        std::string bytes;
        for (int c; (c = std::fgetc(file)) != EOF;) {
            bytes += static_cast<char>(c);
        }
        return bytes;
    }

    std::FILE* file;
};

TEST(ReportEnding, SaysEachCauseInPrintableAsciiInLinesThatFitAndGivesTheStatus) {
    ErrorStream errors;
    const RunEnding ending{exitAfterFailure,
                           {"SCORE\x1b[2J.LST (line 1 of VANTALLY.DAT): a file name may not hold "
                            "a control character",
                            "PLAN\xcd\x9d.LST was not found in /srv/league"},
                           {64, 53},
                           {}};
    EXPECT_EQ(reportEnding(ending, "", errors.file), exitAfterFailure);
    // The escape byte becomes one question mark, the two bytes after PLAN become two. The first
    // line stops at 75 characters because " control" would bring it to 83.
    EXPECT_EQ(errors.text(),
              "vqrinfo: SCORE?[2J.LST (line 1 of VANTALLY.DAT): a file name may not hold a\n"
              "  control character\n"
              "vqrinfo: PLAN??.LST was not found in /srv/league\n");
}

TEST(ReportEnding, SaysHowTheCompanionFailedAfterTheFailureThatLedToIt) {
    ErrorStream errors;
    // The last list runs beside the causes: its first text follows the first cause, and the empty
    // second one adds no line.
    const RunEnding ending{exitAfterFailure,
                           {"SCORE.LST (line 1 of VANTALLY.DAT) was not found in /srv/league",
                            "SCORE.LST (line 1 of VANTALLY.DAT) was not found in /srv/league"},
                           {53, 53},
                           {"VANTALLY.EXE ended with status 3", ""}};
    EXPECT_EQ(reportEnding(ending, "", errors.file), exitAfterFailure);
    EXPECT_EQ(errors.text(),
              "vqrinfo: SCORE.LST (line 1 of VANTALLY.DAT) was not found in /srv/league\n"
              "vqrinfo: VANTALLY.EXE ended with status 3\n"
              "vqrinfo: SCORE.LST (line 1 of VANTALLY.DAT) was not found in /srv/league\n");
}

TEST(ReportEnding, AReportWhoseOutputWasLostEndsWith1) {
    ErrorStream errors;
    EXPECT_EQ(reportEnding(RunEnding{}, "", errors.file), exitAfterReport);
    EXPECT_EQ(errors.text(), "") << "a report leaves nothing to say";
    EXPECT_EQ(
        reportEnding(RunEnding{}, "standard output could not be written (no space left on device)",
                     errors.file),
        exitAfterFailure);
    EXPECT_EQ(errors.text(),
              "vqrinfo: standard output could not be written (no space left on device)\n");
}

TEST(CheckedOutput, KeepsTheStatusOnlyWhenTheTextWentOut) {
    ErrorStream errors;
    ErrorStream output;
    std::fputs("vqrinfo 1.1.0\n", output.file);
    EXPECT_EQ(checkedOutput(output.file, errors.file, 0), 0);
    EXPECT_EQ(errors.text(), "");

    // The text may wait in the stream's buffer without an error; the device refuses it only at the
    // flush, so checkedOutput has to force it out before judging.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::fputs("vqrinfo 1.1.0\n", full);
    EXPECT_EQ(checkedOutput(full, errors.file, 0), exitAfterFailure);
    EXPECT_EQ(errors.text(),
              "vqrinfo: standard output could not be written (no space left on device)\n");
    // checkedOutput leaves the stream open for its caller to close.
    std::fclose(full);
}

}  // namespace
}  // namespace vqr
