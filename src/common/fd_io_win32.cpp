#include <windows.h>

#include <io.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>

#include "common/fd_io.h"

namespace vqr {

namespace {

constexpr std::size_t mostDropped = 64 * 1024;
constexpr std::chrono::milliseconds longestDrop{50};
// How often a wait for a pipe's bytes looks again: an anonymous pipe cannot be waited on.
constexpr DWORD pipeLookInterval = 10;

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// The errno value that tells the same as the system's error code, for the reason of a failure.
int errnoFor(DWORD error) {
    switch (error) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return EPIPE;
        case ERROR_ACCESS_DENIED:
            return EACCES;
        case ERROR_INVALID_HANDLE:
            return EBADF;
        default:
            return EIO;
    }
}

// Whether a read of `handle` would not wait: a pipe with bytes in it or whose writer is gone, a
// console with input events, any other file always.
bool readableNow(HANDLE handle) {
    switch (::GetFileType(handle)) {
        case FILE_TYPE_PIPE: {
            DWORD available = 0;
            if (::PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) == 0) {
                return true;
            }
            return available > 0;
        }
        case FILE_TYPE_CHAR: {
            DWORD mode = 0;
            if (::GetConsoleMode(handle, &mode) != 0) {
                return ::WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
            }
            return true;
        }
        default:
            return true;
    }
}

}  // namespace

bool writeAll(int fd, std::string_view bytes) {
    const HANDLE handle = handleOf(fd);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return false;
    }
    while (!bytes.empty()) {
        // Blocks of at most 64 KB: a console refuses larger writes on older systems.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 64 * 1024));
        DWORD written = 0;
        if (::WriteFile(handle, bytes.data(), chunk, &written, nullptr) == 0) {
            errno = errnoFor(::GetLastError());
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

ByteRead readByte(int fd, char& byte, int timeoutMs) {
    const HANDLE handle = handleOf(fd);
    if (handle == INVALID_HANDLE_VALUE) {
        return ByteRead::Ended;
    }
    if (timeoutMs >= 0 && !waitReadable(fd, timeoutMs)) {
        return ByteRead::NotYet;
    }
    DWORD got = 0;
    if (::ReadFile(handle, &byte, 1, &got, nullptr) == 0 || got != 1) {
        return ByteRead::Ended;
    }
    return ByteRead::Got;
}

bool waitReadable(int fd, int timeoutMs) {
    const HANDLE handle = handleOf(fd);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!readableNow(handle)) {
        if (timeoutMs >= 0 && std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        ::Sleep(pipeLookInterval);
    }
    return true;
}

void dropPendingInput(int fd) {
    const HANDLE handle = handleOf(fd);
    if (handle == INVALID_HANDLE_VALUE) {
        return;
    }
    // Fails, changing nothing, where `fd` is no console.
    ::FlushConsoleInputBuffer(handle);
    DWORD mode = 0;
    if (::GetConsoleMode(handle, &mode) != 0) {
        return;
    }
    std::array<char, 4096> scratch{};
    std::size_t dropped = 0;
    const auto deadline = std::chrono::steady_clock::now() + longestDrop;
    while (dropped < mostDropped && std::chrono::steady_clock::now() < deadline &&
           readableNow(handle)) {
        DWORD got = 0;
        if (::ReadFile(handle, scratch.data(), static_cast<DWORD>(scratch.size()), &got, nullptr) ==
                0 ||
            got == 0) {
            return;
        }
        dropped += got;
    }
}

bool isTerminal(int fd) {
    const HANDLE handle = handleOf(fd);
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace vqr
