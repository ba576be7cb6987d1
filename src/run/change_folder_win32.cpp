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

}  // namespace vqr
