#include "intake/file_layer_win32.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/failure.h"
#include "common/wide_text_win32.h"
#include "intake/created_work_files_win32.h"
#include "intake/file_failure.h"
#include "intake/path_rules.h"
#include "intake/system_file_layer.h"
#include "intake/verbatim_path_win32.h"

namespace vqr {

namespace {

// The causes of the POSIX layer's errno values, for the Windows errors of the same cause.
FileCause causeOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
            return FileCause::NotFound;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_DIRECTORY:
            return FileCause::PathNotFound;
        case ERROR_CANT_RESOLVE_FILENAME:
            return FileCause::LinkLoop;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_FILE_EXISTS:
            return FileCause::AccessDenied;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
        case ERROR_BUSY:
            return FileCause::InUse;
        case ERROR_TOO_MANY_OPEN_FILES:
            return FileCause::TooManyFiles;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_FILE_TOO_LARGE:
            return FileCause::DiskFull;
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            return FileCause::NameTooLong;
        case ERROR_NOT_READY:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_UNIT:
        case ERROR_DEV_NOT_EXIST:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return FileCause::NoDevice;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
        case ERROR_NO_SYSTEM_RESOURCES:
            return FileCause::OutOfMemory;
        case ERROR_CRC:
        case ERROR_SEEK:
        case ERROR_SECTOR_NOT_FOUND:
        case ERROR_WRITE_FAULT:
        case ERROR_READ_FAULT:
        case ERROR_GEN_FAILURE:
        case ERROR_IO_DEVICE:
            return FileCause::DeviceError;
        default:
            return FileCause::Other;
    }
}

[[noreturn]] void failWithLastError(FileAction action, const char* where) {
    fail(fileFailure(causeOf(::GetLastError()), action), where);
}

// The league lock is one byte far past the end of any configuration file: Windows locks bar
// other handles from reading and writing the bytes they cover, and the configuration must stay
// readable, by this run too, and writable by the companion.
constexpr DWORD lockOffsetHigh = 0x40000000;

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Closes a handle when dropped, unless it has been handed on.
class OwnedHandle {
  public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
        }
    }
    OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.release()) {}
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }

    HANDLE get() const { return handle_; }
    HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

  private:
    HANDLE handle_;
};

BY_HANDLE_FILE_INFORMATION informationOf(HANDLE handle, FileAction action, const char* where) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle, &information)) {
        failWithLastError(action, where);
    }
    return information;
}

class Win32OpenFile : public OpenFile {
  public:
    Win32OpenFile(HANDLE handle, FileIdentity identity) : handle_(handle), identity_(identity) {}
    ~Win32OpenFile() override { ::CloseHandle(handle_); }
    Win32OpenFile(const Win32OpenFile&) = delete;
    Win32OpenFile& operator=(const Win32OpenFile&) = delete;

    FileIdentity identity() const override { return identity_; }

    std::size_t read(std::span<std::uint8_t> buffer) override {
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), MAXDWORD));
        DWORD got = 0;
        if (!::ReadFile(handle_, buffer.data(), wanted, &got, nullptr)) {
            failWithLastError(FileAction::Transfer, "read");
        }
        return got;
    }

    void write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const auto wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), MAXDWORD));
            DWORD put = 0;
            if (!::WriteFile(handle_, bytes.data(), wanted, &put, nullptr)) {
                failWithLastError(FileAction::Transfer, "write");
            }
            if (put == 0) {
                fail(err::DeviceIoError, "write");
            }
            bytes.remove_prefix(put);
        }
    }

    void empty() override {
        // A work file with a second name (a hard link) is another file too; emptying it would
        // change that file, so it is refused like a symbolic link.
        const BY_HANDLE_FILE_INFORMATION information =
            informationOf(handle_, FileAction::WorkFile, "empty");
        if (information.nNumberOfLinks > 1) {
            fail(err::PathFileAccessError, "empty");
        }
        if (information.nFileSizeHigh == 0 && information.nFileSizeLow == 0) {
            return;
        }
        if (!::SetFilePointerEx(handle_, LARGE_INTEGER{}, nullptr, FILE_BEGIN) ||
            !::SetEndOfFile(handle_)) {
            failWithLastError(FileAction::WorkFile, "empty");
        }
    }

  private:
    HANDLE handle_;
    FileIdentity identity_;
};

