/*
 * Finds a helper program by taking the running executable's full path and replacing its file name
 * with `name`.
 */
#include "support/sibling_program_win32.h"

#include <windows.h>

#include <string>

namespace vqr::test {

std::filesystem::path besideThisProgram(std::wstring_view name) {
    std::wstring self(MAX_PATH, L'\0');
    self.resize(::GetModuleFileNameW(nullptr, self.data(), MAX_PATH));
    return std::filesystem::path(self).parent_path() / name;
}

}  // namespace vqr::test
