// The program under test (VQRINFO_BINARY) against another build of it (VQRINFO_REFERENCE_BINARY:
// the native build, when the first is the ARM64 build under emulation). In plain-text mode, and
// as JSON and CSV, the two must write the same bytes on generated leagues, on leagues that end in
// the error trap and on leagues built for the hard cases of the arithmetic. Skipped when no
// reference is named.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/divergent_leagues.h"
#include "support/league_generator.h"
#include "support/temp_dir.h"
#include "support/test_name.h"

namespace vqr {
namespace {

using test::LeagueShape;
using test::Limits;
using test::LineEnds;

struct ComparedLeague {
    std::string name;
    std::map<std::string, std::string> files;
};

void PrintTo(const ComparedLeague& league, std::ostream* out) {
    *out << league.name;
}

std::vector<ComparedLeague> comparedLeagues() {
    std::vector<ComparedLeague> leagues;
    const auto shape = [](std::uint32_t seed, int planets) {
        LeagueShape s;
        s.seed = seed;
        s.planets = planets;
        return s;
    };
    LeagueShape odd = shape(2, 120);
    odd.fractions = odd.negatives = true;
    odd.missingPercent = odd.duplicatePercent = odd.lookAlikePercent = 10;
    LeagueShape full = shape(3, 255);
    full.fractions = true;
    LeagueShape near = shape(4, 30);
    near.limits = Limits::NearLimit;
    LeagueShape bytes = shape(5, 20);
    bytes.lineEnds = LineEnds::Mixed;
    bytes.ctrlZ = bytes.nulBytes = bytes.lastLineUnended = true;
    LeagueShape tooLarge = shape(6, 10);
    tooLarge.limits = Limits::SumPastLimit;
    LeagueShape noRealms = shape(7, 10);
    noRealms.noRealms = true;
    const std::vector<std::pair<std::string, LeagueShape>> shapes = {
        {"a small league", shape(1, 3)},
        {"fractions, negatives, missing and repeated names", odd},
        {"255 planets with fractions", full},
        {"figures near the 32-bit limits", near},
        {"odd line ends, Ctrl-Z and NUL bytes", bytes},
        {"a total past 32 bits (failure 6)", tooLarge},
        {"no realms (failure 11)", noRealms},
        {"no planets (failure 6)", shape(8, 0)},
    };
    for (const auto& [name, s] : shapes) {
        leagues.push_back({name, test::generateLeague(s).files});
    }
    for (const test::DivergentCase& c : test::divergentCases()) {
        const std::map<std::string, std::string> files = test::leagueFiles(c.planets);
        if (leagues.back().files != files) {  // cases of one league stand together
            leagues.push_back({c.name, files});
        }
    }
    return leagues;
}

struct PlainRun {
    std::string output;  // standard output and standard error
    int status = -1;     // as std::system gives it
};

// What `binary` writes in plain-text mode (or with `options`), run in `folder` with no input, as
// from a shell.
PlainRun plainOutput(const std::string& binary, const test::TempDir& folder,
                     const std::string& options = "") {
    const test::TempDir output;
    const std::string out = (output.path() / "out.txt").string();
    const std::string command = "cd '" + folder.path().string() + "' && TERM=dumb timeout 60 '" +
                                binary + "' " + options + " </dev/null >'" + out + "' 2>&1";
    PlainRun run;
    run.status = std::system(command.c_str());
    run.output = output.read("out.txt");
    return run;
}

// The build under test and the reference build, and the league they both run.
class BuildsAgree : public testing::TestWithParam<ComparedLeague> {
  protected:
    void SetUp() override {
        tested = std::getenv("VQRINFO_BINARY");
        reference = std::getenv("VQRINFO_REFERENCE_BINARY");
        if (tested == nullptr || reference == nullptr) {
            GTEST_SKIP() << "VQRINFO_REFERENCE_BINARY names no other build to compare with";
        }
        for (const auto& [name, bytes] : GetParam().files) {
            folder.write(name, bytes);
        }
    }

    const char* tested = nullptr;
    const char* reference = nullptr;
    test::TempDir folder;
};

TEST_P(BuildsAgree, TheirPlainTextOutputIsTheSameByteForByte) {
    const PlainRun expected = plainOutput(reference, folder);
    const PlainRun got = plainOutput(tested, folder);
    EXPECT_FALSE(expected.output.empty());
    EXPECT_EQ(got.output, expected.output);
    EXPECT_EQ(got.status, expected.status) << "the exit status, as std::system gives it";
}

// `text` with the league folder, as either build names it, written as "{league}".
std::string withLeagueMarked(std::string text, const test::TempDir& folder) {
    std::string native = std::filesystem::canonical(folder.path()).string();
    std::string windows = "Z:" + native;
    for (char& c : windows) {
        c = c == '/' ? '\\' : c;
    }
    // As a JSON string writes it, a backslash doubled.
    std::string windowsInJson;
    for (const char c : windows) {
        windowsInJson += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    for (const std::string& path : {windowsInJson, windows, native}) {
        for (std::size_t at; (at = text.find(path)) != std::string::npos;) {
            text.replace(at, path.size(), "{league}");
        }
    }
    return text;
}

// The report's figures as data are the same bytes from both builds, but for the league folder's
// name, which is the system's.
TEST_P(BuildsAgree, TheirFiguresAreTheSameByteForByte) {
    for (const std::string format : {"--format=json", "--format=csv"}) {
        const PlainRun expected = plainOutput(reference, folder, format);
        const PlainRun got = plainOutput(tested, folder, format);
        EXPECT_FALSE(expected.output.empty()) << format;
        EXPECT_EQ(withLeagueMarked(got.output, folder), withLeagueMarked(expected.output, folder))
            << format;
        EXPECT_EQ(got.status, expected.status) << format;
    }
}

INSTANTIATE_TEST_SUITE_P(Leagues, BuildsAgree, testing::ValuesIn(comparedLeagues()),
                         [](const testing::TestParamInfo<ComparedLeague>& param) {
                             return test::testNameOf(param.param.name);
                         });

}  // namespace
}  // namespace vqr