// The configuration open for the league's lock.
class Win32ConfigLock : public LockHandle {
  public:
    explicit Win32ConfigLock(HANDLE handle) : handle_(handle) {}
    ~Win32ConfigLock() override { ::CloseHandle(handle_); }
    Win32ConfigLock(const Win32ConfigLock&) = delete;
    Win32ConfigLock& operator=(const Win32ConfigLock&) = delete;

    LockResult tryLock() override {
        OVERLAPPED where{};
        where.OffsetHigh = lockOffsetHigh;
        if (::LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                         &where)) {
            return LockResult::Locked;
        }
        const DWORD error = ::GetLastError();
        if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
            return LockResult::HeldElsewhere;
        }
        // A file system without locks (some network shares): the run goes on unlocked.
        return LockResult::Unsupported;
    }

  private:
    HANDLE handle_;
};

// Takes over `handle`; only files on a disk are accepted, so a directory, a pipe or a device
// never stands in for a standings or work file.
std::unique_ptr<OpenFile> adoptDiskFile(OwnedHandle handle, FileAction action) {
    if (::GetFileType(handle.get()) != FILE_TYPE_DISK) {
        fail(err::PathFileAccessError, "open");
    }
    const BY_HANDLE_FILE_INFORMATION information = informationOf(handle.get(), action, "open");
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        fail(err::PathFileAccessError, "open");
    }
    const FileIdentity identity{
        information.dwVolumeSerialNumber,
        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
    return std::make_unique<Win32OpenFile>(handle.release(), identity);
}

bool driveExists(char drive) {
    return (::GetLogicalDrives() >> (drive - 'A') & 1) != 0;
}

// The final path of an open file or folder, every link on the way resolved; none when the file
// system cannot say.
std::optional<std::wstring> finalPath(HANDLE handle) {
    const DWORD size = ::GetFinalPathNameByHandleW(handle, nullptr, 0, FILE_NAME_NORMALIZED);
    if (size == 0) {
        return std::nullopt;
    }
    std::wstring path(size, L'\0');
    const DWORD length =
        ::GetFinalPathNameByHandleW(handle, path.data(), size, FILE_NAME_NORMALIZED);
    if (length == 0 || length >= size) {
        return std::nullopt;
    }
    path.resize(length);
    return path;
}

bool sameIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// Whether the open work file is `name` in the current folder itself; true where the system cannot
// tell. Wine keeps the links of the host's file system and follows them without showing a reparse
// point; where a file lies once every link is resolved shows them.
bool isInCurrentFolder(HANDLE file, const std::wstring& name) {
    const OwnedHandle here(::CreateFileW(L".", FILE_READ_ATTRIBUTES, shareAll, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (here.get() == INVALID_HANDLE_VALUE) {
        return true;
    }
    const std::optional<std::wstring> folder = finalPath(here.get());
    const std::optional<std::wstring> reached = finalPath(file);
    if (!folder || !reached) {
        return true;
    }
    const bool atRoot = !folder->empty() && folder->back() == L'\\';
    return sameIgnoringCase(*reached, *folder + (atRoot ? L"" : L"\\") + name);
}

bool isReparsePoint(HANDLE file) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!::GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag)) {
        failWithLastError(FileAction::WorkFile, "open");
    }
    return (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// A verbatim path as the causes of failures show it: without its "\\?\" prefix.
std::string shownPath(std::wstring_view verbatim) {
    constexpr std::wstring_view share = L"\\\\?\\UNC\\";
    constexpr std::wstring_view local = L"\\\\?\\";
    if (verbatim.starts_with(share)) {
        return "\\\\" + oemFromWide(std::wstring(verbatim.substr(share.size())));
    }
    if (verbatim.starts_with(local)) {
        verbatim.remove_prefix(local.size());
    }
    return oemFromWide(std::wstring(verbatim));
}

// The first `count` components of `parts` as a path of their own.
PathParts firstComponents(const PathParts& parts, std::size_t count) {
    PathParts prefix = parts;
    prefix.components.resize(count);
    return prefix;
}

// Says why the configuration path `written` (`parts`), which the system found nothing at, leads
// to no file, naming the first name on the way that is missing or a file where a folder should
// be. Returns when every name is there after all, or the system says something else of one.
void failWhereThePathEnds(const std::string& written, const PathParts& parts) {
    const std::size_t shareNames = parts.network ? 2 : 0;
    for (std::size_t count = shareNames + 1; count <= parts.components.size(); ++count) {
        const std::wstring path = verbatimPath(firstComponents(parts, count));
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        const bool isLast = count == parts.components.size();
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = ::GetLastError();
            if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
                return;
            }
            if (isLast) {
                // A relative path was looked for in the current folder of its drive.
                const std::string folder = parts.absolute
                                               ? std::string()
                                               : shownPath(verbatimPath(firstComponents(parts, 0)));
                fail(err::FileNotFound, "open", fileNotFoundCause(written, parts.absolute, folder));
            }
            fail(err::PathNotFound, "open", noFolderCause(written, shownPath(path)));
        }
        if (!isLast && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            fail(err::PathNotFound, "open", notAFolderCause(written, shownPath(path)));
        }
    }
}

}  // namespace

