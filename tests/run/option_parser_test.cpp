/*
 * Holds parseOptions to the rules of getopt_long with a table of argument lists, run through one
 * parameterized test. Each case states the whole result, so options, operands and error text are
 * compared even where one of them should be empty. Options read before an error stay in the
 * result, as the case with "-a" ahead of an unknown long option shows. A separate test with its
 * own one-entry table covers an option that has only a letter.
 */
#include "run/option_parser.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace vqr {
namespace {

enum { All, Bright, Color, Colour, Depth, Quiet };

// Options chosen to show each rule: "color" and "colour" share a start, "-q" has no long name,
// "depth" no letter.
constexpr std::array<KnownOption, 5> known = {{
    {"all", 'a', false, All},
    {"bright", 'b', false, Bright},
    {"color", 'c', true, Color},
    {"colour", 0, true, Colour},
    {"depth", 0, true, Depth},
}};
constexpr std::array<KnownOption, 1> quietOption = {{{"", 'q', false, Quiet}}};

struct ParseCase {
    const char* what;
    std::vector<std::string> arguments;
    std::vector<ParsedOption> options;
    std::vector<std::string> operands = {};
    std::string error = {};
};
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// ParseCase; a failing case is then reported by its description.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.what;
}

class OptionParse : public testing::TestWithParam<ParseCase> {};

TEST_P(OptionParse, FollowsGetoptLongsRules) {
    const ParseCase& c = GetParam();
    const ParsedArguments parsed = parseOptions(c.arguments, known);
    EXPECT_EQ(parsed.options, c.options);
    EXPECT_EQ(parsed.operands, c.operands);
    EXPECT_EQ(parsed.error, c.error);
}

// In "-abcblue", a and b take no argument, so parsing goes on to c, which takes the remaining
// "blue". "--al" can only be "all", but "--col" starts both "color" and "colour", and the error
// lists both in table order.
const ParseCase parseCases[] = {
    {"long options, with the argument after = or in the next argument",
     {"--all", "--color=red", "--depth", "3"},
     {{All, ""}, {Color, "red"}, {Depth, "3"}}},
    {"an argument may be empty, or start with a dash",
     {"--color=", "--depth", "-a"},
     {{Color, ""}, {Depth, "-a"}}},
    {"an unambiguous abbreviation",
     {"--al", "--dep=2", "--b"},
     {{All, ""}, {Depth, "2"}, {Bright, ""}}},
    {"an exact name wins over the longer one it starts", {"--color", "x"}, {{Color, "x"}}},
    {"an ambiguous abbreviation",
     {"--col=x"},
     {},
     {},
     "option '--col=x' is ambiguous; possibilities: '--color' '--colour'"},
    {"an unknown long option",
     {"-a", "--none=1"},
     {{All, ""}},
     {},
     "unrecognized option '--none=1'"},
    {"an argument given to an option that takes none",
     {"--all=yes"},
     {},
     {},
     "option '--all' doesn't allow an argument"},
    {"a long option's missing argument",
     {"--depth"},
     {},
     {},
     "option '--depth' requires an argument"},
    {"short options clustered, the last taking the rest as its argument",
     {"-abcblue", "-c", "green"},
     {{All, ""}, {Bright, ""}, {Color, "blue"}, {Color, "green"}}},
    {"an unknown short option in a cluster", {"-ax"}, {{All, ""}}, {}, "invalid option -- 'x'"},
    {"a short option's missing argument",
     {"-ac"},
     {{All, ""}},
     {},
     "option requires an argument -- 'c'"},
    {"operands anywhere, as GNU permutes them; \"-\" is one",
     {"one", "-a", "-", "two", "--bright"},
     {{All, ""}, {Bright, ""}},
     {"one", "-", "two"}},
    {"\"--\" ends the options", {"-a", "--", "--bright", "-b"}, {{All, ""}}, {"--bright", "-b"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, OptionParse, testing::ValuesIn(parseCases));

TEST(OptionParse, KnowsAShortOptionWithoutALongName) {
    // "-qq" is one argument that yields Quiet twice. "--q" must not reach the option through its
    // letter or its empty long name, and the two options before it are still returned.
    const std::vector<std::string> arguments = {"-qq", "--q"};
    const ParsedArguments parsed = parseOptions(arguments, quietOption);
    EXPECT_EQ(parsed.options, (std::vector<ParsedOption>{{Quiet, ""}, {Quiet, ""}}));
    EXPECT_EQ(parsed.error, "unrecognized option '--q'");
}

}  // namespace
}  // namespace vqr
