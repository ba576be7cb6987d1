/*
 * Asks Windows for an error code's text, trims its ending and converts it to UTF-8.
 */
#include "common/system_message_win32.h"

#include <windows.h>

#include <string_view>

#include "common/wide_text_win32.h"

namespace vqr {

std::string systemMessage(unsigned long error) {
    wchar_t* text = nullptr;
    // The system allocates this buffer and stores its address through the cast pointer, so
    // LocalFree must release it.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || text == nullptr) {
        return "error " + std::to_string(error);
    }
    std::wstring_view message(text, length);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' ||
                                message.back() == L' ' || message.back() == L'.')) {
        message.remove_suffix(1);
    }
    // Copied before the free, since `message` only views that buffer.
    std::string reason = utf8FromWide(message);
    ::LocalFree(text);
    return reason;
}

}  // namespace vqr
