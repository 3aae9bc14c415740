/*
 * Turns separated text into a table by running the same splitter twice: Read cuts the whole text
 * at line breaks, then cuts each resulting line at the separator. BreakString tracks whether it is
 * inside quotes, where neither kind of break ends a piece, and hands its pieces to Unquote. Read
 * then stores the fields by row, or spreads them over columns while counting cells against a
 * budget.
 */
#include "game/localization/SpreadsheetReader.h"

namespace game {

namespace {

constexpr char kQuote = '"';

// Strips the enclosing quotes of a field. A lone quote stays a literal quote.
std::string_view Unquote(std::string_view field, char separator) {
    // Here the separator still follows the closing quote: "ab", has 5 characters, so substr(1, 2)
    // leaves ab.
    if (field.size() >= 3 && field.front() == kQuote && field[field.size() - 2] == kQuote &&
        field.back() == separator) {
        return field.substr(1, field.size() - 3);
    }
    if (field.size() >= 2 && field.front() == kQuote && field.back() == kQuote) {
        return field.substr(1, field.size() - 2);
    }
    return field;
}

}  // namespace

std::vector<std::string> SpreadsheetReader::BreakString(std::string_view raw, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    size_t pos = 0;
    bool inQuotes = false;
    while (pos < raw.size()) {
        const char c = raw[pos];
        if (!inQuotes) {
            if (c == separator) {
                fields.emplace_back(Unquote(raw.substr(start, pos - start), separator));
                // Moving start past the separator makes two in a row yield an empty field: a,,b
                // gives three fields.
                start = ++pos;
                continue;
            }
            // A quote opens quoted mode wherever it stands in a field, not just at its start.
            inQuotes = c == kQuote;
            ++pos;
            continue;
        }
        if (c == kQuote) {
            if (pos + 1 < raw.size() && raw[pos + 1] == kQuote) {
                pos += 2;  // an escaped quote: still inside
                continue;
            }
            inQuotes = false;
        }
        ++pos;
    }
    // Empty text yields no fields, which is how Read recognises a line to skip.
    if (start < raw.size()) {
        fields.emplace_back(Unquote(raw.substr(start), separator));
    }
    return fields;
}

SpreadsheetReader::Table SpreadsheetReader::Read(std::string_view raw, char separator,
                                                 bool invertLineColn, std::string* error) {
    const size_t budget = CellBudget(raw.size());
    size_t cells = 0;
    size_t lineNumber = 0;  // records, counting quoted line breaks as part of one
    std::string text;
    text.reserve(raw.size());
    for (char c : raw) {
        if (c != '\r') {
            text.push_back(c);
        }
    }

    Table table;
    for (const std::string& line : BreakString(text, '\n')) {
        ++lineNumber;
        std::vector<std::string> fields = BreakString(line, separator);
        if (fields.empty()) {
            continue;
        }
        if (!invertLineColn) {
            table.push_back(std::move(fields));
            continue;
        }
        while (table.size() < fields.size()) {
            // A new column starts with as many empty cells as the last one holds. After two rows
            // of 2 fields, a row of 3 puts its last field at index 2 of the new column.
            const size_t padding = table.empty() ? 0 : table.back().size();
            cells += padding;
            // Tested before the resize, so padding beyond the budget is never allocated.
            if (cells > budget) {
                if (error)
                    *error = "row " + std::to_string(lineNumber) + " has " +
                             std::to_string(fields.size()) +
                             " columns: padding the new ones would hold more cells than a file "
                             "of " +
                             std::to_string(raw.size()) + " characters can";
                return {};
            }
            table.emplace_back();
            table.back().resize(padding);
        }
        cells += fields.size();
        for (size_t i = 0; i < fields.size(); ++i) {
            table[i].push_back(std::move(fields[i]));
        }
    }
    return table;
}

const std::string& SpreadsheetReader::CellOrEmpty(const Table& table, size_t line, size_t index) {
    // Static, so the returned reference outlives the call.
    static const std::string kEmpty;
    if (line >= table.size() || index >= table[line].size()) {
        return kEmpty;
    }
    return table[line][index];
}

}  // namespace game
