// Measures vqrinfo in an 80 x 50 pseudo-terminal on a league folder: the CPU it uses while it
// waits for a key, and the bytes it writes to the terminal for the report. The screens it shows
// at its key waits (replayed through libvterm) are checked against the plain-text mode's
// screens of the same league; the bytes, screen by screen, are set beside those of the optimal
// row-major encoder for the same screens (optimal_encoder.h) and, when their paths are given,
// of S-Lang's and ncurses's painting of the same cells (the painters of bench/). Usage:
//   vqr_terminal_figures --program PATH --league FOLDER [--wait SECONDS] [--repeats N]
//                        [--slang-painter PATH] [--ncurses-painter PATH] [--save-output FILE]
// --save-output keeps the bytes of the first run, to look into them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "optimal_encoder.h"
#include "output_breakdown.h"
#include "report_walk.h"
#include "screen_file.h"
#include "support/plain_screens.h"

namespace vqr::bench {

namespace {

namespace fs = std::filesystem;

// An empty painter path leaves that painter out of the tables, and an empty savedOutput keeps no
// file; readSettings insists on the program and the league only.
struct Settings {
    fs::path program;
    fs::path league;
    int waitSeconds = 5;
    int repeats = 5;
    fs::path slangPainter;
    fs::path ncursesPainter;
    fs::path savedOutput;
};

// Ends with status 2, so a script can tell a wrong command line from a failed measurement, which
// ends with 1.
[[noreturn]] void usage(const char* problem) {
    std::fprintf(stderr,
                 "%s\nusage: vqr_terminal_figures --program PATH --league FOLDER "
                 "[--wait SECONDS] [--repeats N] [--slang-painter PATH] [--ncurses-painter PATH] "
                 "[--save-output FILE]\n",
                 problem);
    std::exit(2);
}

// Leaves through std::exit, which runs no destructors of the callers' local objects: whatever must
// be tidied up, such as painterBytes's temporary file, has to be gone before the call.
[[noreturn]] void failed(const std::string& problem) {
    std::fprintf(stderr, "vqr_terminal_figures: %s\n", problem.c_str());
    std::exit(1);
}

// atoi gives 0 for text that does not start with a number, so the one test turns away such text as
// well as 0 and negative numbers. The lower bound matters later: run divides by the wait, and its
// medians and walks.front() need at least one pair of runs.
int positiveNumber(std::string_view text) {
    const int value = std::atoi(std::string(text).c_str());
    if (value < 1) {
        usage("--wait and --repeats take a whole number of at least 1");
    }
    return value;
}

// Takes the arguments as pairs of name and value, so i moves on twice a round, and a name in last
// place is refused before a value is read. An option given twice keeps its last value.
Settings readSettings(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (i + 1 == argc) {
            usage("every option takes a value");
        }
        const std::string_view value = argv[++i];
        // The programs start in the league folder, so a relative path would no longer hold.
        if (name == "--program") {
            settings.program = fs::absolute(value);
        } else if (name == "--league") {
            settings.league = fs::absolute(value);
        } else if (name == "--wait") {
            settings.waitSeconds = positiveNumber(value);
        } else if (name == "--repeats") {
            settings.repeats = positiveNumber(value);
        } else if (name == "--slang-painter") {
            settings.slangPainter = fs::absolute(value);
        } else if (name == "--ncurses-painter") {
            settings.ncursesPainter = fs::absolute(value);
        } else if (name == "--save-output") {
            // Left as given, because this process opens the file itself and does not move to the
            // league folder.
            settings.savedOutput = value;
        } else {
            usage("unknown option");
        }
    }
    if (settings.program.empty() || settings.league.empty()) {
        usage("--program and --league are needed");
    }
    return settings;
}

// Sorts its own copy, so the caller's values keep the order of the runs. An even count gives the
// mean of the middle two: 1, 2, 4 and 10 give (2 + 4) / 2 = 3. The list must not be empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void printSpread(const char* what, const std::vector<double>& values, const char* unit) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::printf("%s: median %.3f %s, min %.3f, max %.3f (%zu runs)\n", what, median(values), unit,
                *low, *high, values.size());
}

double milliseconds(std::chrono::microseconds time) {
    return static_cast<double>(time.count()) / 1000.0;
}

