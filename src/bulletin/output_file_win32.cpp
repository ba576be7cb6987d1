#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "bulletin/output_file.h"
#include "common/ending_held.h"
#include "common/ending_signals.h"
#include "common/system_message_win32.h"
#include "common/wide_text_win32.h"

namespace vqr {

namespace {

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// How many unique names are tried for the temporary file before giving up.
constexpr int nameAttempts = 100;
// Room for the target's name in the temporary file's name.
constexpr std::size_t keptNameLength = 200;

// The temporary file as an ending action finds it: a handle of the output's own (closed only
// after the record is given up), through which the file is deleted whatever name it has now.
// Changed only while the ending is held off. One output at a time is recorded.
struct TemporaryRecord {
    HANDLE held = INVALID_HANDLE_VALUE;
    bool live = false;
};

TemporaryRecord temporary;

// The file held as `held` goes once its last handle is closed (at the latest when the process
// ends).
void deleteOnClose(HANDLE held) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    ::SetFileInformationByHandle(held, FileDispositionInfo, &disposition, sizeof disposition);
}

// The ending action.
void removeTemporaryFile() {
    if (temporary.live) {
        deleteOnClose(temporary.held);
        temporary.live = false;
    }
}

// A handle that closes itself.
class OwnedHandle {
  public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() {
        if (valid()) {
            ::CloseHandle(handle_);
        }
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
};

// Opens what `path` names without changing it, following links (`flags` adds
// FILE_FLAG_OPEN_REPARSE_POINT not to).
HANDLE openToLook(const std::wstring& path, DWORD flags = 0) {
    return ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, shareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
}

bool informationOf(HANDLE handle, BY_HANDLE_FILE_INFORMATION& information) {
    return ::GetFileInformationByHandle(handle, &information) != 0;
}

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& information) {
    return {
        information.dwVolumeSerialNumber,
        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

// `path` as an absolute path, as written.
std::wstring fullPath(const std::wstring& path) {
    const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return path;
    }
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    full.resize(length < size ? length : 0);
    return full.empty() ? path : full;
}

// The path of the open file, every link followed, without the "\\?\" that the system puts first.
std::wstring finalPath(HANDLE file, const std::wstring& fallback) {
    const DWORD size = ::GetFinalPathNameByHandleW(file, nullptr, 0, FILE_NAME_NORMALIZED);
    if (size == 0) {
        return fallback;
    }
    std::wstring path(size, L'\0');
    const DWORD length = ::GetFinalPathNameByHandleW(file, path.data(), size, FILE_NAME_NORMALIZED);
    if (length == 0 || length >= size) {
        return fallback;
    }
    path.resize(length);
    if (path.starts_with(L"\\\\?\\UNC\\")) {
        return L"\\\\" + path.substr(8);
    }
    return path.starts_with(L"\\\\?\\") ? path.substr(4) : path;
}

std::wstring folderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

std::wstring nameOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// A short name unlike any other run's: the process number and a few pseudo-random letters.
std::wstring uniqueSuffix() {
    static std::uint64_t state = (static_cast<std::uint64_t>(::GetCurrentProcessId()) << 32) ^
                                 static_cast<std::uint64_t>(::GetTickCount64()) ^
                                 reinterpret_cast<std::uintptr_t>(&state);
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    constexpr std::wstring_view letters = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::wstring suffix = std::to_wstring(::GetCurrentProcessId()) + L"-";
    for (std::uint64_t bits = state, n = 0; n < 6; ++n, bits /= letters.size()) {
        suffix += letters[bits % letters.size()];
    }
    return suffix;
}

// Whether `path` still names the file held open as `held`.
bool stillNames(const std::wstring& path, HANDLE held) {
    BY_HANDLE_FILE_INFORMATION named{};
    BY_HANDLE_FILE_INFORMATION ours{};
    const OwnedHandle byName(openToLook(path, FILE_FLAG_OPEN_REPARSE_POINT));
    return byName.valid() && informationOf(byName.get(), named) && informationOf(held, ours) &&
           identityOf(named) == identityOf(ours);
}

bool sameName(const std::wstring& one, const std::wstring& other) {
    return ::CompareStringOrdinal(one.c_str(), static_cast<int>(one.size()), other.c_str(),
                                  static_cast<int>(other.size()), TRUE) == CSTR_EQUAL;
}

std::string failure(const std::wstring& path, DWORD error) {
    return utf8FromWide(path) + ": " + systemMessage(error);
}

// A descriptor of the C library's over `file`, in binary (no flag for text): the report's bytes
// as they stand, written as on POSIX. -1 when there is none (the handle is then closed).
int descriptorOf(HANDLE file) {
    const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(file), 0);
    if (fd < 0) {
        ::CloseHandle(file);
    }
    return fd;
}

}  // namespace

