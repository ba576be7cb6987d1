#include <stdlib.h>

#include <filesystem>

#include "recovery/process_runner_posix.h"
#include "support/companion_folder.h"

namespace vqr::test {

CompanionFolder::CompanionFolder() {
    if (const char* path = std::getenv("PATH")) {
        // Left empty when PATH was not set, so that the destructor unsets it instead of leaving an
        // empty one.
        savedPath_ = path;
    }
    ::setenv("PATH", (folder_.path().string() + ":/usr/bin:/bin").c_str(), 1);
    ::setenv("VQR_NOTE", "inherited", 1);
}

CompanionFolder::~CompanionFolder() {
    if (savedPath_) {
        ::setenv("PATH", savedPath_->c_str(), 1);
    } else {
        ::unsetenv("PATH");
    }
    ::unsetenv("VQR_NOTE");
}

std::filesystem::path CompanionFolder::installCompanion() const {
    const std::string record = (folder_.path() / "ARGS.TXT").string();
    // The redirection belongs to printf, so ARGS.TXT does not exist until the sleep is over.
    const auto script = folder_.write(
        "VANTALLY.EXE",
        "#!/bin/sh\nsleep 0.2\nprintf '%s\\n%s\\n' \"$*\" \"$VQR_NOTE\" > '" + record + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

std::filesystem::path CompanionFolder::notAProgram() const {
    const auto file = folder_.write("COMMAND.COM", "#!/bin/sh\n");
    // With no execute bit set, the system refuses to run the file, even for root.
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return file;
}

std::string CompanionFolder::recorded() const {
    return std::filesystem::exists(folder_.path() / "ARGS.TXT") ? folder_.read("ARGS.TXT") : "";
}

std::unique_ptr<ProcessRunner> processRunnerWith(
    const std::optional<std::filesystem::path>& comspec) {
    // Named so that the pointer stays valid while the runner is constructed.
    const std::string value = comspec ? comspec->string() : std::string();
    return std::make_unique<PosixProcessRunner>(comspec ? value.c_str() : nullptr);
}

}  // namespace vqr::test