// Hands back only a walk that ended with status 0 and has at least one screen, so later code may
// use screens.front(); otherwise the whole measurement stops and the message shows the last
// screen.
ReportWalk checkedWalk(const WalkOptions& options) {
    ReportWalk walk = walkReport(options);
    if (!walk.exitedWithZero || walk.screens.empty()) {
        failed("the run did not go through its key waits to a clean end (" +
               std::to_string(walk.screens.size()) + " key waits, exit status " +
               (walk.exitedWithZero ? "0" : "not 0") + "); its last screen:\n" + walk.lastScreen);
    }
    return walk;
}

// The screens at the key waits are those of the plain-text mode, on black, in colours.
void checkScreens(const Settings& settings, const ReportWalk& walk) {
    test::PtyOptions options;
    options.program = settings.program;
    options.directory = settings.league;
    const auto plain = test::plainScreens(options);
    if (plain.size() != walk.screens.size()) {
        failed("the terminal run waited " + std::to_string(walk.screens.size()) +
               " times, the plain-text run wrote " + std::to_string(plain.size()) + " screens");
    }
    for (std::size_t k = 0; k < plain.size(); ++k) {
        const std::string mismatch = plainTextDifference(walk.screens[k], plain[k]);
        if (!mismatch.empty()) {
            failed("screen " + std::to_string(k + 1) + " at its key wait: " + mismatch);
        }
    }
    std::printf("screens at the %zu key waits: each as the plain-text mode shows it, on black\n",
                plain.size());
}

// The optimal stream, replayed, shows every screen: the figure is one that can be written.
void checkReplay(const OptimalPaint& optimal, const std::vector<CellGrid>& screens) {
    // One terminal is kept for all screens, so each stretch of bytes is judged on top of what the
    // ones before it left there.
    test::VTermScreen terminal(screens.front().rows(), screens.front().columns());
    // Turns automatic wrapping off, so that a character in the last column does not carry the text
    // on to the next row.
    terminal.feed("\x1b[?7l");
    std::size_t at = 0;
    for (std::size_t k = 0; k < screens.size(); ++k) {
        // Here `at` is where this screen's bytes begin: with counts 900 and 120 the second screen
        // takes 120 bytes from 900.
        terminal.feed(std::string_view(optimal.bytes).substr(at, optimal.bytesPerScreen[k]));
        at += optimal.bytesPerScreen[k];
        const std::string difference = cellGridDifference(cellGridOf(terminal), screens[k]);
        if (!difference.empty()) {
            failed("the optimal stream misses screen " + std::to_string(k + 1) + ": " + difference);
        }
    }
}

// A painter's bytes for the same screens, page by page; empty when no painter is given.
std::vector<std::size_t> painterBytes(const fs::path& painter, const std::vector<CellGrid>& screens,
                                      std::size_t& total) {
    // Set before the early return, so that a caller without a painter gets 0.
    total = 0;
    if (painter.empty()) {
        return {};
    }
    const fs::path file =
        fs::temp_directory_path() / ("vqr-screens-" + std::to_string(std::random_device{}()));
    {
        // The inner scope closes the stream, so that the text is written out before the painter
        // opens the file.
        std::ofstream out(file, std::ios::binary);
        writeScreens(out, screens);
    }
    // The rows and columns keep their defaults, 50 x 80, as in run's walks, so the painter's
    // terminal has the size of the screens it paints.
    WalkOptions options;
    options.program = painter;
    options.arguments = {file.string()};
    // The S-Lang painter takes its locale from the environment, and the glyphs in the file are
    // UTF-8.
    options.environment = {{"LC_ALL", "C.UTF-8"}};
    options.directory = fs::temp_directory_path();
    const ReportWalk walk = walkReport(options, static_cast<int>(screens.size()));
    fs::remove(file);
    if (!walk.exitedWithZero || walk.screens.size() != screens.size()) {
        failed(painter.filename().string() + " did not paint every screen");
    }
    // Compares characters only, with trailing blanks cut; colours and cursor are not looked at.
    // The equal counts tested above keep k within walk.screens.
    for (std::size_t k = 0; k < screens.size(); ++k) {
        for (int row = 1; row <= screens[k].rows(); ++row) {
            if (walk.screens[k].rowText(row) != screens[k].rowText(row)) {
                failed(painter.filename().string() + " painted screen " + std::to_string(k + 1) +
                       " wrongly at row " + std::to_string(row));
            }
        }
    }
    std::vector<std::size_t> pages;
    // Runs one past the last screen to take in the bytes after the last key: 3 screens give 4
    // entries, and printBytes's closing row reads the fourth.
    for (std::size_t k = 0; k <= screens.size(); ++k) {
        pages.push_back(walk.bytesOfPage(k));
    }
    total = walk.output.size();
    return pages;
}