struct OutputFile::State {
    std::wstring target;  // absolute, every link followed
    std::string shownTarget;
    int fd = -1;
    bool direct = false;
    bool exists = false;  // whether the target was there, as a file on a disk, when the run began
    FileIdentity identity;
    FileIdentity folderIdentity;
    std::wstring name;
    std::wstring temporaryPath;
    HANDLE held = INVALID_HANDLE_VALUE;  // the temporary file, open until the end
    bool recorded = false;
    bool replaced = false;

    // Gives up the record, and with it the ending action's claim on the temporary file.
    void forgetRecord() {
        if (recorded) {
            temporary.live = false;
            recorded = false;
            removeEndingAction(removeTemporaryFile);
        }
    }

    ~State() {
        if (fd >= 0) {
            ::_close(fd);
        }
        if (held != INVALID_HANDLE_VALUE) {
            const EndingHeld ending;
            if (!replaced) {
                deleteOnClose(held);
            }
            forgetRecord();
            ::CloseHandle(held);
        }
    }
};

OutputFile::OutputFile(Target target, std::unique_ptr<State> state)
    : target_(std::move(target)), state_(std::move(state)) {}

OutputFile::~OutputFile() = default;

int OutputFile::fd() const {
    return state_->fd;
}

bool OutputFile::isNamed(const std::string& name) const {
    const std::wstring wide = wideFromOem(name);
    const OwnedHandle named(openToLook(wide, FILE_FLAG_OPEN_REPARSE_POINT));
    BY_HANDLE_FILE_INFORMATION information{};
    if (named.valid()) {
        return informationOf(named.get(), information) && isFile(identityOf(information));
    }
    const OwnedHandle here(openToLook(L"."));
    return !target_.exists && !target_.direct && here.valid() &&
           informationOf(here.get(), information) &&
           identityOf(information) == state_->folderIdentity && sameName(wide, state_->name);
}

std::unique_ptr<OutputFile> OutputFile::finished(std::unique_ptr<State> state) {
    Target target{state->shownTarget, state->direct, state->exists, state->identity};
    return std::unique_ptr<OutputFile>(new OutputFile(std::move(target), std::move(state)));
}

