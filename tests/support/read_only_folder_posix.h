#pragma once

#include <filesystem>

namespace vqr::test {

// Makes a folder refuse new entries for real: read-only for an ordinary user, immutable for root
// (whom permissions do not stop), until the guard ends.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(const std::filesystem::path& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Whether creating a file in the folder now fails.
    bool refusesNewFiles() const;
    // The system's reason for refusing them, as the program reports it.
    const char* refusalReason() const {
        return immutable_ ? "operation not permitted" : "permission denied";
    }

  private:
    bool setImmutable(bool on) const;

    std::filesystem::path folder_;
    bool immutable_ = false;
};

}  // namespace vqr::test
