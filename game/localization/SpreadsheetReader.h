#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Reads the comma-separated dictionary format: fields may be quoted to hold separators and line
// breaks. Doubled quotes inside a quoted field are kept doubled.
class SpreadsheetReader {
  public:
    using Table = std::vector<std::vector<std::string>>;

    // Rows of fields, or, with `invertLineColn`, columns of cells. Short rows are not padded: the
    // cells of their missing columns are taken by the next row that reaches those columns.
    // A column that first appears late is padded up to its neighbour's length; when that
    // padding would hold more cells than CellBudget(raw.size()), the table comes back empty
    // and `error` (when given) says which row went too wide.
    static Table Read(std::string_view raw, char separator, bool invertLineColn,
                      std::string* error = nullptr);

    // The most cells a table (or a dictionary built from it) may hold for a text of `bytes`
    // characters: a sound table holds about one cell per separator.
    static size_t CellBudget(size_t bytes) { return 2 * bytes + 4096; }

    // Splits one string into fields. A separator at the very end adds no empty last field.
    static std::vector<std::string> BreakString(std::string_view raw, char separator);

    // Cell `index` of `line` (a row, or a column of an inverted table); empty when out of range.
    static const std::string& CellOrEmpty(const Table& table, size_t line, size_t index);
};

}  // namespace game