std::string Win32FileLayer::currentFolder() const {
    const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(length, L'\0');
    const DWORD written = ::GetCurrentDirectoryW(length, folder.data());
    if (written == 0 || written >= length) {
        return "the current folder";
    }
    folder.resize(written);
    return oemFromWide(folder);
}

std::unique_ptr<OpenFile> Win32FileLayer::openForReading(const std::string& path) {
    const PathParts parts =
        splitReadPath(path, PathLimits{255, MAX_PATH}, DriveLetters::Honoured, currentFolderDepth);
    if (parts.drive != '\0' && !driveExists(parts.drive)) {
        fail(err::DeviceUnavailable, "open");
    }
    // Shared in every way: the companion may rewrite the file while this run holds it open.
    OwnedHandle file(::CreateFileW(verbatimPath(parts).c_str(), GENERIC_READ, shareAll, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
            error == ERROR_DIRECTORY) {
            failWhereThePathEnds(path, parts);
            ::SetLastError(error);
        }
        failWithLastError(FileAction::Reading, "open");
    }
    return adoptDiskFile(std::move(file), FileAction::Reading);
}

std::unique_ptr<OpenFile> Win32FileLayer::openWorkFile(const std::string& name,
                                                       WorkFileAccess access) {
    if (name.empty()) {
        fail(err::BadFileNameOrNumber, "open");
    }
    const std::wstring wideName = wideFromOem(name);
    const DWORD rights =
        FILE_READ_ATTRIBUTES | (access == WorkFileAccess::Write ? GENERIC_WRITE : GENERIC_READ);
    // Deletion is shared too, as on POSIX: another program may remove a work file meanwhile.
    // A reparse point is opened itself, never what it points to. A missing file is made only
    // where no name exists at all, so that a link to nowhere never creates its target.
    OwnedHandle file(openRecordingCreation(wideName, rights));
    if (file.get() == INVALID_HANDLE_VALUE) {
        failWithLastError(FileAction::WorkFile, "open");
    }
    if (isReparsePoint(file.get()) || !isInCurrentFolder(file.get(), wideName)) {
        fail(err::PathFileAccessError, "open");
    }
    return adoptDiskFile(std::move(file), FileAction::WorkFile);
}

void Win32FileLayer::deleteFile(const std::string& name) {
    if (name.empty()) {
        fail(err::BadFileNameOrNumber, "kill");
    }
    if (!::DeleteFileW(wideFromOem(name).c_str())) {
        failWithLastError(FileAction::Deleting, "kill");
    }
    forgetCreatedFile(name);
}

std::unique_ptr<LockHandle> Win32FileLayer::openLeagueLock(const std::string& configName) {
    openForReading(configName);
    // Shared for reading and writing, so that the companion may rewrite the configuration, but
    // not for deleting: while it is open here, no new file can be renamed over it, so every run
    // locks this one.
    OwnedHandle config(::CreateFileW(wideFromOem(configName).c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (config.get() == INVALID_HANDLE_VALUE) {
        failWithLastError(FileAction::Reading, "open");
    }
    return std::make_unique<Win32ConfigLock>(config.release());
}

std::unique_ptr<FileLayer> systemFileLayer() {
    return std::make_unique<Win32FileLayer>();
}

}  // namespace vqr
