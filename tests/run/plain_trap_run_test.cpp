// In plain text a run that ends in the error trap reads as its screen looked: the diagnostic
// once, each question once, in order, a form feed before each new screen.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/failure.h"
#include "support/diagnostic_texts.h"
#include "support/fault_file_layer.h"
#include "support/file_layer_memory.h"
#include "support/league_files.h"
#include "support/run_harness.h"

namespace vqr {
namespace {

using namespace test::diagnostic;

std::string linesOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// A league of two planets.
void putLeague(test::MemoryFileLayer& disk) {
    disk.put("VANTALLY.DAT", test::configText(test::leagueFileNames));
    for (const std::string& name : test::leagueFileNames) {
        disk.put(name, test::standingsText({test::planetLine("1", ' ', "Alpha", "100"),
                                            test::planetLine("2", ' ', "Beta", "90")}));
    }
}

// The plain text of a run on the league that `arrange` spoils, with the keys of `input`.
std::string plainRun(const std::function<void(test::MemoryFileLayer&)>& arrange,
                     const std::string& input) {
    test::MemoryFileLayer disk;
    putLeague(disk);
    arrange(disk);
    return test::runPlain(disk, input).plainOutput;
}

const std::string paths = linesOf({"NETWORTH.LST", "REGIONS.LST", "SCORE.LST", "PERREALM.LST"});
const std::string notFound = paths + linesOf({notFoundAdvice, produceAdvice, produceQuestion});

TEST(PlainTrapRun, WritesTheDiagnosticAndEachQuestionOnce) {
    const std::string output =
        plainRun([](test::MemoryFileLayer& disk) { disk.deleteFile("VANTALLY.DAT"); }, "nn");
    EXPECT_EQ(output, linesOf({networthNote, regionsNote, scoreNote, perRealmNote, "", defineAdvice,
                               defineQuestion, retryQuestion, correctIt}));
}

TEST(PlainTrapRun, ARetryIsANewScreenAfterAFormFeed) {
    const std::string output =
        plainRun([](test::MemoryFileLayer& disk) { disk.deleteFile("SCORE.LST"); }, "nynn");
    EXPECT_EQ(output, notFound + linesOf({retryQuestion}) + "\f\n" + notFound +
                          linesOf({retryQuestion, correctIt}));
}

TEST(PlainTrapRun, ADiagnosticWithoutQuestionIsOneLine) {
    const std::string output = plainRun(
        [](test::MemoryFileLayer& disk) {
            disk.put("VANTALLY.DAT", test::configText(test::leagueFileNames).substr(0, 20));
        },
        "");
    EXPECT_EQ(output, linesOf({unknownError(err::InputPastEndOfFile)}));
}

// The report's last page, drawn in full, is written once before the trap clears it.
TEST(PlainTrapRun, AFailureAfterTheReportFollowsItsLastPage) {
    const std::string report = plainRun([](test::MemoryFileLayer&) {}, "");
    test::MemoryFileLayer disk;
    putLeague(disk);
    test::FaultyFileLayer files(disk);
    files.add({.call = test::FileCall::Delete, .name = "PLANSCR.TXT", .number = err::FileNotFound});
    EXPECT_EQ(test::runPlain(files, "nn").plainOutput,
              report + "\f\n" + notFound + linesOf({retryQuestion, correctIt}));
}

}  // namespace
}  // namespace vqr
