#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "intake/file_layer.h"

namespace vqr::test {

// A row of the rules for opening a file for reading: a path, the failure it gives and the text of
// the file it opens.
struct OpenCase {
    const char* title;
    std::string path;
    int failure;           // 0 when the file opens
    const char* contents;  // of the file it opens
};

inline void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.title;
}

// The rows that only the file layer of the platform the tests run on keeps, after the rows of
// every file layer (file_layer_test.cpp); each platform's file layer tests define them.
std::vector<OpenCase> platformOpeningRows();

// The bytes of an open file from where it stands to its end, read in small pieces.
inline std::string contentsOf(OpenFile& file) {
    std::string text;
    std::array<std::uint8_t, 7> chunk;
    while (const std::size_t got = file.read(chunk)) {
        text.append(reinterpret_cast<const char*>(chunk.data()), got);
    }
    return text;
}

}  // namespace vqr::test
