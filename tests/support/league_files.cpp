/*
 * Builds the text files of a small league and reads a folder back by name. writeLeague sorts the
 * planets once per kind, turns each into a fixed-width line, joins the lines under a header and
 * writes the list, then writes a configuration naming the four lists. The kind index ties the
 * parts together: it picks the figure, the file name and the configuration line, so those arrays
 * must keep the same order.
 */
#include "support/league_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace vqr::test {

namespace {

std::string padRight(std::string_view text, std::size_t width) {
    std::string padded(text.substr(0, width));
    padded.resize(width, ' ');
    return padded;
}

// Text wider than the field loses its tail, so a ten-digit figure put in nine columns would drop
// its last digit without an error.
std::string padLeft(std::string_view text, std::size_t width) {
    std::string padded(text.substr(0, width));
    padded.insert(0, width - padded.size(), ' ');
    return padded;
}

}  // namespace

std::string planetLine(std::string_view id, char marker, std::string_view name,
                       std::string_view figure) {
    return " " + padLeft(id, 3) + " " + std::string(1, marker) + padRight(name, 31) +
           padLeft(figure, 9);
}

std::string standingsText(const std::vector<std::string>& planetLines) {
    std::string text =
        "Standings of the league\r\n"
        "\r\n"
        "  Id   Planet                             Figure\r\n"
        "----------------------------------------------\r\n"
        "\r\n"
        "\r\n";
    for (const std::string& line : planetLines) {
        text += line + "\r\n";
    }
    return text;
}

std::string configText(const std::array<std::string, 4>& pathsByKind) {
    constexpr int lineOfKind[4] = {4, 7, 1, 13};
    std::array<std::string, 36> lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i] = "SETTING" + std::to_string(i + 1);
    }
    for (std::size_t kind = 0; kind < 4; ++kind) {
        // The table counts lines from 1, hence the minus one: kind 2 replaces SETTING1 in
        // lines[0].
        lines[static_cast<std::size_t>(lineOfKind[kind] - 1)] = pathsByKind[kind];
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

void writeLeague(const TempDir& folder, const std::vector<LeaguePlanet>& planets) {
    using Figure = std::function<long long(const LeaguePlanet&)>;
    // Indexed by kind, like leagueFileNames. The per-realm figure truncates, so 1000 over 3 realms
    // gives 333, and a planet without realms gets 0 instead of a division by zero.
    const std::array<Figure, 4> figures = {
        [](const LeaguePlanet& p) { return p.netWorth; },
        [](const LeaguePlanet& p) { return p.regions; },
        [](const LeaguePlanet& p) { return p.score; },
        [](const LeaguePlanet& p) { return p.realms == 0 ? 0 : p.netWorth / p.realms; }};
    for (std::size_t kind = 0; kind < 4; ++kind) {
        // A fresh copy per kind makes equal figures keep the caller's order through the stable
        // sort, not the order of the previous list.
        std::vector<LeaguePlanet> ordered = planets;
        std::stable_sort(ordered.begin(), ordered.end(),
                         [&](const LeaguePlanet& a, const LeaguePlanet& b) {
                             return figures[kind](a) > figures[kind](b);
                         });
        std::vector<std::string> lines;
        for (const LeaguePlanet& planet : ordered) {
            lines.push_back(planetLine(planet.id, planet.marker, planet.name,
                                       std::to_string(figures[kind](planet))));
        }
        folder.write(leagueFileNames[kind], standingsText(lines));
    }
    folder.write("VANTALLY.DAT", configText(leagueFileNames));
}

std::map<std::string, std::string> folderFiles(const TempDir& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        // Subfolders are listed but not entered.
        files[name] = entry.is_regular_file() ? folder.read(name) : "(not a file)";
    }
    return files;
}

std::vector<LeaguePlanet> madeUpPlanets(int count) {
    static const char* const words[] = {"Amber",   "Basalt", "Cinder",  "Dune",   "Ember",
                                        "Fjord",   "Garnet", "Harbor",  "Iris",   "Juniper",
                                        "Kestrel", "Lumen",  "Mistral", "Nimbus", "Onyx"};
    std::vector<LeaguePlanet> planets;
    for (int i = 1; i <= count; ++i) {
        LeaguePlanet planet;
        planet.id = std::to_string(i);
        planet.marker = i % 7 == 0 ? '*' : ' ';
        // The number at the end keeps names apart when the words repeat. Planet 1 is "Basalt
        // Harbor 1", with a net worth of 100000 + 7919 * 37 = 393003.
        planet.name =
            std::string(words[i % 15]) + " " + words[(i * 7) % 15] + " " + std::to_string(i);
        planet.netWorth = 100000LL + 7919LL * ((i * 37) % 251);
        planet.regions = 10 + (i * 13) % 300;
        planet.score = 1000LL + 613LL * ((i * 11) % 97);
        planet.realms = 1 + (i % 12);
        planets.push_back(planet);
    }
    return planets;
}

}  // namespace vqr::test
