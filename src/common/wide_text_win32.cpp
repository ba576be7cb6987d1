/*
 * Converts between bytes and wide characters for two code pages, OEM and UTF-8, through one shared
 * helper for each direction. Each helper calls the system twice: first without a buffer to learn
 * the length, then to fill a string of that size.
 */
#include "common/wide_text_win32.h"

#include <windows.h>

#include <limits>

#include "common/failure.h"

namespace vqr {

namespace {

std::wstring wideFrom(UINT codePage, std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    // The system call takes its size as an int, which a longer text would overflow.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        fail(err::OutOfMemory, "converting text");
    }
    const int size = static_cast<int>(bytes.size());
    const int length = ::MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

std::string bytesFrom(UINT codePage, std::wstring_view wide) {
    // A text too long for an int gives an empty result here, where wideFrom calls fail.
    if (wide.empty() || wide.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int length =
        ::WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(codePage, 0, wide.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

}  // namespace

std::wstring wideFromOem(std::string_view bytes) {
    return wideFrom(CP_OEMCP, bytes);
}

std::string oemFromWide(std::wstring_view wide) {
    return bytesFrom(CP_OEMCP, wide);
}

std::wstring wideFromUtf8(std::string_view bytes) {
    return wideFrom(CP_UTF8, bytes);
}

std::string utf8FromWide(std::wstring_view wide) {
    return bytesFrom(CP_UTF8, wide);
}

}  // namespace vqr
