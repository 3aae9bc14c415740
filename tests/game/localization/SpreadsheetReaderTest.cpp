/*
 * Checks the spreadsheet reader in two stages, each with a table of raw texts and expected
 * results: splitting one string at a separator, then turning a whole text into rows or columns.
 * The quoting rules apply twice in a read, first when the text is cut into lines and again when a
 * line is cut into fields, which explains the odder expected values. The last tests cover the
 * limit on padding a column table and lookups of cells that the table does not hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/localization/SpreadsheetReader.h"

namespace game {
namespace {

using Fields = std::vector<std::string>;
using Table = SpreadsheetReader::Table;

struct BreakCase {
    std::string_view name;
    std::string_view raw;
    char separator;
    Fields expected;
};

// A field is added at its separator, and text left after the last separator is added if it is not
// empty. So "a,b," gives two fields, a lone comma gives one empty field and "a,,b" gives three.
TEST(SpreadsheetReaderBreakString, SplitsFieldsWithTheQuotingRules) {
    const BreakCase cases[] = {
        {"empty text gives no fields", "", ',', {}},
        {"plain fields", "a,b,c", ',', {"a", "b", "c"}},
        {"trailing separator adds no field", "a,b,", ',', {"a", "b"}},
        {"leading separator gives an empty field", ",a", ',', {"", "a"}},
        {"two separators give an empty field", "a,,b", ',', {"a", "", "b"}},
        {"lone separator", ",", ',', {""}},
        {"quoted comma stays in the field", "\"a, b\",c", ',', {"a, b", "c"}},
        {"doubled quotes stay doubled", "\"say \"\"hi\"\"\",x", ',', {"say \"\"hi\"\"", "x"}},
        {"empty quoted field", "\"\",x", ',', {"", "x"}},
        {"quote inside a field switches quote mode", "ab\"c,d\"e,f", ',', {"ab\"c,d\"e", "f"}},
        {"unterminated quote runs to the end", "x,\"a,b", ',', {"x", "\"a,b"}},
        {"lone quote is a literal quote", "a,\"", ',', {"a", "\""}},
        {"quote then separator inside quotes is kept", "\",", ',', {"\","}},
        {"quoted field ending in quote and separator drops both", "\"a\"\",", ',', {"a\""}},
        {"quoted line break stays in the field", "a\n\"b\nc\"\nd", '\n', {"a", "b\nc", "d"}},
        {"other separators", "a;\"b;c\";d", ';', {"a", "b;c", "d"}},
    };
    for (const BreakCase& c : cases) {
        EXPECT_EQ(SpreadsheetReader::BreakString(c.raw, c.separator), c.expected) << c.name;
    }
}

// With invert false the expected table is indexed by row and then column; with invert true it is
// indexed by column and then row.
struct ReadCase {
    std::string_view name;
    std::string_view raw;
    bool invert;
    Table expected;
};

TEST(SpreadsheetReaderRead, BuildsRowsOrColumns) {
    const ReadCase cases[] = {
        {"rows, carriage returns removed",
         "keys,pt,en\r\nhi,oi,hello\r\n",
         false,
         {{"keys", "pt", "en"}, {"hi", "oi", "hello"}}},
        {"columns",
         "keys,pt,en\nhi,oi,hello\n",
         true,
         {{"keys", "hi"}, {"pt", "oi"}, {"en", "hello"}}},
        {"empty lines add nothing", "a,b\n\n\nc,d\n\n", false, {{"a", "b"}, {"c", "d"}}},
        {"quoted field spans two lines",
         "keys,pt\ntxt,\"line one\r\nline two\"\n",
         true,
         {{"keys", "txt"}, {"pt", "line one\nline two"}}},
        {"quoted comma in a dictionary cell",
         "keys,en\nk,\"one, two\"\n",
         true,
         {{"keys", "k"}, {"en", "one, two"}}},
        // The line split strips a line's enclosing quotes before the fields are split, so this
        // line reads as one field.
        {"line in quotes loses them", "\"a\",b,\"c\"\n", false, {{"a\",b,\"c"}}},
        // A short row leaves its missing columns short; the next row's cells move up.
        {"short row shifts later cells",
         "keys,pt,en\nk1,um\nk2,dois,two\n",
         true,
         {{"keys", "k1", "k2"}, {"pt", "um", "dois"}, {"en", "two"}}},
        {"long row pads its new column",
         "a,b\nc,d,e\nf\n",
         true,
         {{"a", "c", "f"}, {"b", "d"}, {"", "e"}}},
        {"new columns pad to the column before them",
         "a\nb,c,d\n",
         true,
         {{"a", "b"}, {"", "c"}, {"", "d"}}},
        {"nothing", "\r\n\n", true, {}},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(SpreadsheetReader::Read(c.raw, ',', c.invert), c.expected) << c.name;
    }
}

TEST(SpreadsheetReaderRead, AWideRowLateInTheFileCannotPadTheTableBeyondTheFile) {
    // 60 KB: 3000 short rows, then one of 24001 fields, each new column padded to 3001 cells.
    std::string raw = "keys,pt\n";
    for (int i = 0; i < 3000; ++i) raw += "k,t\n";
    raw += "x";
    for (int i = 0; i < 24000; ++i) raw += ",y";
    std::string error;
    // The wide row would open 23999 new columns of 3001 padding cells, about 72 million cells from
    // a small text. The read gives back an empty table and reports the reason through the error
    // string.
    EXPECT_TRUE(SpreadsheetReader::Read(raw, ',', true, &error).empty());
    // Rows count from one: the header, 3000 short rows and the wide row make 3002.
    EXPECT_NE(error.find("row 3002 has 24001 columns"), std::string::npos) << error;
    // Read as rows, the same text holds only its own cells.
    error.clear();
    EXPECT_EQ(SpreadsheetReader::Read(raw, ',', false, &error).size(), 3002u);
    EXPECT_EQ(error, "");
}

TEST(SpreadsheetReaderRead, MissingCellsReadEmpty) {
    const Table columns = SpreadsheetReader::Read("keys,pt,en\nk1,um\n", ',', true);
    // Column 2 holds just its header because the row "k1,um" is short, so cell 1 lies past its
    // end. Column 5 lies past the three columns. Both lookups give an empty string.
    EXPECT_EQ(SpreadsheetReader::CellOrEmpty(columns, 1, 1), "um");
    EXPECT_EQ(SpreadsheetReader::CellOrEmpty(columns, 2, 1), "");
    EXPECT_EQ(SpreadsheetReader::CellOrEmpty(columns, 5, 0), "");
}

}  // namespace
}  // namespace game
