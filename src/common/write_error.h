#pragma once

#include <cerrno>

namespace vqr {

// The failure of a stream of writes that is told: the first (those after it follow from it), as
// the system's error code, or EIO where the system named none. Kept once.
class FirstWriteError {
  public:
    // After a write that failed, `error` the code it gave (errno on POSIX).
    void keep(int error) {
        if (code_ == 0) {
            code_ = error != 0 ? error : EIO;
        }
    }
    // 0 while every write went out.
    int code() const { return code_; }

  private:
    int code_ = 0;
};

}  // namespace vqr
