/*
 * Turns the arguments into a CommandLine in two stages: parseOptions splits them by the table of
 * known options, then a loop applies the options in the order given. Help, version or a bad value
 * ends the loop at once; the parser's own error and stray operands are looked at only after it.
 * That order decides which of several requests or mistakes wins.
 */
#include "run/command_line.h"

#include <array>

#include "run/option_parser.h"

namespace vqr {

namespace {

// Unscoped, so that the values convert to the plain int id of KnownOption and serve as case labels
// for it.
enum OptionId { League, Format, Output, Help, Version };

// An option added here also needs its id above, a case in parseCommandLine and its lines in
// helpText and usageText.
constexpr std::array<KnownOption, 5> knownOptions = {{
    {"league", 'C', true, League},
    {"format", 0, true, Format},
    {"output", 0, true, Output},
    {"help", 'h', false, Help},
    {"version", 'V', false, Version},
}};

// Matches whole names in lower case only: unlike an option's name, a format cannot be shortened,
// so "js" gives nothing.
std::optional<ReportFormat> formatNamed(const std::string& name) {
    if (name == "text") {
        return ReportFormat::Text;
    }
    if (name == "ansi") {
        return ReportFormat::Ansi;
    }
    if (name == "html") {
        return ReportFormat::Html;
    }
    if (name == "json") {
        return ReportFormat::Json;
    }
    if (name == "csv") {
        return ReportFormat::Csv;
    }
    return std::nullopt;
}

// Starts from a fresh CommandLine, so folders, format and output path gathered before the mistake
// are dropped.
CommandLine refused(std::string error) {
    CommandLine line;
    line.action = CommandAction::Refuse;
    line.error = std::move(error);
    return line;
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string> arguments) {
    const ParsedArguments parsed = parseOptions(arguments, knownOptions);
    CommandLine line;
    for (const ParsedOption& option : parsed.options) {
        switch (option.id) {
            case League:
                // Folders add up, whereas a repeated --format or --output replaces the earlier
                // one.
                line.leagueFolders.push_back(option.argument);
                break;
            case Format:
                line.format = formatNamed(option.argument);
                if (!line.format) {
                    return refused("invalid format '" + option.argument +
                                   "' (text, ansi, html, json or csv)");
                }
                break;
            case Output:
                // "--output=" arrives here with an empty argument; refusing it means that a path,
                // once set, is never empty.
                if (option.argument.empty()) {
                    return refused("option '--output' needs a file name");
                }
                line.outputPath = option.argument;
                break;
            case Help:
                line.action = CommandAction::ShowHelp;
                return line;
            case Version:
                line.action = CommandAction::ShowVersion;
                return line;
        }
    }
    // Parsing stopped at this mistake, but the options before it were still applied: "--help
    // --bogus" has already returned with the help, while "--bogus --help" is refused here.
    if (!parsed.error.empty()) {
        return refused(parsed.error);
    }
    // Checked last, so a faulty option is reported before a stray operand, and "extra --help"
    // still shows the help.
    if (!parsed.operands.empty()) {
        return refused("unexpected argument '" + parsed.operands.front() + "'");
    }
    // A file is no terminal: without a format it gets today's plain text.
    if (line.outputPath && !line.format) {
        line.format = ReportFormat::Text;
    }
    return line;
}

// The formats listed here, in usageText and in the refusal of an invalid format have to agree with
// formatNamed.
const char* helpText() {
    return "Usage: vqrinfo [OPTION]...\n"
           "Shows the statistics report of the league whose VANTALLY.DAT is in the current\n"
           "directory (or in DIR) on a terminal of at least 80 x 50; where standard output\n"
           "is no terminal, it writes the report as plain text, screen by screen.\n"
           "\n"
           "  -C, --league=DIR     run in the league folder DIR, as if started there\n"
           "      --format=FORMAT  write the report to standard output, even to a terminal,\n"
           "                       as text (plain text), ansi (a code page 437 ANSI\n"
           "                       bulletin with a SAUCE record), html (a web page), or\n"
           "                       its figures alone as json (a JSON document) or csv\n"
           "                       (a table for spreadsheets, in UTF-8)\n"
           "      --output=FILE    write it to FILE (as text unless --format is given);\n"
           "                       FILE is replaced only once a whole report was written\n"
           "  -h, --help           show this text and end\n"
           "  -V, --version        show the version and end\n"
           "\n"
           "With --format or --output, or without a terminal, keys are read from standard\n"
           "input; once it ends, or when it is a terminal, waits end at once and every\n"
           "question is answered \"no\".\n";
}

const char* usageText() {
    return "Usage: vqrinfo [-C DIR] [--format=text|ansi|html|json|csv] [--output=FILE]\n"
           "Try 'vqrinfo --help' for more information.\n";
}

}  // namespace vqr