void printBreakdownTable(const ReportWalk& walk) {
    const OutputBreakdown whole = breakDownOutput(walk.output);
    const auto total = static_cast<double>(whole.totalBytes());
    std::printf("\n| part of the output | bytes | share | sequences or characters |\n");
    std::printf("|---|---:|---:|---:|\n");
    for (std::size_t k = 0; k < byteKindCount; ++k) {
        const auto kind = static_cast<ByteKind>(k);
        const KindTally& tally = whole[kind];
        if (tally.bytes == 0) {
            continue;
        }
        // The string made here ends in the zero byte that %s needs and lives until printf returns.
        std::printf("| %s | %zu | %.1f %% | %zu |\n", std::string(byteKindName(kind)).c_str(),
                    tally.bytes, 100.0 * static_cast<double>(tally.bytes) / total, tally.count);
    }
}

// An empty list stands for a painter that was not given. Otherwise k may go up to the number of
// screens, the entry for the bytes after the last key.
std::string cellOf(const std::vector<std::size_t>& pages, std::size_t k) {
    return pages.empty() ? std::string("-") : std::to_string(pages[k]);
}

// The terminal bytes, page by page, and against the other painters.
void printBytes(const Settings& settings, const ReportWalk& walk) {
    const OptimalPaint optimal = optimalPaint(walk.screens);
    checkReplay(optimal, walk.screens);
    // The optimal encoder takes the terminal over and gives it back with the program's bytes.
    const std::size_t takeOver =
        breakDownOutput(
            std::string_view(walk.output).substr(0, walk.bytesOfPage(0)))[ByteKind::Mode]
            .bytes;
    // The optimal column gets the program's own closing bytes, so that part adds the same to both
    // totals.
    const std::size_t ending = walk.bytesOfPage(walk.screens.size());
    std::size_t slangTotal = 0;
    std::size_t ncursesTotal = 0;
    const auto slang = painterBytes(settings.slangPainter, walk.screens, slangTotal);
    const auto ncurses = painterBytes(settings.ncursesPainter, walk.screens, ncursesTotal);

    std::printf("\n| written before key wait | vqrinfo | optimal row-major | S-Lang | ncurses |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (std::size_t k = 0; k <= walk.screens.size(); ++k) {
        const bool closing = k == walk.screens.size();
        // The first screen also carries the take-over bytes: 900 for the screen and 40 for the
        // take-over make 940. The closing row repeats the program's own count.
        const std::size_t best =
            closing ? ending : optimal.bytesPerScreen[k] + (k == 0 ? takeOver : 0);
        std::printf("| %s | %zu | %zu | %s | %s |\n",
                    closing ? "after the last key" : std::to_string(k + 1).c_str(),
                    walk.bytesOfPage(k), best, cellOf(slang, k).c_str(),
                    cellOf(ncurses, k).c_str());
    }
    const std::size_t optimalTotal = optimal.total() + takeOver + ending;
    const double ratio =
        static_cast<double>(walk.output.size()) / static_cast<double>(optimalTotal);
    std::printf("| whole report | %zu | %zu | %s | %s |\n", walk.output.size(), optimalTotal,
                slang.empty() ? "-" : std::to_string(slangTotal).c_str(),
                ncurses.empty() ? "-" : std::to_string(ncursesTotal).c_str());
    std::printf("\nvqrinfo against the optimal row-major encoder: ratio %.2f\n", ratio);
    printBreakdownTable(walk);
    std::printf("\nFor the README:\n\n");
    std::printf(
        "| bytes written to the terminal for the whole report (%zu screens), against an optimal "
        "row-major encoder of the same screens%s | %zu against %zu: ratio %.2f%s | "
        "`bench/figures.sh` |\n",
        walk.screens.size(), slang.empty() ? "" : ", S-Lang and ncurses", walk.output.size(),
        optimalTotal, ratio,
        slang.empty() ? ""
                      : ("; S-Lang " + std::to_string(slangTotal) + ", ncurses " +
                         std::to_string(ncursesTotal))
                            .c_str());
}

