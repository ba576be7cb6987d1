#pragma once

#include <sys/stat.h>

#include <cstdint>

#include "common/file_identity.h"

namespace vqr {

// The file a status describes: its device and inode.
inline FileIdentity identityOf(const struct stat& status) {
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace vqr
