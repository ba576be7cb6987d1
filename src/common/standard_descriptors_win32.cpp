#include "common/standard_descriptors.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <initializer_list>

namespace vqr {

// A program started without a standard handle has none, and the C runtime no descriptor for it.
bool prepareStandardDescriptors() {
    for (const int fd : {0, 1, 2}) {
        if (::_get_osfhandle(fd) != -1) {
            ::_setmode(fd, _O_BINARY);
            continue;
        }
        const int opened = ::_open("NUL", fd == 0 ? _O_RDONLY | _O_BINARY : _O_WRONLY | _O_BINARY);
        if (opened < 0) {
            return false;
        }
        if (opened != fd) {
            const bool moved = ::_dup2(opened, fd) == 0;
            ::_close(opened);
            if (!moved) {
                return false;
            }
        }
        const DWORD which[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
        ::SetStdHandle(which[fd], reinterpret_cast<HANDLE>(::_get_osfhandle(fd)));
    }
    return true;
}

}  // namespace vqr
