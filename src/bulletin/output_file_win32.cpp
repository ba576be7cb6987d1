#include "bulletin/output_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "common/system_message_win32.h"
#include "common/wide_text_win32.h"

namespace vqr {

OutputFile::OutputFile(std::string path, std::string temporaryPath, int fd)
    : path_(std::move(path)), temporaryPath_(std::move(temporaryPath)), fd_(fd) {}

std::unique_ptr<OutputFile> OutputFile::create(const std::string& path, std::string& error) {
    std::string temporary = path + ".tmp";
    const std::wstring wide = wideFromUtf8(temporary);
    // Removed first (a link is removed itself), and then made only where no name is left, so
    // that a link planted there is not followed and a file of another run is not written
    // through.
    if (!::DeleteFileW(wide.c_str()) && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
        error = systemMessage(::GetLastError());
        return nullptr;
    }
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = systemMessage(::GetLastError());
        return nullptr;
    }
    // A descriptor of the C library's, in binary (no flag for text): the report's bytes as they
    // stand, written as on POSIX.
    const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(file), 0);
    if (fd < 0) {
        error = std::strerror(errno);
        ::CloseHandle(file);
        ::DeleteFileW(wide.c_str());
        return nullptr;
    }
    return std::unique_ptr<OutputFile>(new OutputFile(path, std::move(temporary), fd));
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) {
        ::_close(fd_);
    }
    if (!replaced_) {
        ::DeleteFileW(wideFromUtf8(temporaryPath_).c_str());
    }
}

std::string OutputFile::replace() {
    const auto file = reinterpret_cast<HANDLE>(::_get_osfhandle(fd_));
    const bool flushed = ::FlushFileBuffers(file) != 0;
    const DWORD flushError = ::GetLastError();
    const bool closed = ::_close(fd_) == 0;
    const int closeError = errno;
    fd_ = -1;
    if (!flushed) {
        return systemMessage(flushError);
    }
    if (!closed) {
        return std::strerror(closeError);
    }
    if (!::MoveFileExW(wideFromUtf8(temporaryPath_).c_str(), wideFromUtf8(path_).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return systemMessage(::GetLastError());
    }
    replaced_ = true;
    return {};
}

}  // namespace vqr
