#include "intake/file_layer_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "common/failure.h"
#include "support/failure_number.h"
#include "support/file_layer_folder.h"
#include "support/opening_rows.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;

using test::contentsOf;
using test::failureNumberOf;
using test::OpenCase;

// A drive letter that names no drive of this system.
char missingDrive() {
    // Bit 0 stands for A, bit 1 for B and so on.
    const DWORD drives = ::GetLogicalDrives();
    // The search runs down from Z and stops after D, so A, B and C are not offered as missing.
    for (char drive = 'Z'; drive > 'C'; --drive) {
        if ((drives >> (drive - 'A') & 1) == 0) {
            return drive;
        }
    }
    // ADD_FAILURE records the failure without leaving the function, so a letter still has to be
    // returned.
    ADD_FAILURE() << "every drive letter is taken";
    return 'A';
}

// The host's name of a file under Wine; empty elsewhere.
std::wstring hostName(const fs::path& file) {
    using UnixName = char*(CDECL*)(const WCHAR*);
    // Through the generic function type, the one a function may be cast from without a warning.
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void (*)()>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    // The name is null in two cases: the function is not exported, as on Windows, or it gives no
    // host path for this file. Both end in an empty string.
    char* name = unixName == nullptr ? nullptr : unixName(file.c_str());
    if (name == nullptr) {
        return {};
    }
    // The name is copied into the wide string before its buffer goes back to the heap.
    const std::wstring wide = fs::path(name).wstring();
    ::HeapFree(::GetProcessHeap(), 0, name);
    return wide;
}

// Runs `command` in the host's shell (under Wine) and says whether it succeeded. Wine does not
// wait for a host program's end, so the shell writes its status to `report` at the end.
bool ranOnHost(const std::wstring& command, const fs::path& report) {
    // The shell gets, for example, test -L '/x/A'; echo $? > '/x/A.status'. Paths stand in single
    // quotes inside a double-quoted argument, so neither kind of quote may occur in them.
    std::wstring commandLine = L"sh -c \"" + command + L"; echo $? > '" + hostName(report) + L"'\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    // Wine normally maps drive Z to the host's root, which is how the shell is reached. The
    // command line is passed through data() because CreateProcessW may write to that buffer.
    if (!::CreateProcessW(L"Z:\\bin\\sh", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &child)) {
        return false;
    }
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
    std::string status;
    // The newline that echo writes last marks the status as complete, so an empty or half-written
    // report is read again. The wait is at most 1000 * 10 ms, about ten seconds; after that the
    // status lacks its newline and counts as failure.
    for (int wait = 0; wait < 1000 && status.find('\n') == std::string::npos; ++wait) {
        ::Sleep(10);
        // The report is opened afresh in each round, because it may not exist yet in the first
        // ones.
        std::ifstream in(report);
        // With a zero byte as the delimiter, getline reads the whole report and keeps the newline
        // the loop looks for.
        std::getline(in, status, '\0');
    }
    // Later commands for the same link use the same report name, so an old report left here would
    // be taken for their answer.
    fs::remove(report);
    return status == "0\n";
}

