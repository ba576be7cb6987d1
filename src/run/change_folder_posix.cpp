/*
 * Wraps POSIX chdir, reading errno straight after a failure, before other calls change it.
 */
#include "run/change_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vqr {

std::string changeFolder(const std::string& path) {
    if (::chdir(path.c_str()) == 0) {
        return {};
    }
    return std::strerror(errno);
}

}  // namespace vqr
