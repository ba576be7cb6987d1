#include "intake/path_rules.h"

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

}  // namespace

PathParts splitReadPath(std::string_view path, std::size_t currentDepth, PathLimits limits) {
    if (path.empty()) {
        fail(err::BadFileNameOrNumber, "open");
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (isForbidden(path[i]) || (path[i] == ':' && !(i == 1 && hasDrive(path)))) {
            fail(err::BadFileName, "open");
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
            fail(err::BadFileName, "open");
        }
        if (component == "..") {
            if (depth == 0) {
                fail(err::BadFileName, "open");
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
        fail(err::BadFileName, "open");
    }
    if (hasDrive(path)) {
        fail(err::DeviceUnavailable, "open");
    }
    return parts;
}

}  // namespace vqr
