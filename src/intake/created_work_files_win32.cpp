#include "intake/created_work_files_win32.h"

#include "common/ending_held.h"
#include "common/wide_text_win32.h"
#include "intake/created_file_record.h"

namespace vqr {

namespace {

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool sameFile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return ::GetFileInformationByHandle(a, &first) && ::GetFileInformationByHandle(b, &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// The record's primitives on Windows: handles, CreateFileW's rights, every file shared in every
// way and a reparse point opened itself; the console's ending events run their actions on a
// thread of their own, beside the program's.
struct Win32Files {
    using Char = wchar_t;
    using Handle = HANDLE;
    using Access = DWORD;

    static Handle none() { return INVALID_HANDLE_VALUE; }

    static Handle openExisting(const wchar_t* name, DWORD rights) {
        return ::CreateFileW(name, rights, shareAll, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    }
    static Handle createExclusive(const wchar_t* name, DWORD rights) {
        return ::CreateFileW(name, rights, shareAll, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    }
    static bool lastWasMissing() { return ::GetLastError() == ERROR_FILE_NOT_FOUND; }
    static bool lastWasTaken() { return ::GetLastError() == ERROR_FILE_EXISTS; }
    static void refuse(Unrecordable why) {
        ::SetLastError(why == Unrecordable::NameTooLong ? ERROR_FILENAME_EXCED_RANGE
                                                        : ERROR_TOO_MANY_OPEN_FILES);
    }

    // A work file opened for reading was as a rule written by this run just before, and a
    // rewritten one was there before: opened as it is first, it costs one call.
    static bool opensExistingFirst(DWORD) { return true; }

    static constexpr bool keepsCreatedHandle = false;
    static Handle hold(HANDLE file) {
        const HANDLE self = ::GetCurrentProcess();
        HANDLE held = INVALID_HANDLE_VALUE;
        if (!::DuplicateHandle(self, file, self, &held, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
            return INVALID_HANDLE_VALUE;
        }
        return held;
    }
    static void release(HANDLE held) { ::CloseHandle(held); }

    // The file that has the name now is opened itself, and deleted through that very handle only
    // when it is ours: no other file can take the name in between.
    static void removeIfSame(const wchar_t* name, HANDLE held) {
        const HANDLE named = openExisting(name, DELETE | FILE_READ_ATTRIBUTES);
        if (named == INVALID_HANDLE_VALUE) {
            return;
        }
        if (sameFile(named, held)) {
            FILE_DISPOSITION_INFO disposition{};
            disposition.DeleteFile = TRUE;
            ::SetFileInformationByHandle(named, FileDispositionInfo, &disposition,
                                         sizeof disposition);
        }
        ::CloseHandle(named);
    }

    using EndingHeld = vqr::EndingHeld;
    // An ending action may be reading a record on its own thread while this one forgets it.
    static constexpr bool endingRunsAlongside = true;
};

CreatedFileRecord<Win32Files> created;

}  // namespace

HANDLE openRecordingCreation(const std::wstring& name, DWORD rights) {
    return created.open(name, rights);
}

void forgetCreatedFile(const std::string& name) {
    created.forget(wideFromOem(name));
}

void removeCreatedWorkFiles() {
    created.removeAll();
}

}  // namespace vqr
