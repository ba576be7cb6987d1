#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bulletin/report_format.h"

namespace vqr {

enum class CommandAction { Run, ShowHelp, ShowVersion, Refuse };

// What the program was asked to do.
struct CommandLine {
    CommandAction action = CommandAction::Run;
    // The folders of -C, entered in turn, each from the one before (as make and git do).
    std::vector<std::string> leagueFolders;
    std::optional<ReportFormat> format;
    std::optional<std::string> outputPath;
    // Why the arguments are refused, for standard error; empty unless the action is Refuse.
    std::string error;
};

// The program's arguments (without its name). --help and --version take effect where they
// stand, as the arguments are read in order; a mistake before them refuses the whole line.
CommandLine parseCommandLine(std::span<const std::string> arguments);

// What --help shows.
const char* helpText();
// The short usage that follows a refusal on standard error.
const char* usageText();

}  // namespace vqr
