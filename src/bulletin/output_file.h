#pragma once

#include <memory>
#include <string>

namespace vqr {

// The file of --output, written as FILE.tmp beside it, which replaces FILE only when the run
// has written a whole report: a run that fails leaves FILE as it was.
class OutputFile {
  public:
    // Creates FILE.tmp afresh (whatever was there goes first); null, with the reason in `error`,
    // when it cannot.
    static std::unique_ptr<OutputFile> create(const std::string& path, std::string& error);
    // Removes FILE.tmp unless it became FILE.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    int fd() const { return fd_; }
    const std::string& temporaryPath() const { return temporaryPath_; }
    // Puts FILE.tmp on the disk and renames it over FILE. Empty when it did, else why not.
    std::string replace();

  private:
    OutputFile(std::string path, std::string temporaryPath, int fd);

    std::string path_;
    std::string temporaryPath_;
    int fd_;
    bool replaced_ = false;
};

}  // namespace vqr
