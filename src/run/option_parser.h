#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vqr {

// One option a program takes: its long name ("league", empty for none), its short letter ('C',
// 0 for none), whether it takes an argument, and the number its callers know it by.
struct KnownOption {
    std::string_view longName;
    char shortName = 0;
    bool takesArgument = false;
    int id = 0;
};

struct ParsedOption {
    int id = 0;
    std::string argument;
    bool operator==(const ParsedOption&) const = default;
};

struct ParsedArguments {
    std::vector<ParsedOption> options;  // in the order given
    std::vector<std::string> operands;  // the arguments that are no options, in order
    // The first mistake, worded as getopt_long words it ("unrecognized option '--x'"); empty
    // when there is none. Parsing stops there.
    std::string error;
};

// Parses `arguments` (without the program name) by getopt_long's rules: "--name" or an
// unambiguous abbreviation of it, its argument after "=" or in the next argument; short options
// clustered ("-ab"), an argument directly after the letter or in the next argument; operands
// anywhere, as GNU permutes them; "--" ends the options and "-" alone is an operand.
ParsedArguments parseOptions(std::span<const std::string> arguments,
                             std::span<const KnownOption> known);

}  // namespace vqr
