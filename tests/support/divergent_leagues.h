#pragma once

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace vqr::test {

// A planet of a small league, its four figures as written in the standings files (at most nine
// characters each).
struct FigurePlanet {
    std::string name;
    std::array<std::string, 4> figures;  // by kind: net worth, regions, score, net worth per realm
};

// The report figures that the precision of the arithmetic can change.
enum class ReportFigure { NetWorthPercent, Realms, TotalNetWorth, NetWorthPerPlanet };

// A league on which arithmetic with a 53-bit (double), a 64-bit and a 113-bit significand
// gives different report figures: what the report must show (64 bits) and what the other two
// would show, as each field reads with its leading blanks cut.
struct DivergentCase {
    std::string name;
    std::vector<FigurePlanet> planets;  // every list holds every planet, in this order
    ReportFigure figure;
    int planet;  // the row (from 1) of a row's figure
    std::string shown;
    std::string inDoubles;
    std::string inQuads;
};

void PrintTo(const DivergentCase& c, std::ostream* out);

const std::vector<DivergentCase>& divergentCases();

// The planet lines of one list of `planets`: kind 0 .. 3, ids from 1.
std::vector<std::string> planetLines(const std::vector<FigurePlanet>& planets, int kind);

// VANTALLY.DAT and the four standings files of a league of `planets`, by file name.
std::map<std::string, std::string> leagueFiles(const std::vector<FigurePlanet>& planets);

}  // namespace vqr::test
