// Measures vqrinfo in an 80 x 50 pseudo-terminal on a league folder: the CPU it uses while it
// waits for a key, and the bytes it writes to the terminal against the bytes of the text it
// shows. Usage:
//   vqr_terminal_figures --program PATH --league FOLDER [--wait SECONDS] [--repeats N]
//                        [--save-output FILE]
// --save-output keeps the bytes of the first run, to look into them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "output_breakdown.h"
#include "redraw_estimate.h"
#include "report_walk.h"

namespace vqr::bench {

namespace {

struct Settings {
    std::filesystem::path program;
    std::filesystem::path league;
    int waitSeconds = 5;
    int repeats = 5;
    std::filesystem::path savedOutput;
};

[[noreturn]] void usage(const char* problem) {
    std::fprintf(stderr,
                 "%s\nusage: vqr_terminal_figures --program PATH --league FOLDER "
                 "[--wait SECONDS] [--repeats N] [--save-output FILE]\n",
                 problem);
    std::exit(2);
}

int positiveNumber(std::string_view text) {
    const int value = std::atoi(std::string(text).c_str());
    if (value < 1) {
        usage("--wait and --repeats take a whole number of at least 1");
    }
    return value;
}

Settings readSettings(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (i + 1 == argc) {
            usage("every option takes a value");
        }
        const std::string_view value = argv[++i];
        // The program starts in the league folder, so a relative path would no longer hold.
        if (name == "--program") {
            settings.program = std::filesystem::absolute(value);
        } else if (name == "--league") {
            settings.league = std::filesystem::absolute(value);
        } else if (name == "--wait") {
            settings.waitSeconds = positiveNumber(value);
        } else if (name == "--repeats") {
            settings.repeats = positiveNumber(value);
        } else if (name == "--save-output") {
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

ReportWalk checkedWalk(const WalkOptions& options) {
    ReportWalk walk = walkReport(options);
    if (!walk.exitedWithZero || walk.visibleTextBytes.empty()) {
        std::fprintf(stderr,
                     "the run did not go through its key waits to a clean end (%zu key waits, "
                     "exit status %s); its last screen:\n%s",
                     walk.visibleTextBytes.size(), walk.exitedWithZero ? "0" : "not 0",
                     walk.lastScreen.c_str());
        std::exit(1);
    }
    return walk;
}

std::size_t sum(const std::vector<std::size_t>& values) {
    return std::accumulate(values.begin(), values.end(), std::size_t{0});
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
        std::printf("| %s | %zu | %.1f %% | %zu |\n", std::string(byteKindName(kind)).c_str(),
                    tally.bytes, 100.0 * static_cast<double>(tally.bytes) / total, tally.count);
    }
}

void printScreensTable(const ReportWalk& walk) {
    std::printf(
        "\n| written before key wait | bytes | visible text | blanks | cursor moves | colour "
        "changes |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    std::size_t start = 0;
    for (std::size_t page = 0; page <= walk.outputBeforeKey.size(); ++page) {
        const bool closing = page == walk.outputBeforeKey.size();
        const std::size_t end = closing ? walk.output.size() : walk.outputBeforeKey[page];
        const OutputBreakdown part =
            breakDownOutput(std::string_view(walk.output).substr(start, end - start));
        const std::string label = closing ? "after the last key" : std::to_string(page + 1);
        const std::string visible = closing ? "-" : std::to_string(walk.visibleTextBytes[page]);
        std::printf("| %s | %zu | %s | %zu | %zu (%zu B) | %zu (%zu B) |\n", label.c_str(),
                    end - start, visible.c_str(), part[ByteKind::Blank].bytes,
                    part[ByteKind::CursorMove].count, part[ByteKind::CursorMove].bytes,
                    part[ByteKind::Color].count, part[ByteKind::Color].bytes);
        start = end;
    }
}

// What the screens would cost if only their changed rows were sent at each key wait, with the
// program's own bytes for taking over and giving back the terminal.
void printRedrawEstimate(const ReportWalk& walk, std::size_t visible) {
    const OutputBreakdown whole = breakDownOutput(walk.output);
    const std::size_t handling = whole[ByteKind::Mode].bytes + whole[ByteKind::Erase].bytes +
                                 whole[ByteKind::ScrollRegion].bytes +
                                 whole[ByteKind::OtherEscape].bytes +
                                 whole[ByteKind::Control].bytes;
    std::size_t redraw = 0;
    const ScreenSnapshot* before = nullptr;
    const ScreenSnapshot blank =
        blankSnapshot(static_cast<int>(walk.screens.front().size()),
                      static_cast<int>(walk.screens.front().front().size()));
    for (const ScreenSnapshot& screen : walk.screens) {
        redraw += rowRedrawBytes(before == nullptr ? blank : *before, screen);
        before = &screen;
    }
    std::printf(
        "\nEstimate: sending at each key wait only the rows that differ from the screen shown, "
        "each row in one piece, would write %zu bytes (%zu for the screens, %zu for modes, "
        "erases and the ending): ratio %.2f\n",
        redraw + handling, redraw, handling,
        static_cast<double>(redraw + handling) / static_cast<double>(visible));
}

int run(const Settings& settings) {
    WalkOptions quick{settings.program, settings.league};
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

    const ReportWalk& first = walks.front();
    const bool allAlike = std::all_of(walks.begin(), walks.end(), [&](const ReportWalk& walk) {
        return walk.output == first.output && walk.visibleTextBytes == first.visibleTextBytes;
    });
    const std::size_t visible = sum(first.visibleTextBytes);
    std::printf("\nTerminal bytes, whole run (%zu key waits):\n", first.visibleTextBytes.size());
    std::printf("written to the terminal: %zu bytes (%s in all %zu runs)\n", first.output.size(),
                allAlike ? "the same" : "NOT the same", walks.size());
    std::printf("visible text of the screens before each key: %zu bytes\n", visible);
    std::printf("ratio: %.2f\n",
                static_cast<double>(first.output.size()) / static_cast<double>(visible));
    printBreakdownTable(first);
    printScreensTable(first);
    printRedrawEstimate(first, visible);
    std::printf("\nFor the README:\n\n");
    const auto [lowest, highest] =
        std::minmax_element(perSecondOfWaiting.begin(), perSecondOfWaiting.end());
    std::printf(
        "| CPU while the report waits for a key (80 x 50 pseudo-terminal, %d s at the first page "
        "wait, less a run that gets its keys at once) | %.3f ms per second of waiting, median of "
        "%d pairs (from %.3f to %.3f; a run without waiting uses %.1f ms) | `bench/figures.sh` "
        "|\n",
        settings.waitSeconds, median(perSecondOfWaiting), settings.repeats, *lowest, *highest,
        median(quickCpu));
    std::printf(
        "| bytes written to the terminal for the whole report, against the bytes of the visible "
        "text of its %zu screens | %zu against %zu: ratio %.2f | `bench/figures.sh` |\n",
        first.visibleTextBytes.size(), first.output.size(), visible,
        static_cast<double>(first.output.size()) / static_cast<double>(visible));
    if (!settings.savedOutput.empty()) {
        std::ofstream(settings.savedOutput, std::ios::binary) << first.output;
    }
    return allAlike ? 0 : 1;
}

}  // namespace

}  // namespace vqr::bench

int main(int argc, char** argv) {
    try {
        return vqr::bench::run(vqr::bench::readSettings(argc, argv));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vqr_terminal_figures: %s\n", failure.what());
        return 1;
    }
}
