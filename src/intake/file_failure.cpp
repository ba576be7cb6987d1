#include "intake/file_failure.h"

#include "common/failure.h"

namespace vqr {

// ENOENT, sorted into NotFound, gives PathFileAccessError from openWorkFile but FileNotFound from
// deleteFile.
int fileFailure(FileCause cause, FileAction action) {
    switch (cause) {
        case FileCause::NotFound:
            // A work file is created when it is missing: its name refers to nothing usable.
            return action == FileAction::WorkFile ? err::PathFileAccessError : err::FileNotFound;
        case FileCause::PathNotFound:
            return err::PathNotFound;
        // Work files are opened with O_NOFOLLOW, so there this cause can mean that the name itself
        // is a link, not that a folder is unreachable.
        case FileCause::LinkLoop:
            return action == FileAction::Reading ? err::PathNotFound : err::PathFileAccessError;
        case FileCause::AccessDenied:
            return err::PathFileAccessError;
        // Not to be confused with AccessDenied, which gives PathFileAccessError instead of
        // PermissionDenied.
        case FileCause::InUse:
            return err::PermissionDenied;
        case FileCause::TooManyFiles:
            return err::TooManyFiles;
        case FileCause::DiskFull:
            return err::DiskFull;
        case FileCause::NameTooLong:
            return err::BadFileName;
        case FileCause::NoDevice:
            // A work file is only ever a plain file in the current folder.
            return action == FileAction::Reading ? err::DeviceUnavailable
                                                 : err::PathFileAccessError;
        case FileCause::OutOfMemory:
            return err::OutOfMemory;
        case FileCause::DeviceError:
            return err::DeviceIoError;
        case FileCause::Other:
            break;
    }
    switch (action) {
        case FileAction::Reading:
            return err::FileNotFound;
        case FileAction::Transfer:
            return err::DeviceIoError;
        case FileAction::WorkFile:
        case FileAction::Deleting:
            return err::PathFileAccessError;
    }
    // Reached only when the action is none of the enumerators; it keeps every path returning a
    // value.
    return err::DeviceIoError;
}

FailureCause fileNotFoundCause(const std::string& written, bool absolute,
                               const std::string& folder) {
    return {written, {}, absolute ? " was not found" : " was not found in " + folder};
}

FailureCause noFolderCause(const std::string& written, const std::string& missingFolder) {
    return {written, {}, ": there is no folder " + missingFolder};
}

FailureCause notAFolderCause(const std::string& written, const std::string& file) {
    return {written, {}, ": " + file + " is a file, not a folder"};
}

}  // namespace vqr
