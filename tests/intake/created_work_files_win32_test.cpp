#include "intake/created_work_files_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "common/ending_signals.h"
#include "intake/file_layer_win32.h"
#include "support/work_file_folder.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;

constexpr DWORD writing = GENERIC_WRITE | FILE_READ_ATTRIBUTES;

// The open itself, with the rights of CreateFileW: what it keeps, makes and says
// (created_work_files_test removes what it records), and the removal as Ctrl-C runs it.
using RecordingOpen = test::WorkFileFolder;

TEST_F(RecordingOpen, AnOpenKeepsAFileFoundThereAndCreatesAMissingOneEmpty) {
    folder.write("ANETPLY.TXT", "kept\r\n");
    for (const wchar_t* name : {L"ANETPLY.TXT", L"PLANREG.TXT"}) {
        const HANDLE file = openRecordingCreation(name, GENERIC_READ);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ::CloseHandle(file);
    }
    EXPECT_EQ(folder.read("ANETPLY.TXT"), "kept\r\n");
    EXPECT_EQ(folder.read("PLANREG.TXT"), "");
}

TEST_F(RecordingOpen, AnOpenThatFailsSaysWhy) {
    fs::create_directory(folder.path() / "PLANNET.TXT");
    EXPECT_EQ(openRecordingCreation(L"PLANNET.TXT", writing), INVALID_HANDLE_VALUE);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(openRecordingCreation(L"MISSING\\PLANNET.TXT", writing), INVALID_HANDLE_VALUE);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// The names in the current folder, on standard error: the last ending action, which shows what
// the others left.
void sayWhatIsLeft() {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
        names.insert(entry.path().filename().string());
    }
    std::string said;
    for (const std::string& name : names) {
        said += name + " ";
    }
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), said.data(), static_cast<DWORD>(said.size()),
                &written, nullptr);
}

// In a death test's child, on a console of its own (where Ctrl-C comes): the file layer writes
// three work files, one of which was there before and one of which it deletes and someone else
// makes again; then Ctrl-C.
[[noreturn]] void pressCtrlCAfterTheWorkFiles(const test::TempDir& folder) {
    const HANDLE told = ::GetStdHandle(STD_ERROR_HANDLE);
    ::FreeConsole();
    ::AllocConsole();
    ::SetStdHandle(STD_ERROR_HANDLE, told);
    installEndingSignals();
    addEndingAction(removeCreatedWorkFiles);
    addEndingAction(sayWhatIsLeft);
    folder.write("PLANREG.TXT", "an earlier run's lines\r\n");
    Win32FileLayer files;
    for (const char* name : {"PLANNET.TXT", "PLANREG.TXT", "PLANSCR.TXT"}) {
        files.openWorkFile(name, WorkFileAccess::Write)->write("line\r\n");
    }
    files.deleteFile("PLANSCR.TXT");
    folder.write("PLANSCR.TXT", "someone else's\r\n");
    ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    ::Sleep(2000);
    ::ExitProcess(99);
}

TEST_F(RecordingOpen, CtrlCRemovesThoseTheFileLayerCreatedAndDidNotDelete) {
    EXPECT_EXIT(pressCtrlCAfterTheWorkFiles(folder),
                testing::ExitedWithCode(static_cast<int>(STATUS_CONTROL_C_EXIT)),
                "^PLANREG.TXT PLANSCR.TXT $");
}

}  // namespace
}  // namespace vqr
