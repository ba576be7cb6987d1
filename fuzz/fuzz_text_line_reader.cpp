// The text-line reader on any file: the input is written to a real file, opened through the file
// layer and read line by line until failure 62. The same bytes are read once more from memory in
// short pieces of varying size, so that line ends also fall on the edges of the reader's
// read-ahead. Each time the lines, with the line ends between them, must make up the file.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/failure.h"
#include "intake/channels.h"
#include "intake/file_layer.h"
#include "intake/file_layer_posix.h"
#include "intake/text_line_reader.h"
#include "support/temp_dir.h"

namespace {

constexpr int channel = 1;
constexpr char ctrlZ = 26;

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "fuzz_text_line_reader: %s\n", what);
    std::abort();
}

void require(bool holds, const char* what) {
    if (!holds) {
        finding(what);
    }
}

// The file every input is written to, in a folder made at start-up and removed when the run ends.
const std::filesystem::path& inputFile() {
    static const vqr::test::TempDir folder;
    static const std::filesystem::path file = folder.path() / "STANDING.TXT";
    return file;
}

void writeInputFile(std::string_view input) {
    std::ofstream out(inputFile(), std::ios::binary | std::ios::trunc);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
    out.close();
    require(static_cast<bool>(out), "cannot write the input file");
}

// A file in memory that hands out its bytes in short reads of varying length.
class PiecewiseFile : public vqr::OpenFile {
  public:
    explicit PiecewiseFile(std::string_view bytes) : bytes_(bytes) {}

    vqr::FileIdentity identity() const override { return {}; }

    std::size_t read(std::span<std::uint8_t> buffer) override {
        static constexpr std::array<std::size_t, 5> pieces{1, 2, 3, 64, 257};
        const std::size_t count =
            std::min({buffer.size(), bytes_.size() - position_, pieces[reads_++ % pieces.size()]});
        std::copy_n(bytes_.data() + position_, count, buffer.data());
        position_ += count;
        return count;
    }

    void write(std::string_view) override { finding("the reader wrote to its file"); }
    void empty() override { finding("the reader emptied its file"); }

  private:
    std::string_view bytes_;
    std::size_t position_ = 0;
    std::size_t reads_ = 0;
};

// No NUL byte and no Ctrl-Z is ever part of a line, and a carriage return only directly after a
// line feed.
void checkLineBytes(std::string_view line) {
    require(line.find('\0') == std::string_view::npos, "a line holds a NUL byte");
    require(line.find(ctrlZ) == std::string_view::npos, "a line holds a Ctrl-Z");
    for (std::size_t i = line.find('\r'); i != std::string_view::npos; i = line.find('\r', i + 1)) {
        require(i > 0 && line[i - 1] == '\n',
                "a line holds a carriage return not after a line feed");
    }
}

std::optional<std::string> nextLine(vqr::Channels& channels) {
    try {
        return vqr::readTextLine(channels, channel);
    } catch (const vqr::Failure& failure) {
        require(failure.number() == vqr::err::InputPastEndOfFile,
                "a line read failed with a number other than 62");
        return std::nullopt;
    }
}

// Reads the channel to its end. The data is the file up to its first Ctrl-Z; each line must be
// the next bytes of the data (NUL bytes left out), followed by the end of the data or by a
// carriage return, which goes with the line, as does a line feed right after it.
void checkReadsWhole(vqr::Channels& channels, std::string_view file) {
    const std::string_view data = file.substr(0, file.find(ctrlZ));
    std::size_t position = 0;
    const auto skipNulBytes = [&] {
        while (position < data.size() && data[position] == '\0') {
            ++position;
        }
    };
    std::size_t bytesReturned = 0;
    for (std::size_t reads = 0;; ++reads) {
        require(reads <= file.size() + 1, "the reader returns more lines than the file has bytes");
        const bool atEnd = vqr::textAtEnd(channels, channel);
        require(atEnd == (position == data.size()), "textAtEnd disagrees with the data left");
        const std::optional<std::string> line = nextLine(channels);
        require(atEnd == !line, "textAtEnd disagrees with whether the next read fails");
        if (!line) {
            break;
        }
        checkLineBytes(*line);
        for (const char byte : *line) {
            skipNulBytes();
            require(position < data.size() && data[position] == byte,
                    "a line is not the next bytes of the file");
            ++position;
        }
        skipNulBytes();
        if (position < data.size()) {
            require(data[position] == '\r', "a line ends before a byte that does not end it");
            ++position;
            if (position < data.size() && data[position] == '\n') {
                ++position;
            }
        }
        bytesReturned += line->size();
    }
    require(bytesReturned <= file.size(), "the lines hold more bytes than the file");
    require(vqr::textAtEnd(channels, channel) && !nextLine(channels),
            "the end of the data does not stay");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    writeInputFile(input);
    vqr::PosixFileLayer fileLayer;
    vqr::Channels fromDisk;
    fromDisk.openText(channel, fileLayer.openForReading(inputFile().string()));
    checkReadsWhole(fromDisk, input);

    vqr::Channels inPieces;
    inPieces.openText(channel, std::make_unique<PiecewiseFile>(input));
    checkReadsWhole(inPieces, input);
    return 0;
}
