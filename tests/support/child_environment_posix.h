#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vqr::test {

using EnvironmentEntries = std::vector<std::pair<std::string, std::string>>;

// The environment for a program the tests start, as "NAME=value" strings: the test's own, with
// LC_ALL=C.UTF-8 (the program writes UTF-8, as on most terminals, whatever the test's locale),
// then `wanted` added or replacing (later entries win).
std::vector<std::string> childEnvironment(const EnvironmentEntries& wanted = {});

// Pointers to `strings` for execve, ending with a null pointer.
std::vector<char*> environmentPointers(std::vector<std::string>& strings);

}  // namespace vqr::test
