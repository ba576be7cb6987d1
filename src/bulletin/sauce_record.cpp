#include "bulletin/sauce_record.h"

namespace vqr {

namespace {

// A text field: `text`, cut to `width` and padded with `pad`.
void appendText(std::string& record, std::string_view text, std::size_t width, char pad = ' ') {
    const std::string_view kept = text.substr(0, width);
    record += kept;
    record.append(width - kept.size(), pad);
}

// `value` as `width` decimal digits.
void appendDigits(std::string& record, int value, int width) {
    std::string digits(static_cast<std::size_t>(width), '0');
    for (auto at = digits.rbegin(); at != digits.rend() && value > 0; ++at, value /= 10) {
        *at = static_cast<char>('0' + value % 10);
    }
    record += digits;
}

// A number field: `bytes` bytes, the lowest first.
void appendNumber(std::string& record, std::uint32_t value, int bytes) {
    for (int n = 0; n < bytes; ++n) {
        record += static_cast<char>((value >> (8 * n)) & 0xff);
    }
}

}  // namespace

std::string sauceRecord(const SauceFields& fields) {
    constexpr std::uint8_t characterData = 1;
    std::string record = "SAUCE00";
    appendText(record, fields.title, 35);
    appendText(record, {}, 20);  // author
    appendText(record, {}, 20);  // group
    appendDigits(record, fields.date.year, 4);
    appendDigits(record, fields.date.month, 2);
    appendDigits(record, fields.date.day, 2);
    appendNumber(record, fields.fileSize, 4);
    appendNumber(record, characterData, 1);
    appendNumber(record, fields.fileType, 1);
    appendNumber(record, fields.columns, 2);
    appendNumber(record, fields.lines, 2);
    appendNumber(record, 0, 4);  // the third and fourth type fields, unused by ANSi
    appendNumber(record, 0, 1);  // no comment lines
    appendNumber(record, 0, 1);  // flags: blinking as it was, no letter-spacing or aspect wish
    // The font name alone is padded with zero bytes, not blanks.
    appendText(record, fields.font, 22, '\0');
    return record;
}

}  // namespace vqr
