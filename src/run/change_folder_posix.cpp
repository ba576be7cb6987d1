#include "run/change_folder.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace vqr {

std::string changeFolder(const std::string& path) {
    if (::chdir(path.c_str()) == 0) {
        return {};
    }
    return std::strerror(errno);
}

std::string currentFolder() {
    // A folder deeper than PATH_MAX is still a folder: the buffer grows until its path fits.
    for (std::vector<char> buffer(PATH_MAX); buffer.size() <= 64 * PATH_MAX;
         buffer.resize(buffer.size() * 2)) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
            return buffer.data();
        }
        if (errno != ERANGE) {
            break;
        }
    }
    return {};
}

}  // namespace vqr
