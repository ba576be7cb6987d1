/*
 * Gives a test a folder of its own, with helpers to write and read files in it, and a guard that
 * changes the current directory for a while. Both destructors ignore errors, so that cleaning up
 * throws nothing.
 */
#include "support/temp_dir.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace vqr::test {

TempDir::TempDir() {
    // A name no other folder has: create_directory says whether it made the folder itself.
    std::random_device seed;
    std::mt19937_64 dice((static_cast<std::uint64_t>(seed()) << 32) | seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / ("vqrinfo-test-" + std::to_string(dice()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::write(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    // Lets `name` contain subfolders: "a/b.txt" first creates "a".
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string TempDir::withPathFor(std::string text, std::string_view mark) const {
    // The canonical path has its symbolic links resolved.
    const std::string folder = std::filesystem::canonical(path_).string();
    // Each search starts again at the beginning, so `mark` must not be empty or occur in the
    // folder's path, or the loop would not end.
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;) {
        text.replace(at, mark.size(), folder);
    }
    return text;
}

// The current directory belongs to the whole process, so nested guards must end in reverse order.
CurrentDirectory::CurrentDirectory(const std::filesystem::path& directory)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
}

CurrentDirectory::~CurrentDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

}  // namespace vqr::test
