#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vqr {

// One work-file line read as a 48-byte record: a planet line of 46 characters and its line end.
// Fields are raw bytes: no trimming, no terminator, no change of case.
struct StandingsLine {
    static constexpr std::size_t size = 48;
    static constexpr std::size_t idOffset = 1, idLength = 3;
    static constexpr std::size_t markerOffset = 5, markerLength = 1;
    static constexpr std::size_t nameOffset = 6, nameLength = 31;
    static constexpr std::size_t figureOffset = 37, figureLength = 11;

    std::array<std::uint8_t, size> bytes{};

    std::string id() const { return field(idOffset, idLength); }
    std::string marker() const { return field(markerOffset, markerLength); }
    std::string name() const { return field(nameOffset, nameLength); }
    // The figure as text: 9 characters of the line, then its carriage return and line feed.
    std::string_view figure() const {
        return {reinterpret_cast<const char*>(bytes.data()) + figureOffset, figureLength};
    }
    // True when the name field holds exactly these 31 bytes.
    bool nameEquals(std::string_view key) const { return nameView() == key; }

  private:
    std::string_view nameView() const {
        return {reinterpret_cast<const char*>(bytes.data()) + nameOffset, nameLength};
    }
    std::string field(std::size_t offset, std::size_t length) const {
        return std::string(reinterpret_cast<const char*>(bytes.data()) + offset, length);
    }
};

}  // namespace vqr
