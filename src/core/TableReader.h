#pragma once
// The one record reader of the game's table loaders. A loader describes its table with a TableLayout (the
// member, the fewest fields a row needs, whether the table comes per language, whether it opens with a
// heading line) and hands a fill function that turns one row into its records; the reader fetches the rows
// and hands over every row that is long enough, in file order. A shorter row is skipped with one log line:
//     "<member>: row <n> has <f> fields where <m> are needed; skipped"
// where n counts the rows after the heading from 1. A loader that needs more fields depending on what a row
// says checks the rest itself with rowHasFields, which logs the same line.
//
// Rows come from a TableReader: the data archive by default (through loadGameTable, so an open
// DataArchiveSession serves them), or a source function that tests hand in. A per-language table is read as
// "<base>_<code>.csv" for the language the reader is given, falling back to English with one log line.
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/CsvReader.h"

struct TableLayout {
    const char* member = "";
    // A row with fewer fields is skipped (0: every row is read; short rows read as empty cells).
    size_t minFields = 0;
    // Read in the game language when the archive has the table in it.
    bool perLanguage = false;
    // The first line names the columns and is dropped before the rows are counted.
    bool hasHeader = true;
    // Rows before this one are passed over silently (further heading lines); the count of rows still
    // starts at the first one.
    size_t firstRow = 0;
    // A line whose fields are all empty is no row: passed over silently, even when it is short.
    bool skipBlankRows = false;
};

// False, with the log line above, when `row` has fewer than `needed` fields; `index` counts from 0.
bool rowHasFields(const CsvRow& row, size_t needed, const std::string& table, size_t index);

// Whether every field of the row is empty (an empty line has no fields at all).
bool isBlankRow(const CsvRow& row);

// Hands every row of `rows` that `layout` accepts to `fill`, as fill(row) or fill(row, index).
template <class Fill>
void forEachRecord(const CsvRows& rows, const TableLayout& layout, Fill&& fill) {
    for (size_t i = layout.firstRow; i < rows.size(); ++i) {
        const CsvRow& row = rows[i];
        if (layout.skipBlankRows && isBlankRow(row)) continue;
        if (!rowHasFields(row, layout.minFields, layout.member, i)) continue;
        if constexpr (std::is_invocable_v<Fill&, const CsvRow&, size_t>) fill(row, i);
        else fill(row);
    }
}

class TableReader {
public:
    // Where rows come from: (member, hasHeader) -> rows; throws std::runtime_error as loadGameTable does.
    using Source = std::function<CsvRows(const std::string& member, bool hasHeader)>;

    // An empty source reads the data archive.
    void setSource(Source source) { source_ = std::move(source); }
    // The game language's code ("" for English), asked only for per-language tables; English until set.
    void setLanguageCodeSource(std::function<std::string()> source) { languageCode_ = std::move(source); }
    bool readsArchive() const { return !source_; }

    // Every row of the table (the per-language member first when there is one).
    CsvRows rows(const TableLayout& layout) const;
    // The rows through the short-row rule, each handed to fill(row) or fill(row, index).
    template <class Fill>
    void read(const TableLayout& layout, Fill&& fill) const {
        forEachRecord(rows(layout), layout, std::forward<Fill>(fill));
    }

    // The members reading these tables may take from the archive, in the language of now: a per-language
    // table names its translation before the English member. For reading them ahead.
    std::vector<std::string> membersOf(const std::vector<TableLayout>& layouts) const;

private:
    std::string languageCode() const { return languageCode_ ? languageCode_() : std::string(); }

    Source source_;
    std::function<std::string()> languageCode_;
};
