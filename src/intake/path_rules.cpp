#include "intake/path_rules.h"

#include <string>

#include "common/failure.h"

namespace vqr {

namespace {

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool hasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && isLetter(path[0]);
}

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
    fail(err::BadFileName, "open", {std::string(path), {}, std::move(predicate)});
}

}  // namespace

PathParts splitReadPath(std::string_view path, std::size_t currentDepth, PathLimits limits) {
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
    const std::string_view rest = hasDrive(path) ? path.substr(2) : path;

    PathParts parts;
    parts.absolute = !rest.empty() && isSeparator(rest.front());
    std::size_t depth = parts.absolute ? 0 : currentDepth;
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = start;
        while (end < rest.size() && !isSeparator(rest[end])) {
            ++end;
        }
        const std::string_view component = rest.substr(start, end - start);
        if (component.size() > limits.name) {
            failBadName(path, ": a name in it is longer than the " + std::to_string(limits.name) +
                                  " bytes a name may have here");
        }
        if (component == "..") {
            if (depth == 0) {
                failBadName(path, ": its \"..\" climbs above the root folder");
            }
            --depth;
        } else if (!component.empty() && component != ".") {
            ++depth;
        }
        if (!component.empty()) {
            parts.components.emplace_back(component);
        }
        start = end + 1;
    }
    if (rest.size() >= limits.path) {
        failBadName(path, ": it is longer than the " + std::to_string(limits.path - 1) +
                              " bytes a path may have here");
    }
    if (hasDrive(path)) {
        fail(err::DeviceUnavailable, "open",
             {std::string(path), {}, ": drive letters name no folder here"});
    }
    return parts;
}

}  // namespace vqr
