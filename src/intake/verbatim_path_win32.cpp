#include "intake/verbatim_path_win32.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "common/failure.h"
#include "common/wide_text_win32.h"

namespace vqr {

namespace {

// A full path taken apart: its root ("C:" or "\\server\share") and the names below it.
struct FullPath {
    std::wstring root;
    bool network = false;
    std::vector<std::wstring> names;
};

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

std::vector<std::wstring> splitNames(std::wstring_view text) {
    std::vector<std::wstring> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && !isSeparator(text[end])) {
            ++end;
        }
        if (end > start) {
            names.emplace_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return names;
}

// `path` as the system gives a full path: "C:\...", "\\server\share\..." or either behind "\\?\".
FullPath takenApart(std::wstring_view path) {
    constexpr std::wstring_view verbatim = L"\\\\?\\";
    constexpr std::wstring_view verbatimShare = L"\\\\?\\UNC\\";
    FullPath full;
    if (path.starts_with(verbatimShare)) {
        path.remove_prefix(verbatimShare.size());
        full.network = true;
    } else if (path.starts_with(verbatim)) {
        path.remove_prefix(verbatim.size());
    } else if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        path.remove_prefix(2);
        full.network = true;
    }
    std::vector<std::wstring> names = splitNames(path);
    const std::size_t rootNames = std::min<std::size_t>(full.network ? 2 : 1, names.size());
    for (std::size_t i = 0; i < rootNames; ++i) {
        full.root += (i == 0 ? L"" : L"\\") + names[i];
    }
    full.names.assign(names.begin() + static_cast<std::ptrdiff_t>(rootNames), names.end());
    return full;
}

// The full path of `path` as the system resolves it against the current folders.
std::wstring systemFullPath(const std::wstring& path) {
    const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (size == 0 || length == 0 || length >= size) {
        // Only a full path longer than the system takes fails here.
        fail(err::BadFileName, "open");
    }
    full.resize(length);
    return full;
}

// The current folder of a drive; '\0' for the current drive.
FullPath currentFolderOf(char drive) {
    return takenApart(
        systemFullPath(drive == '\0' ? L"." : std::wstring{static_cast<wchar_t>(drive), L':'}));
}

// The root of the current drive.
FullPath currentRoot() {
    FullPath root = takenApart(systemFullPath(L"\\"));
    root.names.clear();
    return root;
}

}  // namespace

std::size_t currentFolderDepth(char drive) {
    return currentFolderOf(drive).names.size();
}

std::wstring verbatimPath(const PathParts& parts) {
    FullPath full;
    std::size_t first = 0;
    if (parts.network) {
        full.network = true;
        full.root = wideFromOem(parts.components[0]) + L"\\" + wideFromOem(parts.components[1]);
        first = 2;
    } else if (parts.absolute && parts.drive != '\0') {
        full.root = {static_cast<wchar_t>(parts.drive), L':'};
    } else {
        full = parts.absolute ? currentRoot() : currentFolderOf(parts.drive);
    }
    for (std::size_t i = first; i < parts.components.size(); ++i) {
        const std::string& name = parts.components[i];
        if (name == "..") {
            // The path rules have kept ".." from climbing above the root.
            if (!full.names.empty()) {
                full.names.pop_back();
            }
        } else if (name != ".") {
            full.names.push_back(wideFromOem(name));
        }
    }
    std::wstring path = full.network ? L"\\\\?\\UNC\\" : L"\\\\?\\";
    path += full.root;
    for (const std::wstring& name : full.names) {
        path += L"\\" + name;
    }
    return full.names.empty() ? path + L"\\" : path;
}

}  // namespace vqr
