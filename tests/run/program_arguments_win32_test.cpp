/*
 * Checks how the command line of a Windows program turns into UTF-8 arguments by starting a real
 * child process. Each case gives the raw text after the program name; a helper starts the echo
 * program in a temporary folder, waits for it to end and reads the file left there, one argument
 * to a line.
 */
#include "run/program_arguments.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/sibling_program_win32.h"
#include "support/temp_dir.h"

namespace vqr {
namespace {

namespace fs = std::filesystem;

// What the echo program, started in `folder` with `tail` after its name, says its arguments are.
std::string echoed(const test::TempDir& folder, const std::wstring& tail) {
    const fs::path program = test::besideThisProgram(L"argument_echo.exe");
    // The quotes keep a space in the program's path from splitting it and shifting the tail.
    // CreateProcessW may write into this buffer, so it must be modifiable.
    std::wstring commandLine = L"\"" + program.wstring() + L"\" " + tail;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.path().c_str(), &startup, &child)) {
        // The failure has to be recorded here, since the empty text returned is also what the
        // first case expects.
        ADD_FAILURE() << "the echo program did not start";
        return {};
    }
    ::CloseHandle(child.hThread);
    ::WaitForSingleObject(child.hProcess, INFINITE);
    ::CloseHandle(child.hProcess);
    return folder.read("ARGS.TXT");
}

TEST(ProgramArguments, AreTheWideCommandLineSplitAsWindowsDoesInUtf8) {
    const test::TempDir folder;
    const struct {
        const wchar_t* tail;
        const char* arguments;
    } cases[] = {
        {L"", ""},
        {L"-C \"Liga \u00c6r\u00f8\" --output=\u661f.ans",
         "-C\nLiga \xc3\x86r\xc3\xb8\n--output=\xe6\x98\x9f.ans\n"},
        {L"\"a \\\"quoted\\\" word\"  C:\\League\\", "a \"quoted\" word\nC:\\League\\\n"},
        {L"--league=\U0001F30D", "--league=\xf0\x9f\x8c\x8d\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(echoed(folder, c.tail), c.arguments);
    }
}

}  // namespace
}  // namespace vqr
