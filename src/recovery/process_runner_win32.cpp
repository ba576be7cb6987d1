#include "recovery/process_runner_win32.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <memory>

#include "common/ending_child_win32.h"
#include "common/failure.h"
#include "common/wide_text_win32.h"
#include "recovery/system_process_runner.h"

namespace vqr {

namespace {

constexpr const char* startingWhere = "starting the command interpreter";

BOOL WINAPI ignoreInterrupt(DWORD event) {
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? TRUE : FALSE;
}

// Ignores Ctrl-C and Ctrl-Break in this process until it ends. A handler, not the process's
// ignore flag, because the child would inherit the flag. The handler added last is asked first,
// so it comes before the console's own.
class InterruptsIgnored {
  public:
    InterruptsIgnored() { ::SetConsoleCtrlHandler(ignoreInterrupt, TRUE); }
    ~InterruptsIgnored() { ::SetConsoleCtrlHandler(ignoreInterrupt, FALSE); }
    InterruptsIgnored(const InterruptsIgnored&) = delete;
    InterruptsIgnored& operator=(const InterruptsIgnored&) = delete;
};

std::wstring systemInterpreter() {
    const UINT size = ::GetSystemDirectoryW(nullptr, 0);
    std::wstring folder(size, L'\0');
    const UINT length = ::GetSystemDirectoryW(folder.data(), size);
    if (size == 0 || length == 0 || length >= size) {
        fail(err::IllegalFunctionCall, startingWhere);
    }
    folder.resize(length);
    return folder + L"\\cmd.exe";
}

// Starts `program` with `tail` after its own name, quoted, waits for it to end and returns its
// exit code.
std::uint32_t runProgram(const std::wstring& program, const std::wstring& tail) {
    std::wstring commandLine = L"\"" + program + L"\" " + tail;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    const InterruptsIgnored ignored;
    // The standard handles are inherited; this program's files are made uninheritable.
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                          nullptr, &startup, &child)) {
        const DWORD error = ::GetLastError();
        const bool tooLittleMemory =
            error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY ||
            error == ERROR_COMMITMENT_LIMIT || error == ERROR_NO_SYSTEM_RESOURCES;
        fail(tooLittleMemory ? err::OutOfMemory : err::IllegalFunctionCall, startingWhere);
    }
    ::CloseHandle(child.hThread);
    noteChildProcess(child.hProcess);
    ::WaitForSingleObject(child.hProcess, INFINITE);
    forgetChildProcess();
    DWORD exitCode = 0;
    if (!::GetExitCodeProcess(child.hProcess, &exitCode)) {
        exitCode = 0;
    }
    ::CloseHandle(child.hProcess);
    return exitCode;
}

// Whether `program` is the system's command interpreter, by its file name.
bool isCmd(const std::wstring& program) {
    const std::size_t slash = program.find_last_of(L"\\/");
    std::wstring name = program.substr(slash == std::wstring::npos ? 0 : slash + 1);
    for (wchar_t& character : name) {
        character = static_cast<wchar_t>(std::towlower(character));
    }
    return name == L"cmd.exe" || name == L"cmd";
}

}  // namespace

Win32ProcessRunner::Win32ProcessRunner(const wchar_t* comspec) {
    if (comspec != nullptr) {
        comspec_ = comspec;
    }
}

CommandOutcome Win32ProcessRunner::runCommandLine(const std::string& commandLine) {
    const std::wstring program = comspec_ ? *comspec_ : systemInterpreter();
    CommandOutcome outcome;
    outcome.status = runProgram(program, L"/C " + wideFromOem(commandLine));
    // cmd.exe's status for a command it does not know.
    if (outcome.status == 9009 && isCmd(program)) {
        outcome.interpreter = "cmd.exe";
        outcome.notRun = "not recognized as a command";
    }
    return outcome;
}

std::unique_ptr<ProcessRunner> systemProcessRunner() {
    return std::make_unique<Win32ProcessRunner>(::_wgetenv(L"COMSPEC"));
}

}  // namespace vqr
