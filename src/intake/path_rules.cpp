#include "intake/path_rules.h"

#include <string>

#include "common/failure.h"
#include "common/quoted_text.h"

namespace vqr {

namespace {

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool hasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && isLetter(path[0]);
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The colon is not listed because splitReadPath judges it by position. Separators pass, as they
// are split on later.
bool isForbidden(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte >= 127) {
        return true;
    }
    return std::string_view("\"+,;<=>[]|*?").find(c) != std::string_view::npos;
}

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// What a cause calls a character a path may not hold.
std::string characterName(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) {
        return "a control character";
    }
    if (byte > 127) {
        return "a character beyond ASCII";
    }
    return std::string("the character ") + c;
}

[[noreturn]] void failBadName(std::string_view path, std::string predicate) {
    // The path may be a line of any length; the cause keeps no more of it than a line shows.
    fail(err::BadFileName, "open",
         {shortenedQuote(path, keptQuoteLength), {}, std::move(predicate)});
}

// The components of `rest` (of `path`) in order, checked against the name limit; ".." may not climb
// above the root (after `fixed` components that ".." cannot leave). A relative path starts
// `startDepth()` directories below the root, which is asked only when a ".." climbs above the
// place the path starts from.
template <typename StartDepth>
std::vector<std::string> splitComponents(std::string_view path, std::string_view rest,
                                         bool relative, const StartDepth& startDepth,
                                         std::size_t fixed, PathLimits limits) {
    std::vector<std::string> components;
    // Directories below the root, or below the place the path starts from while `depthKnown` is
    // false.
    std::size_t depth = 0;
    bool depthKnown = !relative;
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = start;
        while (end < rest.size() && !isSeparator(rest[end])) {
            ++end;
        }
        const std::string_view component = rest.substr(start, end - start);
        start = end + 1;
        if (component.empty()) {
            continue;
        }
        if (component.size() > limits.name) {
            // Said briefly, so that the line still fits when a long path is shortened.
            failBadName(path, ": a name in it has over " + std::to_string(limits.name) + " bytes");
        }
        if (components.size() < fixed) {
            if (component == "." || component == "..") {
                failBadName(path, ": a network share is named by its server and share");
            }
        } else if (component == "..") {
            if (depth == 0 && !depthKnown) {
                depth = startDepth();
                depthKnown = true;
            }
            if (depth == 0) {
                failBadName(path, ": its \"..\" climbs above the root folder");
            }
            --depth;
        } else if (component != ".") {
            ++depth;
        }
        components.emplace_back(component);
    }
    if (components.size() < fixed) {
        failBadName(path, ": a network share is named by its server and share");
    }
    return components;
}

}  // namespace

PathParts splitReadPath(std::string_view path, PathLimits limits, DriveLetters drives,
                        const CurrentDepth& currentDepth) {
    if (path.empty()) {
        fail(err::BadFileNameOrNumber, "open", {"an empty path", {}, " names no file"});
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (isForbidden(path[i])) {
            failBadName(path, ": a file name may not hold " + characterName(path[i]));
        }
        if (path[i] == ':' && !(i == 1 && hasDrive(path))) {
            failBadName(path, ": a colon may only follow a drive letter");
        }
    }
    PathParts parts;
    if (hasDrive(path)) {
        parts.drive = upper(path[0]);
    }
    const std::string_view rest = hasDrive(path) ? path.substr(2) : path;
    parts.absolute = !rest.empty() && isSeparator(rest.front());
    parts.network = drives == DriveLetters::Honoured && parts.drive == '\0' && rest.size() >= 2 &&
                    isSeparator(rest[0]) && isSeparator(rest[1]);
    // Before the path is taken apart, so that a long one is never held as many names.
    if (path.size() >= limits.path) {
        failBadName(path, ": a path of over " + std::to_string(limits.path - 1) + " bytes");
    }
    parts.components = splitComponents(
        path, rest, !parts.absolute, [&] { return currentDepth(parts.drive); },
        parts.network ? 2 : 0, limits);
    if (parts.drive != '\0' && drives == DriveLetters::None) {
        fail(err::DeviceUnavailable, "open",
             {shortenedQuote(path, keptQuoteLength),
              {},
              ": drive letters name no folder here; write the path relative to the league folder"});
    }
    return parts;
}

}  // namespace vqr
