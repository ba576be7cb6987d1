/*
 * Merges the test's own variables with the wanted ones into owned strings, over which a
 * null-terminated pointer array can then be laid for the child. The pointers lead into those
 * strings, so the vector must outlive them and stay unchanged meanwhile.
 */
#include "support/child_environment_posix.h"

#include <string_view>

extern char** environ;

namespace vqr::test {

std::vector<std::string> childEnvironment(const EnvironmentEntries& wanted) {
    EnvironmentEntries entries = {{"LC_ALL", "C.UTF-8"}};
    entries.insert(entries.end(), wanted.begin(), wanted.end());
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const auto& [key, value] : entries) {
            replaced = replaced || key == name;
        }
        if (!replaced) {
            result.emplace_back(text);
        }
    }
    // An entry is written only when no later one has its name, so a wanted LC_ALL displaces the
    // default at index 0.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        bool overridden = false;
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            overridden = overridden || entries[j].first == entries[i].first;
        }
        if (!overridden) {
            result.push_back(entries[i].first + "=" + entries[i].second);
        }
    }
    return result;
}

std::vector<char*> environmentPointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace vqr::test
