/*
 * Checks what parseCommandLine makes of an argument list: the action to take, the league folders,
 * the format, the output path and the error text. One table drives one parameterised test, which
 * compares all five results for each row, so a setting that a row leaves out must come back empty.
 * A separate test searches the help text for the options.
 */
#include "run/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vqr {
namespace {

struct LineCase {
    // Shown as the parameter's text; an empty one belongs to the group begun by the row above.
    const char* what;
    std::vector<std::string> arguments;
    CommandAction action;
    // The defaults let a row stop after its last interesting field. An unset optional means that
    // the parser must leave the setting unset too, which differs from an empty string.
    std::vector<std::string> folders = {};
    std::optional<ReportFormat> format = {};
    std::optional<std::string> output = {};
    std::string error = {};
};
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.what;
}

class CommandLineParse : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLineParse, GivesTheActionAndItsSettings) {
    const LineCase& c = GetParam();
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.leagueFolders, c.folders);
    EXPECT_EQ(line.format, c.format);
    EXPECT_EQ(line.outputPath, c.output);
    EXPECT_EQ(line.error, c.error);
}

using enum CommandAction;

// Long options may be shortened, as --lea, --form and --vers are. Reading stops at the first help
// or version option: -Vh shows the version, and --bogus after --help goes unnoticed. Folders read
// before help are kept, but a refused line gives none, even if -C x came before the mistake. An
// output path without a format sets Text; with neither, the format stays unset.
const LineCase lineCases[] = {
    {"no arguments: the report as always", {}, Run},
    {"the league folder in each spelling",
     {"-C", "a", "-Cb", "--league", "c", "--league=d", "--lea=e"},
     Run,
     {"a", "b", "c", "d", "e"}},
    {"each format", {"--format=text"}, Run, {}, ReportFormat::Text},
    {"", {"--format", "ansi"}, Run, {}, ReportFormat::Ansi},
    {"", {"--form=html"}, Run, {}, ReportFormat::Html},
    {"", {"--format=json"}, Run, {}, ReportFormat::Json},
    {"", {"--format", "csv"}, Run, {}, ReportFormat::Csv},
    {"an output file, the format given",
     {"--output=/srv/board/bulletin.ans", "--format=ansi"},
     Run,
     {},
     ReportFormat::Ansi,
     "/srv/board/bulletin.ans"},
    {"an output file alone is written in plain text",
     {"--output", "report.txt"},
     Run,
     {},
     ReportFormat::Text,
     "report.txt"},
    {"the last format given counts",
     {"--format=html", "--format=ansi"},
     Run,
     {},
     ReportFormat::Ansi},
    {"help and version, long and short", {"--help"}, ShowHelp},
    {"", {"--vers"}, ShowVersion},
    {"", {"-h"}, ShowHelp},
    {"", {"-V"}, ShowVersion},
    {"the first of them counts, clustered too", {"-Vh"}, ShowVersion},
    {"", {"-C", "league", "-h"}, ShowHelp, {"league"}},
    {"help takes effect where it stands, before a later mistake", {"--help", "--bogus"}, ShowHelp},
    {"a mistake before help refuses the line",
     {"--bogus", "--help"},
     Refuse,
     {},
     {},
     {},
     "unrecognized option '--bogus'"},
    {"an unknown format",
     {"--format=pdf"},
     Refuse,
     {},
     {},
     {},
     "invalid format 'pdf' (text, ansi, html, json or csv)"},
    {"formats are named exactly",
     {"--format=ANSI"},
     Refuse,
     {},
     {},
     {},
     "invalid format 'ANSI' (text, ansi, html, json or csv)"},
    {"a missing folder", {"-C"}, Refuse, {}, {}, {}, "option requires an argument -- 'C'"},
    {"a missing format",
     {"--format"},
     Refuse,
     {},
     {},
     {},
     "option '--format' requires an argument"},
    {"an empty output file name",
     {"--output="},
     Refuse,
     {},
     {},
     {},
     "option '--output' needs a file name"},
    {"an operand", {"-C", "x", "league"}, Refuse, {}, {}, {}, "unexpected argument 'league'"},
    {"a short option that does not exist", {"-v"}, Refuse, {}, {}, {}, "invalid option -- 'v'"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineParse, testing::ValuesIn(lineCases));

TEST(CommandLine, HelpListsEveryOption) {
    const std::string help = helpText();
    for (const char* option : {"-C, --league=DIR", "--format=FORMAT", "--output=FILE", "-h, --help",
                               "-V, --version", "text", "ansi", "html"}) {
        // Looks for each entry anywhere in the text, so its spelling and spacing are fixed but its
        // place isn't.
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace vqr
