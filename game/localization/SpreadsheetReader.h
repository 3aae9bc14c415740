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
    static Table Read(std::string_view raw, char separator, bool invertLineColn);

    // Splits one string into fields. A separator at the very end adds no empty last field.
    static std::vector<std::string> BreakString(std::string_view raw, char separator);

    // Cell `index` of `line` (a row, or a column of an inverted table); empty when out of range.
    static const std::string& CellOrEmpty(const Table& table, size_t line, size_t index);
};

}  // namespace game
