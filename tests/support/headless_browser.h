#pragma once

#include <filesystem>
#include <string>

namespace vqr::test {

// Debian's chromium in headless mode, through scripts/headless-chromium.sh.

// The DOM of the page once the browser has parsed it, as --dump-dom writes it. Throws when the
// browser could not run.
std::string dumpDom(const std::filesystem::path& page);

// A PNG screenshot of the page in a window of `width` x `height` pixels. Throws when the browser
// could not run.
void screenshot(const std::filesystem::path& page, const std::filesystem::path& png, int width,
                int height);

}  // namespace vqr::test
