#pragma once

#include <memory>
#include <string>

#include "common/file_identity.h"

namespace vqr {

// The file of --output. A file that is not a regular one (a device, a FIFO, a terminal) is written
// into directly, as a redirection would write into it. A regular file, or a name where there is
// none yet, is written as a temporary file of this run's own beside it, which replaces it only
// once the run has written a whole report: a run that fails leaves it as it was. A symbolic link
// stays as it is: the file it leads to is the one replaced. A replaced file keeps its permission
// bits (and its owner and group, where this process may set them).
class OutputFile {
  public:
    // Finds the file `path` leads to and opens it, or creates the temporary file beside it; null,
    // with the file's absolute path and the reason in `error` ("PATH: REASON"), when it cannot.
    // From then on until the file is dropped, an ending of the program from outside removes the
    // temporary file.
    static std::unique_ptr<OutputFile> create(const std::string& path, std::string& error);
    // Removes the temporary file unless it became the target.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Where the report is written.
    int fd() const;
    // The file the report goes to, as failures name it: absolute, every symbolic link followed.
    const std::string& targetPath() const { return target_.path; }
    // Whether the report goes straight into the target, with no temporary file.
    bool writesDirectly() const { return target_.direct; }
    // Whether the target is the file `file`.
    bool isFile(const FileIdentity& file) const {
        return target_.exists && target_.identity == file;
    }
    // Whether the target is the file `name` in the current folder, or would be it, were that
    // file created: the same folder and the same name where the target is not there yet.
    bool isNamed(const std::string& name) const;
    // Puts the temporary file on the disk and renames it over the target (after a direct write,
    // only closes the target). Empty when it did, else why not.
    std::string replace();

  private:
    // What is known of the target on every system.
    struct Target {
        std::string path;
        bool direct = false;
        bool exists = false;  // whether it was there, as a file, when the run began
        FileIdentity identity;
    };
    // The rest, as each system keeps it.
    struct State;
    OutputFile(Target target, std::unique_ptr<State> state);
    static std::unique_ptr<OutputFile> finished(std::unique_ptr<State> state);

    Target target_;
    std::unique_ptr<State> state_;
};

}  // namespace vqr
