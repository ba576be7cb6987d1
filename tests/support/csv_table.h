#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vqr::test {

struct CsvField {
    std::string text;     // unquoted, each doubled quote made one
    bool quoted = false;  // whether it was written in quotes
};

using CsvRow = std::vector<CsvField>;

// Reads `text` strictly as RFC 4180 writes it: every record ended by CR LF, a field either bare
// (no quote, comma, CR or LF in it) or wholly in quotes with its quotes doubled. Anything else
// throws std::runtime_error, saying where.
std::vector<CsvRow> readCsv(std::string_view text);

}  // namespace vqr::test
