// A stand-in for the companion VANTALLY.EXE, and for a command interpreter: after a moment (so
// that a caller that does not wait is caught), it writes to ARGS.TXT in the current folder its
// command line after its own name, exactly, and on a second line the value of VQR_NOTE, so that a
// test sees the arguments and the environment it was given.
#include <windows.h>

#include <string>

namespace {

std::string utf8(const std::wstring& text) {
    const int length = ::WideCharToMultiByte(
        CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(),
                          length, nullptr, nullptr);
    return bytes;
}

// The command line after the program's own name and the one blank that ends it, as Windows
// splits it off: quoted, up to the closing quote, else up to the first blank or tab.
std::wstring tail(const std::wstring& commandLine) {
    std::size_t end = 0;
    if (!commandLine.empty() && commandLine[0] == L'"') {
        end = commandLine.find(L'"', 1);
        end = end == std::wstring::npos ? commandLine.size() : end + 1;
    } else {
        end = commandLine.find_first_of(L" \t");
        end = end == std::wstring::npos ? commandLine.size() : end;
    }
    return end < commandLine.size() ? commandLine.substr(end + 1) : std::wstring();
}

}  // namespace

int main() {
    ::Sleep(200);
    std::wstring note(256, L'\0');
    note.resize(::GetEnvironmentVariableW(L"VQR_NOTE", note.data(), 256));
    const std::string record = utf8(tail(::GetCommandLineW())) + "\n" + utf8(note) + "\n";
    const HANDLE file = ::CreateFileW(L"ARGS.TXT", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    ::WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    ::CloseHandle(file);
    return 3;
}
