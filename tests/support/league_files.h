#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

namespace vqr::test {

// A planet line of a standings file: 46 characters, the id in columns 2-4, the marker in column 6,
// the name in columns 7-37 and the figure right-aligned in columns 38-46.
std::string planetLine(std::string_view id, char marker, std::string_view name,
                       std::string_view figure);

// A standings file: six header lines, then the planet lines, every line ended by CR LF.
std::string standingsText(const std::vector<std::string>& planetLines);

// A companion configuration of 36 lines (CR LF) holding the four standings paths, by kind, on
// lines 4, 7, 1 and 13.
std::string configText(const std::array<std::string, 4>& pathsByKind);

// The standings file names that writeLeague uses, by kind.
inline const std::array<std::string, 4> leagueFileNames = {"NETWORTH.LST", "REGIONS.LST",
                                                           "SCORE.LST", "PERREALM.LST"};

struct LeaguePlanet {
    std::string id;
    char marker;
    std::string name;
    long long netWorth;
    long long regions;
    long long score;
    int realms;  // net worth per realm is netWorth / realms
};

// Writes a whole league into `folder`: VANTALLY.DAT and the four standings files, each list in
// descending order of its own figure.
void writeLeague(const TempDir& folder, const std::vector<LeaguePlanet>& planets);

// Every entry of `folder` by name, with the bytes of each file ("(not a file)" for others).
std::map<std::string, std::string> folderFiles(const TempDir& folder);

// The planets of a made-up league of `count` planets with distinct names and figures.
std::vector<LeaguePlanet> madeUpPlanets(int count);

}  // namespace vqr::test
