#include "intake/created_work_files_win32.h"

#include <array>
#include <cstring>

#include "common/ending_held_win32.h"
#include "common/wide_text_win32.h"

namespace vqr {

namespace {

// A handle of the file is held open: while it is, the file system cannot give the file's index
// to another file, so a file of that name with the same index is still the one created.
struct CreatedFile {
    std::array<wchar_t, 64> name{};  // ends with a zero character
    HANDLE held = INVALID_HANDLE_VALUE;
    bool live = false;
};

// Room for the four work files, and for a few names more. Changed only while the ending is held
// off, and read by the ending actions once it has come.
std::array<CreatedFile, 8> created;

// How often a work file that vanishes between finding it there and opening it is created anew.
constexpr int creationAttempts = 3;

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE openExisting(const std::wstring& name, DWORD rights) {
    return ::CreateFileW(name.c_str(), rights, shareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool isNamed(const CreatedFile& file, const std::wstring& name) {
    return file.live && name == file.name.data();
}

// The record of `name`, or room for it; null when there is none.
CreatedFile* slotFor(const std::wstring& name) {
    CreatedFile* unused = nullptr;
    for (CreatedFile& file : created) {
        if (isNamed(file, name)) {
            return &file;
        }
        if (!file.live && unused == nullptr) {
            unused = &file;
        }
    }
    return unused;
}

void forget(CreatedFile& file) {
    file.live = false;
    ::CloseHandle(file.held);
    file.held = INVALID_HANDLE_VALUE;
}

// A name without room is not recorded: the file then stays behind, as every work file did.
void record(const std::wstring& name, HANDLE file) {
    CreatedFile* slot = slotFor(name);
    if (slot == nullptr || name.size() >= slot->name.size()) {
        return;
    }
    if (slot->live) {
        forget(*slot);
    }
    const HANDLE self = ::GetCurrentProcess();
    if (!::DuplicateHandle(self, file, self, &slot->held, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        slot->held = INVALID_HANDLE_VALUE;
        return;
    }
    std::memcpy(slot->name.data(), name.c_str(), (name.size() + 1) * sizeof(wchar_t));
    slot->live = true;
}

bool sameFile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return ::GetFileInformationByHandle(a, &first) && ::GetFileInformationByHandle(b, &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

}  // namespace

HANDLE openRecordingCreation(const std::wstring& name, DWORD rights) {
    // A work file opened for reading was as a rule written by this run just before, and a
    // rewritten one was there before: opened as it is first, it costs one call.
    const HANDLE existing = openExisting(name, rights);
    if (existing != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_NOT_FOUND) {
        return existing;
    }
    for (int attempt = 0; attempt < creationAttempts; ++attempt) {
        {
            const EndingHeld held;
            const HANDLE made =
                ::CreateFileW(name.c_str(), rights, shareAll, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
            if (made != INVALID_HANDLE_VALUE) {
                record(name, made);
                return made;
            }
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) {
            return INVALID_HANDLE_VALUE;
        }
        const HANDLE found = openExisting(name, rights);
        if (found != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_NOT_FOUND) {
            return found;
        }
    }
    return INVALID_HANDLE_VALUE;
}

void forgetCreatedFile(const std::string& name) {
    const std::wstring wide = wideFromOem(name);
    const EndingHeld held;
    for (CreatedFile& file : created) {
        if (isNamed(file, wide)) {
            forget(file);
        }
    }
}

void removeCreatedWorkFiles() {
    for (CreatedFile& file : created) {
        if (!file.live) {
            continue;
        }
        // The file that has the name now is opened itself, and deleted through that very handle
        // only when it is ours: no other file can take the name in between.
        const HANDLE named = openExisting(file.name.data(), DELETE | FILE_READ_ATTRIBUTES);
        if (named != INVALID_HANDLE_VALUE) {
            if (sameFile(named, file.held)) {
                FILE_DISPOSITION_INFO disposition{};
                disposition.DeleteFile = TRUE;
                ::SetFileInformationByHandle(named, FileDispositionInfo, &disposition,
                                             sizeof disposition);
            }
            ::CloseHandle(named);
        }
        forget(file);
    }
}

}  // namespace vqr
