/*
 * Changes and reads the current folder through the wide Windows calls, converting from and to
 * UTF-8.
 */
#include "run/change_folder.h"

#include <windows.h>

#include "common/system_message_win32.h"
#include "common/wide_text_win32.h"

namespace vqr {

std::string changeFolder(const std::string& path) {
    if (::SetCurrentDirectoryW(wideFromUtf8(path).c_str())) {
        return {};
    }
    return systemMessage(::GetLastError());
}

std::string currentFolder() {
    const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(length, L'\0');
    const DWORD written = ::GetCurrentDirectoryW(length, folder.data());
    // The first call counts the terminating null, a successful second one does not: 6, then 5 for
    // "C:\ab". A result not below length means the path no longer fits.
    if (written == 0 || written >= length) {
        return {};
    }
    folder.resize(written);
    return utf8FromWide(folder);
}

}  // namespace vqr
