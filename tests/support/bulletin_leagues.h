#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/diagnostic_texts.h"
#include "support/league_files.h"
#include "support/league_generator.h"
#include "support/local_date.h"
#include "support/screen_snapshot.h"
#include "support/temp_dir.h"
#include "support/terminal_screens.h"

namespace vqr::test {

// A league folder and the screens its report must show, for the tests of the bulletins.
struct BulletinLeague {
    const char* what;
    std::function<void(const TempDir&)> write;
    // Worked out once the folder is written; the terminal's own screens for the sample league.
    std::function<std::vector<ScreenSnapshot>(const TempDir&)> screens;
    int screenRows = 50;
    // The screens are read from the program in a terminal.
    bool screensFromTheTerminal = false;
};
inline void PrintTo(const BulletinLeague& league, std::ostream* out) {
    *out << league.what;
}

inline BulletinLeague generatedLeague(const char* what, LeagueShape shape) {
    return {what,
            [shape](const TempDir& folder) { writeLeagueFiles(folder, generateLeague(shape)); },
            [shape](const TempDir&) {
                return expectedPages(generateLeague(shape).expected, todayAsShown());
            }};
}

inline void writeSampleLeague(const TempDir& folder) {
    const std::filesystem::path sample = std::filesystem::path(VQR_EXAMPLES_DIR) / "league";
    for (const auto& entry : std::filesystem::directory_iterator(sample)) {
        std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
    }
}

// The error trap on a missing standings file, both questions answered no: the diagnostic, the
// paths in white and the advice in light red, on the 25-row start-up screen.
inline ScreenSnapshot missingFileTrapScreen() {
    using namespace diagnostic;
    return expectedRows(
        {leagueFileNames[0], leagueFileNames[1], leagueFileNames[2], leagueFileNames[3],
         notFoundAdvice, produceAdvice, produceQuestion, retryQuestion, correctIt},
        {15, 15, 15, 15, 12, 12, 12, 12, 12});
}

inline const BulletinLeague bulletinLeagues[] = {
    {"the sample league", writeSampleLeague,
     [](const TempDir& folder) { return terminalScreens(folder.path()); }, 50, true},
    generatedLeague("one planet", {.seed = 401, .planets = 1}),
    generatedLeague("41 planets, the last alone on the second page",
                    {.seed = 402, .planets = 41, .missingPercent = 10}),
    generatedLeague("255 planets on seven pages",
                    {.seed = 403, .planets = 255, .duplicatePercent = 5, .lookAlikePercent = 5}),
    {"a missing standings file",
     [](const TempDir& folder) {
         writeLeague(folder, madeUpPlanets(3));
         std::filesystem::remove(folder.path() / "SCORE.LST");
     },
     [](const TempDir&) { return std::vector<ScreenSnapshot>{missingFileTrapScreen()}; }, 25},
};

}  // namespace vqr::test
