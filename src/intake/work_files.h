#pragma once

#include <array>
#include <string>

namespace vqr {

class FileLayer;
class Channels;
struct CompanionConfig;

// The work files of a run, by StandingsKind; a name is set as its list is extracted.
struct WorkFileNames {
    std::array<std::string, 4> names;
};

// The work files in the current directory, by StandingsKind.
inline const std::array<std::string, 4> workFileNameList = {"PLANNET.TXT", "PLANREG.TXT",
                                                            "PLANSCR.TXT", "ANETPLY.TXT"};

// Copies the planet lines of each standings file, in kind order, into its work file: the six
// header lines are skipped, at most 255 lines follow, each written with CR LF. Channel 1 is the
// standings file and channel 2 the work file; both are closed after each list.
void extractStandings(FileLayer& files, Channels& channels, const CompanionConfig& config,
                      WorkFileNames& workFiles);

// For each kind in order: closes its record channel, then deletes its work file (err::FileNotFound
// when it is missing, err::PathFileAccessError when it may not be deleted).
void removeWorkFiles(FileLayer& files, Channels& channels, const WorkFileNames& workFiles);

}  // namespace vqr
