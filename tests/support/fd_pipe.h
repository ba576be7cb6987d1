#pragma once

#include <string>
#include <string_view>

namespace vqr::test {

// A pipe between two descriptors of the C runtime, both closed with it.
class FdPipe {
  public:
    FdPipe();
    ~FdPipe();
    FdPipe(const FdPipe&) = delete;
    FdPipe& operator=(const FdPipe&) = delete;

    int readFd() const { return fds_[0]; }
    int writeFd() const { return fds_[1]; }
    // Writes `bytes` to the writing end; false when they did not all go.
    bool write(std::string_view bytes);
    // Closes the writing end, so that the reader comes to the end.
    void closeWriting();
    // Closes the writing end and reads everything up to the end.
    std::string readAll();

  private:
    int fds_[2]{-1, -1};
};

}  // namespace vqr::test