// A symbolic link `link` to `target` (as written: a relative target stays relative), removed
// when dropped. Windows makes one itself in developer mode or for an administrator. Wine's own
// call makes none, but Wine keeps the host's links, so there the host's ln makes it and its rm
// removes it (Wine cannot delete a link whose target is missing).
class PlantedLink {
  public:
    // The constructor reports no error if the link could not be made; callers have to ask
    // planted().
    PlantedLink(const fs::path& link, const std::string& target)
        : link_(link), hostLink_(hostName(link)) {
        if (hostLink_.empty()) {
            ::CreateSymbolicLinkW(link.c_str(), fs::path(target).c_str(),
                                  SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
        } else {
            onHost(L"ln -s '" + fs::path(target).wstring() + L"' '" + hostLink_ + L"'");
        }
    }
    // Both routes remove the link itself and leave its target alone. RemoveDirectoryW is tried
    // second, for a link that DeleteFileW does not accept because it is a directory link.
    ~PlantedLink() {
        if (!hostLink_.empty()) {
            onHost(L"rm -f '" + hostLink_ + L"'");
        } else if (!::DeleteFileW(link_.c_str())) {
            ::RemoveDirectoryW(link_.c_str());
        }
    }
    PlantedLink(const PlantedLink&) = delete;
    PlantedLink& operator=(const PlantedLink&) = delete;

    // Whether the link is in its folder (Wine lists no link whose target is missing).
    bool planted() const {
        if (!hostLink_.empty()) {
            return onHost(L"test -L '" + hostLink_ + L"'");
        }
        // The attributes are those of the link and not of its target, so a link to nothing is seen
        // too. The invalid value has every bit set and would pass the reparse test, so it must be
        // ruled out first.
        const DWORD attributes = ::GetFileAttributesW(link_.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES &&
               (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    }

  private:
    bool onHost(const std::wstring& command) const {
        // The report lies beside the link under its own name, such as PLANNET.TXT.status, so that
        // links in one folder do not share a report.
        return ranOnHost(command, link_.parent_path() / (link_.filename().wstring() + L".status"));
    }

    fs::path link_;
    // Empty outside Wine. It is set once in the constructor, and making, finding and removing the
    // link all choose their route by it.
    std::wstring hostLink_;
};

// The league folder of every file layer's tests.
class LeagueFolder : public test::FileLayerFolder {
  protected:
    // The folders between the current drive's root and the league folder.
    std::size_t depth() const {
        // The relative path leaves out the drive and the root, so C:\T\x counts 2.
        const fs::path below = folder.path().relative_path();
        return static_cast<std::size_t>(std::distance(below.begin(), below.end()));
    }
};

}  // namespace

// What the Windows file layer alone keeps, after the rows of every file layer.
std::vector<OpenCase> test::platformOpeningRows() {
    return {
        {"path over the limit", "Sub\\" + std::string(300, '\\') + "Net.Lst", err::BadFileName, ""},
    };
}

namespace {

TEST_F(LeagueFolder, HonoursTheDriveLetters) {
    const std::string drive = folder.path().root_name().string();  // "C:"
    const std::string absolute = (folder.path() / "SUB" / "net.lst").string();
    EXPECT_EQ(contentsOf(*files->openForReading(absolute)), "in sub");
    EXPECT_EQ(contentsOf(*files->openForReading(drive + "NET.LST")), "top level")
        << "relative to the drive's current folder";

    const std::string missing(1, missingDrive());
    for (const std::string& path : {missing + ":NET.LST", missing + ":\\LEAGUE\\NET.LST"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(failureNumberOf([&] { files->openForReading(path); }), err::DeviceUnavailable);
    }
}

TEST_F(LeagueFolder, ClimbsToTheRootOfTheDriveButNotAboveIt) {
    std::string upToTheRoot;
    for (std::size_t level = 0; level < depth(); ++level) {
        upToTheRoot += "..\\";
    }
    const std::string fromTheRoot = folder.path().relative_path().string() + "\\NET.LST";
    EXPECT_EQ(contentsOf(*files->openForReading(upToTheRoot + fromTheRoot)), "top level");
    EXPECT_EQ(failureNumberOf([&] { files->openForReading("..\\" + upToTheRoot + fromTheRoot); }),
              err::BadFileName);
}

TEST_F(LeagueFolder, GivesPermissionDeniedForAFileThatAnotherProgramKeepsToItself) {
    const HANDLE kept = ::CreateFileW(L"NET.LST", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(kept, INVALID_HANDLE_VALUE);
    EXPECT_EQ(failureNumberOf([&] { files->openForReading("NET.LST"); }), err::PermissionDenied);
    EXPECT_EQ(failureNumberOf([&] { files->openWorkFile("NET.LST", WorkFileAccess::Write); }),
              err::PermissionDenied);
    EXPECT_EQ(failureNumberOf([&] { files->deleteFile("NET.LST"); }), err::PermissionDenied);
    ::CloseHandle(kept);
    EXPECT_EQ(folder.read("NET.LST"), "top level");
}

TEST_F(LeagueFolder, ReadsThroughALinkButNeverWritesThroughOne) {
    const PlantedLink linked(folder.path() / "LINKED.LST", "NET.LST");
    if (!linked.planted()) {
        GTEST_SKIP() << "this system makes no symbolic links (not in developer mode?)";
    }
    EXPECT_EQ(contentsOf(*files->openForReading("LINKED.LST")), "top level");

    const PlantedLink toAFile(folder.path() / "PLANNET.TXT", "NET.LST");
    const PlantedLink toNowhere(folder.path() / "PLANREG.TXT", "NOT-THERE.LST");
    const PlantedLink toAFolder(folder.path() / "PLANSCR.TXT", "Sub");
    for (WorkFileAccess access : {WorkFileAccess::Write, WorkFileAccess::Read}) {
        for (const char* name : {"PLANNET.TXT", "PLANREG.TXT", "PLANSCR.TXT"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(failureNumberOf([&] { files->openWorkFile(name, access); }),
                      err::PathFileAccessError);
        }
    }
    EXPECT_EQ(folder.read("NET.LST"), "top level");
    EXPECT_FALSE(fs::exists(folder.path() / "NOT-THERE.LST"));
    EXPECT_EQ(folder.read("Sub/Net.Lst"), "in sub");
    EXPECT_TRUE(toNowhere.planted()) << "the link itself is left as it was";
}

TEST_F(LeagueFolder, CreatesAMissingWorkFileAndKeepsAnExistingOneUntilEmptied) {
    files->openWorkFile("PLANNET.TXT", WorkFileAccess::Read);
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "PLANNET.TXT"));
    EXPECT_EQ(fs::file_size(folder.path() / "PLANNET.TXT"), 0u);

    folder.write("planreg.txt", "earlier run");
    {
        const auto file = files->openWorkFile("PLANREG.TXT", WorkFileAccess::Write);
        EXPECT_EQ(folder.read("planreg.txt"), "earlier run");
        file->empty();
        file->write("new\r\n");
    }
    EXPECT_EQ(folder.read("PLANREG.TXT"), "new\r\n");
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        entries += entry.path().filename() == "planreg.txt" ? 1 : 0;
    }
    EXPECT_EQ(entries, 1) << "the existing name in its own case, and no second file";
}

TEST_F(LeagueFolder, DeletesByNameInEitherCase) {
    folder.write("PLANSCR.TXT", "x");
    files->deleteFile("planscr.txt");
    EXPECT_FALSE(fs::exists(folder.path() / "PLANSCR.TXT"));
}
}  // namespace
}  // namespace vqr
