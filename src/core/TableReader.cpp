/*
 * Fetches table rows from the set source or the archive and supplies the two tests that
 * forEachRecord applies, blank rows before short ones. Both language-dependent methods ask for the
 * code anew on each call.
 */
#include "core/TableReader.h"

#include "core/LanguageUtils.h"
#include "engine/base/Log.h"

bool rowHasFields(const CsvRow& row, size_t needed, const std::string& table, size_t index) {
    if (row.size() >= needed) return true;
    engine::log("%s: row %zu has %zu fields where %zu are needed; skipped", table.c_str(), index + 1, row.size(),
                needed);
    return false;
}

bool isBlankRow(const CsvRow& row) {
    for (const std::string& field : row)
        if (!field.empty()) return false;
    return true;
}

CsvRows TableReader::rows(const TableLayout& layout) const {
    const bool hasHeader = layout.hasHeader;
    // Passed on as a function so that the per-language read goes through the same source as a
    // plain one.
    auto read = [this, hasHeader](const std::string& member) {
        return source_ ? source_(member, hasHeader) : loadGameTable(member, hasHeader);
    };
    if (!layout.perLanguage) return read(layout.member);
    return readTableInLanguage(layout.member, languageCode(), read);
}

std::vector<std::string> TableReader::membersOf(const std::vector<TableLayout>& layouts) const {
    std::vector<std::string> members;
    const std::string code = languageCode();
    for (const TableLayout& layout : layouts) {
        if (layout.perLanguage) {
            const std::string localized = getLocalizedFileName(layout.member, code);
            // An unchanged name means there is no translation to list, and the member would
            // otherwise appear twice.
            if (localized != layout.member) members.push_back(localized);
        }
        members.emplace_back(layout.member);
    }
    return members;
}
