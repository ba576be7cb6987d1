// The whole program on a league folder made from the input. The input is split at every "@@@@"
// into the configuration and the four standings files, which are written into a fresh folder as
// VANTALLY.DAT, NETWORTH.LST, REGIONS.LST, SCORE.LST and PERREALM.LST (a part the input lacks is
// a file the folder lacks; a fifth separator and what follows stay in the last file). The run
// gets a plain console writing to /dev/null with no keys, so every question is answered N, and a
// process runner that starts nothing. Every run must end with status 0, leave the league's files
// as they were written and add nothing to the folder but the work files.
//
// The configuration is the input's own, except that no path in it may leave the folder: every
// "/" and "\" becomes "_", and so does the second dot of "..", NUL bytes between them included
// (the reader drops those).

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "intake/file_layer_posix.h"
#include "intake/work_files.h"
#include "plain/plain_keys.h"
#include "plain/plain_sink.h"
#include "recovery/process_runner.h"
#include "run/run_driver.h"
#include "support/fake_process_runner.h"
#include "support/league_files.h"
#include "support/scripted_backend.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view partSeparator = "@@@@";
// The configuration, then the standings files in the order of its parts.
const std::array<std::string, 5> leagueFileNames = {
    "VANTALLY.DAT", vqr::test::leagueFileNames[0], vqr::test::leagueFileNames[1],
    vqr::test::leagueFileNames[2], vqr::test::leagueFileNames[3]};

[[noreturn]] void finding(const std::string& what) {
    std::fprintf(stderr, "fuzz_whole_run: %s\n", what.c_str());
    std::abort();
}

void require(bool holds, const std::string& what) {
    if (!holds) {
        finding(what);
    }
}

// The league folder, made at start-up and removed when the fuzz run ends.
const vqr::test::TempDir& leagueFolder() {
    static const vqr::test::TempDir folder;
    return folder;
}

// Removes whatever the last run left.
void empty(const vqr::test::TempDir& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
        fs::remove_all(entry.path());
    }
}

int devNull() {
    static const int fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    require(fd >= 0, "cannot open /dev/null");
    return fd;
}

std::vector<std::string> splitParts(std::string_view input) {
    std::vector<std::string> parts;
    while (parts.size() + 1 < leagueFileNames.size()) {
        const std::size_t at = input.find(partSeparator);
        if (at == std::string_view::npos) {
            break;
        }
        parts.emplace_back(input.substr(0, at));
        input.remove_prefix(at + partSeparator.size());
    }
    parts.emplace_back(input);
    return parts;
}

// Keeps every path of the configuration inside the folder.
void confineToFolder(std::string& config) {
    char previous = '\0';  // the last byte that is not NUL
    for (char& byte : config) {
        if (byte == '/' || byte == '\\' || (byte == '.' && previous == '.')) {
            byte = '_';
        }
        if (byte != '\0') {
            previous = byte;
        }
    }
}

void writeFile(const char* name, std::string_view bytes) {
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    require(fd >= 0, std::string("cannot create ") + name);
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        require(put > 0, std::string("cannot write ") + name);
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    ::close(fd);
}

bool isWorkFile(const std::string& name) {
    return std::find(vqr::workFileNameList.begin(), vqr::workFileNameList.end(), name) !=
           vqr::workFileNameList.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vqr::test::TempDir& folder = leagueFolder();
    empty(folder);
    // Given back afterwards, so that libFuzzer's own relative paths (the corpus) keep their
    // meaning.
    const vqr::test::CurrentDirectory inside(folder.path());
    std::vector<std::string> parts =
        splitParts(std::string_view(reinterpret_cast<const char*>(data), size));
    confineToFolder(parts[0]);
    std::map<std::string, std::string> league;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        writeFile(leagueFileNames[i].c_str(), parts[i]);
        league[leagueFileNames[i]] = parts[i];
    }

    vqr::PlainKeys keys(devNull(), false);
    vqr::PlainSink sink(devNull());
    vqr::test::FixedClock clock;
    vqr::Console console(sink, keys, clock, nullptr);
    vqr::PosixFileLayer files;
    vqr::test::FakeProcessRunner processes;
    vqr::RunServices services{console, files, processes, false};
    const vqr::RunEnding ending = vqr::startRun(services);
    console.finish();
    require(processes.commandLines.empty(),
            "a companion was started although every question was answered N");
    // A report ends with 0 and no cause; a failure with 1 and a cause for each failure met.
    require(ending.status == vqr::exitAfterReport || ending.status == vqr::exitAfterFailure,
            "the run ended with status " + std::to_string(ending.status));
    require((ending.status == vqr::exitAfterFailure) == !ending.causes.empty(),
            "the run ended with status " + std::to_string(ending.status) + " and " +
                std::to_string(ending.causes.size()) + " causes");
    for (const std::string& cause : ending.causes) {
        require(!cause.empty(), "a failure without a cause");
    }

    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        const auto written = league.find(name);
        if (written == league.end()) {
            require(isWorkFile(name) && fs::is_regular_file(fs::symlink_status(entry.path())),
                    "the run left " + name + ", which is no work file");
            continue;
        }
        require(folder.read(name) == written->second, "the run changed " + name);
        league.erase(written);
    }
    require(league.empty(), "the run removed " + (league.empty() ? "" : league.begin()->first));
    return 0;
}
