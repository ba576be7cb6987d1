/*
 * Splits the process's wide command line and converts each argument after the program's name to
 * UTF-8.
 */
#include "run/program_arguments.h"

#include <windows.h>

#include <shellapi.h>

#include "common/wide_text_win32.h"

namespace vqr {

std::vector<std::string> programArguments(int, char**) {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // When the split fails, the program goes on as if it had no arguments.
    if (wide == nullptr) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.push_back(utf8FromWide(wide[i]));
    }
    ::LocalFree(wide);
    return arguments;
}

}  // namespace vqr
