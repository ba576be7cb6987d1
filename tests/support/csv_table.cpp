/*
 * Reads the text in one pass with a single byte offset, which refuse() also reports. The outer
 * loop takes records and the inner one fields; a comma leads to another field, CR LF ends the
 * record. Empty text gives no rows, and a lone CR LF gives a row of one empty field.
 */
#include "support/csv_table.h"

#include <stdexcept>

namespace vqr::test {

namespace {

[[noreturn]] void refuse(const std::string& why, std::size_t at) {
    throw std::runtime_error("not RFC 4180 CSV at byte " + std::to_string(at) + ": " + why);
}

}  // namespace

std::vector<CsvRow> readCsv(std::string_view text) {
    std::vector<CsvRow> rows;
    std::size_t at = 0;
    while (at < text.size()) {
        CsvRow row;
        for (;;) {
            CsvField field;
            if (at < text.size() && text[at] == '"') {
                field.quoted = true;
                ++at;
                for (;;) {
                    if (at >= text.size()) {
                        refuse("a quoted field that never ends", at);
                    }
                    if (text[at] == '"') {
                        // In "a""b" the quote at byte 2 has another after it, so one quote is kept
                        // and reading goes on at 4; the quote at 5 closes the field.
                        if (at + 1 < text.size() && text[at + 1] == '"') {
                            field.text += '"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    field.text += text[at++];
                }
            } else {
                while (at < text.size() && text[at] != ',' && text[at] != '\r') {
                    if (text[at] == '"' || text[at] == '\n') {
                        refuse("a quote or a line feed in a bare field", at);
                    }
                    field.text += text[at++];
                }
            }
            row.push_back(std::move(field));
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            // Also catches text after a closing quote, a CR without LF and a last record without
            // an ending. The offset never passes the end, so substr gives a shorter view there and
            // does not throw.
            if (text.substr(at, 2) != "\r\n") {
                refuse("a record not ended by CR LF", at);
            }
            at += 2;
            break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace vqr::test
