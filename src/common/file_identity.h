#pragma once

#include <cstdint>

namespace vqr {

// Which file a file is, whatever name it goes by: its device and inode (on Windows its volume's
// serial number and its file index).
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

}  // namespace vqr
