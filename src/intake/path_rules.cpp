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

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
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

// The components of `rest` in order, checked against the name limit; ".." may not climb above
// the root, which lies `depth` directories up (after `fixed` components that ".." cannot leave).
std::vector<std::string> splitComponents(std::string_view rest, std::size_t depth,
                                         std::size_t fixed, PathLimits limits) {
    std::vector<std::string> components;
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
            fail(err::BadFileName, "open");
        }
        if (components.size() < fixed) {
            if (component == "." || component == "..") {
                fail(err::BadFileName, "open");
            }
        } else if (component == "..") {
            if (depth == 0) {
                fail(err::BadFileName, "open");
            }
            --depth;
        } else if (component != ".") {
            ++depth;
        }
        components.emplace_back(component);
    }
    if (components.size() < fixed) {
        fail(err::BadFileName, "open");
    }
    return components;
}

}  // namespace

PathParts splitReadPath(std::string_view path, PathLimits limits, DriveLetters drives,
                        const CurrentDepth& currentDepth) {
    if (path.empty()) {
        fail(err::BadFileNameOrNumber, "open");
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (isForbidden(path[i]) || (path[i] == ':' && !(i == 1 && hasDrive(path)))) {
            fail(err::BadFileName, "open");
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
    const std::size_t depth = parts.absolute ? 0 : currentDepth(parts.drive);
    parts.components = splitComponents(rest, depth, parts.network ? 2 : 0, limits);
    if (path.size() >= limits.path) {
        fail(err::BadFileName, "open");
    }
    if (parts.drive != '\0' && drives == DriveLetters::None) {
        fail(err::DeviceUnavailable, "open");
    }
    return parts;
}

}  // namespace vqr
