#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/screen_snapshot.h"
#include "support/temp_dir.h"

namespace vqr::test {

// How the lines of the generated standings files end. LfOnly breaks the input contract: the
// text-line reader then sees a whole file as one line.
enum class LineEnds { CrLf, CrOnly, Mixed, LfOnly };

// How close the figures come to the signed 32-bit limits.
enum class Limits {
    Ordinary,
    NearLimit,          // a net worth and a score of 2,147,483,000, regions of 999,999,999
    FigurePastLimit,    // a score of 3,000,000,000, late in the net-worth order
    SumPastLimit,       // two net worths of 1,200,000,000
    ScoreSumPastLimit,  // two scores of 1,100,000,000, the last two of the net-worth order
};

// The knobs of a generated league. Every planet is in the net-worth list; the other lists may
// leave it out, repeat it or hold a look-alike of its name instead.
struct LeagueShape {
    std::uint32_t seed = 1;
    int planets = 3;  // lines of the net-worth list, 0..300
    long long smallestNetWorth = 1000;
    long long largestNetWorth = 5000000;
    bool fractions = false;  // figures with decimals
    bool negatives = false;  // a few negative and zero figures
    Limits limits = Limits::Ordinary;
    int missingPercent = 0;    // chance of a planet being left out of each other list
    int duplicatePercent = 0;  // chance of a planet's line coming twice in a list
    int lookAlikePercent = 0;  // chance of its name differing only in case or by a blank
    LineEnds lineEnds = LineEnds::CrLf;
    bool ctrlZ = false;     // a Ctrl-Z and some junk after the last line
    bool nulBytes = false;  // NUL bytes inside the lines
    bool lastLineUnended = false;
    bool noRealms = false;  // every net-worth-per-realm figure 0
};
void PrintTo(const LeagueShape& shape, std::ostream* out);

// One table row as the report must show it.
struct ExpectedPlanet {
    std::string id;          // 3 bytes
    char shownMarker = ' ';  // a zero byte shows as a blank
    std::string shownName;   // 31 bytes
    long long netWorth = 0;
    long long regions = 0;
    long long score = 0;
    long long realms = 0;
    std::string netWorthPercent;  // the rendered "###.#" field
    std::string regionsPercent;
};

struct ExpectedSummary {
    long long planetCount = 0;
    long long totalNetWorth = 0, totalRegions = 0, totalScore = 0, totalRealms = 0;
    long long netWorthPerPlanet = 0, regionsPerPlanet = 0, scorePerPlanet = 0;
    long long realmsPerPlanet = 0;
    long long netWorthPerRealm = 0, regionsPerRealm = 0, scorePerRealm = 0;
};

// What a run on the league must show, worked out from the generated lines alone.
struct LeagueExpectation {
    bool reportShown = true;              // false when the run fails before the report screen
    std::vector<ExpectedPlanet> planets;  // the rows drawn, in net-worth order
    bool summaryDrawn = false;
    ExpectedSummary summary;
    int failure = 0;                      // the error number the run ends with; 0 for none
    std::vector<std::string> diagnostic;  // its lines
    int pageWaits = 0;                    // key waits before a new page (not the final wait)
    std::map<std::string, std::string> workFiles;  // what the extraction writes, by name
};

struct GeneratedLeague {
    std::map<std::string, std::string> files;  // VANTALLY.DAT and the four standings files
    LeagueExpectation expected;
};

// A league of `shape`, the same for the same shape.
GeneratedLeague generateLeague(const LeagueShape& shape);
void writeLeagueFiles(const TempDir& folder, const GeneratedLeague& league);

// The report screens, in order: one for each page at its key wait, the last one at the final wait
// when the report completes. `date` is the title's date.
std::vector<ScreenSnapshot> expectedPages(const LeagueExpectation& expected, std::string_view date,
                                          int screenRows = 50);
// The diagnostic screen of `lines`.
ScreenSnapshot diagnosticScreen(const std::vector<std::string>& lines, int screenRows = 50);
// The diagnostic of an error number.
std::vector<std::string> diagnosticLines(int errorNumber);

}  // namespace vqr::test
