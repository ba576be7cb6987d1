#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vqr::test {

// A fresh folder under the system's temporary directory, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes `bytes` to the file `name` below the folder (creating its folders).
    std::filesystem::path write(const std::string& name, std::string_view bytes) const;
    // The bytes of the file `name` below the folder.
    std::string read(const std::string& name) const;
    // `text` with every `mark` in it replaced by the folder's full path, as the program finds
    // it (links followed): for the lines the program writes about the folder.
    std::string withPathFor(std::string text, std::string_view mark) const;

  private:
    std::filesystem::path path_;
};

// `path` in UTF-8, as the program's command line gives a path on every system.
inline std::string utf8Path(const std::filesystem::path& path) {
    const std::u8string bytes = path.u8string();
    return std::string(bytes.begin(), bytes.end());
}

// Makes `directory` the current directory until the guard ends.
class CurrentDirectory {
  public:
    explicit CurrentDirectory(const std::filesystem::path& directory);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};

}  // namespace vqr::test
