/*
 * Splits arguments into options and operands by a table of known options, much as getopt_long
 * does, without knowing what the options mean. One index, `next`, walks the arguments and is
 * shared with takeNext, which moves it past an argument used up by an option. The first mistake
 * ends the parsing: the result then holds the error along with the options read before it.
 */
#include "run/option_parser.h"

namespace vqr {

namespace {

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The option named by `name`: an exact long name, else the one long name it abbreviates. Sets
// `error` when there is none or several.
const KnownOption* findLong(std::string_view name, std::string_view written,
                            std::span<const KnownOption> known, std::string& error) {
    std::vector<const KnownOption*> candidates;
    for (const KnownOption& option : known) {
        if (option.longName.empty() || !option.longName.starts_with(name)) {
            continue;
        }
        // An exact name wins at once, even if it is also the beginning of a longer one.
        if (option.longName.size() == name.size()) {
            return &option;
        }
        candidates.push_back(&option);
    }
    if (candidates.size() == 1) {
        return candidates.front();
    }
    if (candidates.empty()) {
        error = "unrecognized option " + quoted(written);
    } else {
        // An empty name, as in "--=x", is a prefix of every long name and so ends here when the
        // table has several.
        error = "option " + quoted(written) + " is ambiguous; possibilities:";
        for (const KnownOption* option : candidates) {
            error += " " + quoted("--" + std::string(option->longName));
        }
    }
    return nullptr;
}

const KnownOption* findShort(char letter, std::span<const KnownOption> known) {
    for (const KnownOption& option : known) {
        if (option.shortName != 0 && option.shortName == letter) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

ParsedArguments parseOptions(std::span<const std::string> arguments,
                             std::span<const KnownOption> known) {
    ParsedArguments parsed;
    std::size_t next = 0;
    // The argument after the current one, as an option's argument; false when there is none.
    const auto takeNext = [&](std::string& into) {
        if (next >= arguments.size()) {
            return false;
        }
        // Moving `next` on keeps the loop from reading this argument again. It is taken whatever
        // it looks like: after "--output", a following "--help" becomes the file name.
        into = arguments[next++];
        return true;
    };
    while (next < arguments.size()) {
        const std::string_view argument = arguments[next++];
        // `next` already points past the "--", so the marker itself is dropped and the rest become
        // operands, even those that start with a dash.
        if (argument == "--") {
            parsed.operands.insert(parsed.operands.end(),
                                   arguments.begin() + static_cast<std::ptrdiff_t>(next),
                                   arguments.end());
            break;
        }
        // A lone "-" and an empty argument count as operands. Options may still follow an operand.
        if (argument.size() < 2 || argument[0] != '-') {
            parsed.operands.emplace_back(argument);
            continue;
        }
        if (argument.starts_with("--")) {
            const std::string_view body = argument.substr(2);
            const std::size_t equals = body.find('=');
            // Without "=", `equals` is npos and the whole body is the name. Only the first "="
            // splits, so "--output=a=b" has the argument "a=b".
            const std::string_view name = body.substr(0, equals);
            const KnownOption* match = findLong(name, argument, known, parsed.error);
            if (match == nullptr) {
                return parsed;
            }
            // Messages give the full name even when an abbreviation was typed: "--form" is
            // reported as '--format'.
            const std::string shown = quoted("--" + std::string(match->longName));
            ParsedOption option{match->id, {}};
            // An "=" with nothing after it still supplies an argument, the empty one, and the next
            // argument is left alone.
            if (equals != std::string_view::npos) {
                if (!match->takesArgument) {
                    parsed.error = "option " + shown + " doesn't allow an argument";
                    return parsed;
                }
                option.argument = body.substr(equals + 1);
            } else if (match->takesArgument && !takeNext(option.argument)) {
                parsed.error = "option " + shown + " requires an argument";
                return parsed;
            }
            parsed.options.push_back(std::move(option));
            continue;
        }
        // Letters are read one by one until one takes an argument. "=" has no special meaning
        // here: "-Cdir" gives "dir", but "-C=dir" gives "=dir".
        for (std::size_t at = 1; at < argument.size(); ++at) {
            const char letter = argument[at];
            const KnownOption* match = findShort(letter, known);
            if (match == nullptr) {
                parsed.error = "invalid option -- " + quoted(std::string(1, letter));
                return parsed;
            }
            ParsedOption option{match->id, {}};
            if (match->takesArgument) {
                // The rest of the cluster is the argument; without a rest, the next argument.
                if (at + 1 < argument.size()) {
                    option.argument = argument.substr(at + 1);
                } else if (!takeNext(option.argument)) {
                    parsed.error =
                        "option requires an argument -- " + quoted(std::string(1, letter));
                    return parsed;
                }
                parsed.options.push_back(std::move(option));
                // The remaining letters were the argument, so they must not be read as options.
                break;
            }
            parsed.options.push_back(std::move(option));
        }
    }
    return parsed;
}

}  // namespace vqr
