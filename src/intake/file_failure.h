#pragma once

#include <string>

#include "common/failure.h"

namespace vqr {

// What a file layer was doing when the system said no.
enum class FileAction { Reading, WorkFile, Deleting, Transfer };

// Why the system said no, in the causes the program tells apart; each platform's file layer sorts
// its own error codes into these.
enum class FileCause {
    NotFound,      // no such file
    PathNotFound,  // a folder on the way is missing or no folder
    LinkLoop,      // too many links on the way
    AccessDenied,  // refused, or a folder or a read-only file system where a file was meant
    InUse,         // a sharing or lock violation, a busy file
    TooManyFiles,  // no handle left
    DiskFull,      // no space, or a file at its size limit
    NameTooLong,   // a name or path over the file system's limits
    NoDevice,      // a missing or unready device or drive
    OutOfMemory,   // too little memory
    DeviceError,   // the device failed
    Other,         // anything else
};

// The error number of a refusal: the same cause means different things in different actions.
int fileFailure(FileCause cause, FileAction action);

// The causes of a configuration path that leads to no file, worded alike on every system:
// `written` as the configuration holds it, the folders and files by their full paths as the file
// layer shows them. The last name is missing: where a relative path was looked for, `folder`.
FailureCause fileNotFoundCause(const std::string& written, bool absolute,
                               const std::string& folder);
// A folder on the way is missing (err::PathNotFound).
FailureCause noFolderCause(const std::string& written, const std::string& missingFolder);
// A file stands where the path needs a folder (err::PathNotFound).
FailureCause notAFolderCause(const std::string& written, const std::string& file);

}  // namespace vqr
