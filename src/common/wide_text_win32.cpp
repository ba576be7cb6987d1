/*
 * Converts text between the system's OEM code page and wide characters, calling the system twice
 * each way: once without a buffer to learn the length, then again to fill a string of that length.
 */
#include "common/wide_text_win32.h"

#include <windows.h>

#include <limits>

#include "common/failure.h"

namespace vqr {

std::wstring wideFromOem(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    // The system call takes its length as an int; longer text raises failure 7 here, whereas
    // oemFromWide returns an empty string.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        fail(err::OutOfMemory, "converting text");
    }
    const int size = static_cast<int>(bytes.size());
    // Given an explicit size, the call adds no terminating zero to the count.
    const int length = ::MultiByteToWideChar(CP_OEMCP, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_OEMCP, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

std::string oemFromWide(std::wstring_view wide) {
    if (wide.empty() || wide.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int length =
        ::WideCharToMultiByte(CP_OEMCP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_OEMCP, 0, wide.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

}  // namespace vqr
