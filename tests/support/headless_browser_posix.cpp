/*
 * Runs the browser script through a shell, collects its standard output and turns an unsuccessful
 * end into an exception. The two public functions differ in the options they pass; screenshot
 * drops the output, since the picture goes to the file its options name.
 */
#include "support/headless_browser.h"

#include <sys/wait.h>

#include <cstdio>
#include <stdexcept>

namespace vqr::test {

namespace {

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        // Within single quotes the shell takes all but the quote itself literally, so a quote
        // closes the string, adds an escaped one and reopens: it's becomes 'it'\''s'.
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// Runs the script with `arguments` and the page's address last; what it writes to standard
// output.
std::string runBrowser(const std::string& arguments, const std::filesystem::path& page) {
    const std::string url = "file://" + std::filesystem::absolute(page).string();
    // `arguments` goes in unquoted because it may hold several options; callers quote the paths in
    // it.
    const std::string command = quoted(VQR_HEADLESS_CHROMIUM) + " " + arguments + " " + quoted(url);
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("no shell to run the browser");
    }
    std::string output;
    char chunk[8192];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
        output.append(chunk, got);
    }
    const int status = ::pclose(pipe);
    // A shell ended by a signal has no exit status, so WIFEXITED is asked first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("headless chromium failed (" + command + ")");
    }
    return output;
}

}  // namespace

std::string dumpDom(const std::filesystem::path& page) {
    return runBrowser("--dump-dom", page);
}

void screenshot(const std::filesystem::path& page, const std::filesystem::path& png, int width,
                int height) {
    runBrowser("--hide-scrollbars --screenshot=" + quoted(png.string()) +
                   " --window-size=" + std::to_string(width) + "," + std::to_string(height),
               page);
}

}  // namespace vqr::test
