#include "support/divergent_leagues.h"

#include <cstddef>

#include "support/league_files.h"

namespace vqr::test {

void PrintTo(const DivergentCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<DivergentCase>& divergentCases() {
    // 2^30 + 0.5000001: a double's last bit there is 2^-22, so 10^-7 is lost and the half goes
    // to the even 2^30; 64 bits keep it and round up.
    static const std::vector<FigurePlanet> pastAHalf = {
        {"Ember", {"999999999", "10", "100", "1000000"}},
        {"Fjord", {"73741825", "10", "100", "100000"}},
        {"Garnet", {"0.5000001", "10", "100", "1"}}};
    static const std::vector<DivergentCase> cases = {
        // 41 / 80 rounds to the double just below 0.5125; times 100 in doubles that gives
        // 51.249999999999993, which shows as 51.2. With 64 bits the product is 51.25 exactly.
        {"a share of exactly 51.25 percent",
         {{"Aster", {"41", "10", "100", "10"}}, {"Briar", {"39", "10", "100", "10"}}},
         ReportFigure::NetWorthPercent,
         1,
         "51.3",
         "51.2",
         "51.3"},
        // 3 / 0.4 is 7.4999999999999996 (0.4 is stored a little above itself): a double
        // rounds that to 7.5 and then to the even 8.
        {"realms of 3 over 0.4",
         {{"Cobalt", {"3", "10", "100", "0.4"}}},
         ReportFigure::Realms,
         1,
         "7",
         "8",
         "7"},
        // 17,907 / 3.82016 is 4687.5 less 3.7e-20 of itself, less than half the last of 64
        // bits: they round it to the half and then to the even 4688, where 113 bits keep 4687.
        {"realms of 17,907 over 3.82016",
         {{"Delta", {"17907", "10", "100", "3.82016"}}},
         ReportFigure::Realms,
         1,
         "%4688",
         "%4688",
         "%4687"},
        {"a net worth total carried past a half by 10^-7", pastAHalf, ReportFigure::TotalNetWorth,
         0, "1,073,741,825", "1,073,741,824", "1,073,741,825"},
        {"the average per planet of that total", pastAHalf, ReportFigure::NetWorthPerPlanet, 0,
         "357,913,942", "357,913,941", "357,913,942"},
    };
    return cases;
}

std::vector<std::string> planetLines(const std::vector<FigurePlanet>& planets, int kind) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < planets.size(); ++i) {
        lines.push_back(planetLine(std::to_string(i + 1), ' ', planets[i].name,
                                   planets[i].figures[static_cast<std::size_t>(kind)]));
    }
    return lines;
}

std::map<std::string, std::string> leagueFiles(const std::vector<FigurePlanet>& planets) {
    std::map<std::string, std::string> files = {{"VANTALLY.DAT", configText(leagueFileNames)}};
    for (int kind = 0; kind < 4; ++kind) {
        files[leagueFileNames[static_cast<std::size_t>(kind)]] =
            standingsText(planetLines(planets, kind));
    }
    return files;
}

}  // namespace vqr::test