// Measures in pairs, a run without a wait and one with it. The two differ only in firstWait, so
// subtracting takes out the cost of starting and painting. The checks and the byte tables use the
// first run; the status is 1 when the runs' bytes or screens differ, even if the checks passed.
int run(const Settings& settings) {
    WalkOptions quick;
    quick.program = settings.program;
    quick.directory = settings.league;
    WalkOptions waiting = quick;
    waiting.firstWait = std::chrono::seconds(settings.waitSeconds);

    std::vector<double> quickCpu;
    std::vector<double> perSecondOfWaiting;
    std::vector<ReportWalk> walks;
    std::printf("CPU while waiting at the first key wait for %d s, %d pairs of runs:\n\n",
                settings.waitSeconds, settings.repeats);
    std::printf("| pair | run without waiting | run waiting %d s | difference | per second |\n",
                settings.waitSeconds);
    std::printf("|---:|---:|---:|---:|---:|\n");
    for (int pair = 1; pair <= settings.repeats; ++pair) {
        walks.push_back(checkedWalk(quick));
        walks.push_back(checkedWalk(waiting));
        const double fast = milliseconds(walks[walks.size() - 2].cpuTime);
        const double slow = milliseconds(walks.back().cpuTime);
        quickCpu.push_back(fast);
        // With 12.0 ms and 12.5 ms over 5 s this is 0.1 ms/s. Timing noise can make it negative,
        // hence the signed format below.
        perSecondOfWaiting.push_back((slow - fast) / settings.waitSeconds);
        std::printf("| %d | %.3f ms | %.3f ms | %+.3f ms | %+.3f ms/s |\n", pair, fast, slow,
                    slow - fast, perSecondOfWaiting.back());
    }
    std::printf("\n");
    printSpread("CPU of a run without waiting", quickCpu, "ms");
    printSpread("CPU per second of waiting", perSecondOfWaiting, "ms/s");
    std::size_t writtenDuringWaits = 0;
    for (const ReportWalk& walk : walks) {
        writtenDuringWaits += walk.bytesDuringFirstWait;
    }
    std::printf("bytes written during the waits: %zu\n", writtenDuringWaits);

    // Taken only once the list is complete, as push_back may move the elements and leave a
    // reference dangling.
    const ReportWalk& first = walks.front();
    // Runs with a wait are compared too, so output that depends on the time spent waiting shows up
    // here.
    const bool allAlike = std::all_of(walks.begin(), walks.end(), [&](const ReportWalk& walk) {
        return walk.output == first.output && walk.screens == first.screens;
    });
    std::printf("\nTerminal bytes, whole run (%zu key waits): %zu (%s in all %zu runs)\n",
                first.screens.size(), first.output.size(), allAlike ? "the same" : "NOT the same",
                walks.size());
    checkScreens(settings, first);
    printBytes(settings, first);
    const auto [lowest, highest] =
        std::minmax_element(perSecondOfWaiting.begin(), perSecondOfWaiting.end());
    std::printf(
        "| CPU while the report waits for a key (80 x 50 pseudo-terminal, %d s at the first page "
        "wait, less a run that gets its keys at once) | %.3f ms per second of waiting, median of "
        "%d pairs (from %.3f to %.3f; a run without waiting uses %.1f ms) | `bench/figures.sh` "
        "|\n",
        settings.waitSeconds, median(perSecondOfWaiting), settings.repeats, *lowest, *highest,
        median(quickCpu));
    // Reached only after the checks, so a run that fails one leaves no file. Binary mode keeps the
    // bytes as they came, and the unnamed stream closes at the end of the statement.
    if (!settings.savedOutput.empty()) {
        std::ofstream(settings.savedOutput, std::ios::binary) << first.output;
    }
    return allAlike ? 0 : 1;
}

}  // namespace

}  // namespace vqr::bench

// Reading the settings is inside the try as well, since making a path absolute can throw; an
// exception ends with status 1, like failed.
int main(int argc, char** argv) {
    try {
        return vqr::bench::run(vqr::bench::readSettings(argc, argv));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vqr_terminal_figures: %s\n", failure.what());
        return 1;
    }
}
