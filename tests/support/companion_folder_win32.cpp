#include <windows.h>

#include <filesystem>

#include "recovery/process_runner_win32.h"
#include "support/companion_folder.h"
#include "support/sibling_program_win32.h"

namespace vqr::test {

CompanionFolder::CompanionFolder() {
    inFolder_.emplace(folder_.path());
    ::SetEnvironmentVariableW(L"VQR_NOTE", L"inherited");
}

// The members end after this body in reverse order, inFolder_ before folder_: Windows does not
// remove a folder that is still a process's current one.
CompanionFolder::~CompanionFolder() {
    ::SetEnvironmentVariableW(L"VQR_NOTE", nullptr);
}

// The stand-in, built beside the test programs (vantally_stand_in_win32.cpp).
std::filesystem::path CompanionFolder::installCompanion() const {
    const std::filesystem::path companion = folder_.path() / "VANTALLY.EXE";
    // Throws if the companion is already there, so install it once per folder.
    std::filesystem::copy_file(besideThisProgram(L"vantally_stand_in.exe"), companion);
    return companion;
}

std::filesystem::path CompanionFolder::notAProgram() const {
    // The name says program, but the content has no executable header, so Windows cannot start it.
    return folder_.write("NOTEXE.EXE", "plain text");
}

std::string CompanionFolder::recorded() const {
    return std::filesystem::exists(folder_.path() / "ARGS.TXT") ? folder_.read("ARGS.TXT") : "";
}

std::unique_ptr<ProcessRunner> processRunnerWith(
    const std::optional<std::filesystem::path>& comspec) {
    return std::make_unique<Win32ProcessRunner>(comspec ? comspec->c_str() : nullptr);
}

}  // namespace vqr::test