std::unique_ptr<OutputFile> OutputFile::create(const std::string& path, std::string& error) {
    auto state = std::make_unique<State>();
    const std::wstring wide = wideFromUtf8(path);
    const OwnedHandle found(openToLook(wide));
    if (found.valid() && ::GetFileType(found.get()) != FILE_TYPE_DISK) {
        // A device or a pipe: written into as a redirection writes into it.
        state->target = fullPath(wide);
        state->shownTarget = utf8FromWide(state->target);
        const HANDLE file =
            ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            error = failure(state->target, ::GetLastError());
            return nullptr;
        }
        state->fd = descriptorOf(file);
        if (state->fd < 0) {
            error = state->shownTarget + ": " + std::strerror(errno);
            return nullptr;
        }
        state->direct = true;
        return finished(std::move(state));
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (found.valid()) {
        state->target = finalPath(found.get(), fullPath(wide));
        if (!informationOf(found.get(), information)) {
            error = failure(state->target, ::GetLastError());
            return nullptr;
        }
        if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            error = utf8FromWide(state->target) + ": it is a folder";
            return nullptr;
        }
        state->exists = true;
        state->identity = identityOf(information);
    } else {
        state->target = fullPath(wide);
    }
    state->shownTarget = utf8FromWide(state->target);
    state->name = nameOf(state->target);
    const std::wstring folder = folderOf(state->target);
    const OwnedHandle folderHandle(openToLook(folder));
    if (!folderHandle.valid() || !informationOf(folderHandle.get(), information)) {
        error = failure(state->target, ::GetLastError());
        return nullptr;
    }
    state->folderIdentity = identityOf(information);

    const std::wstring prefix = folder + L"\\." + state->name.substr(0, keptNameLength) + L".";
    HANDLE made = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < nameAttempts && made == INVALID_HANDLE_VALUE; ++attempt) {
        const std::wstring candidate = prefix + uniqueSuffix();
        const EndingHeld ending;
        made =
            ::CreateFileW(candidate.c_str(), GENERIC_WRITE | DELETE, shareAll, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (made == INVALID_HANDLE_VALUE) {
            if (::GetLastError() != ERROR_FILE_EXISTS) {
                error = failure(state->target, ::GetLastError());
                return nullptr;
            }
            continue;
        }
        state->temporaryPath = candidate;
        const HANDLE self = ::GetCurrentProcess();
        if (!::DuplicateHandle(self, made, self, &state->held, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
            error = failure(state->target, ::GetLastError());
            state->held = INVALID_HANDLE_VALUE;
            deleteOnClose(made);
            ::CloseHandle(made);
            return nullptr;
        }
        if (!temporary.live) {
            temporary.held = state->held;
            temporary.live = true;
            state->recorded = true;
            addEndingAction(removeTemporaryFile);
        }
    }
    if (made == INVALID_HANDLE_VALUE) {
        error = failure(state->target, ERROR_FILE_EXISTS);
        return nullptr;
    }
    state->fd = descriptorOf(made);
    if (state->fd < 0) {
        error = state->shownTarget + ": " + std::strerror(errno);
        return nullptr;
    }
    return finished(std::move(state));
}

std::string OutputFile::replace() {
    State& state = *state_;
    if (state.direct) {
        const int closed = ::_close(state.fd);
        state.fd = -1;
        return closed == 0 ? std::string() : std::strerror(errno);
    }
    const auto file = reinterpret_cast<HANDLE>(::_get_osfhandle(state.fd));
    const bool flushed = ::FlushFileBuffers(file) != 0;
    const DWORD flushError = ::GetLastError();
    const bool closed = ::_close(state.fd) == 0;
    const int closeError = errno;
    state.fd = -1;
    if (!flushed) {
        return systemMessage(flushError);
    }
    if (!closed) {
        return std::strerror(closeError);
    }
    const EndingHeld ending;
    if (!stillNames(state.temporaryPath, state.held)) {
        return "its temporary file " + utf8FromWide(state.temporaryPath) + " was taken away";
    }
    // What has taken the target's place since the run began (a folder) is not the run's to
    // replace.
    const DWORD attributes = ::GetFileAttributesW(state.target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return "it is no longer a regular file";
    }
    // The system's replacing opens the file as no other handle may hold it open: the record of
    // it is given up first, and a temporary file that then cannot take the target's place is
    // deleted by its name.
    state.forgetRecord();
    ::CloseHandle(state.held);
    state.held = INVALID_HANDLE_VALUE;
    // A file that is there is replaced so that the new one takes over its attributes and its
    // access rights, as its permission bits are kept on POSIX.
    const bool replaced =
        attributes != INVALID_FILE_ATTRIBUTES
            ? ::ReplaceFileW(state.target.c_str(), state.temporaryPath.c_str(), nullptr,
                             REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
            : ::MoveFileExW(state.temporaryPath.c_str(), state.target.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!replaced) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(state.temporaryPath.c_str());
        return systemMessage(error);
    }
    // Not every system's replacing carries the attributes over (Wine's does not).
    constexpr DWORD keptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        ::SetFileAttributesW(state.target.c_str(), (attributes & keptAttributes) != 0
                                                       ? attributes & keptAttributes
                                                       : FILE_ATTRIBUTE_NORMAL);
    }
    state.replaced = true;
    state.forgetRecord();
    return {};
}

}  // namespace vqr
