// Every condition the shipped tables write names a condition the registry knows: a misspelt name would
// quietly never hold.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/GeneralUtils.h"
#include "quests/ConditionsFixture.h"

namespace {

// The named-condition columns of a table: those headed "condition" or "conditions".
std::vector<size_t> conditionColumns(const std::vector<std::string>& header) {
    std::vector<size_t> columns;
    for (size_t i = 0; i < header.size(); ++i)
        if (header[i] == "condition" || header[i] == "conditions") columns.push_back(i);
    return columns;
}

// Walks the CSV files directly in data/tables, finds the condition columns from each header line
// and looks up each term they hold in the registry. FORNALIA_SOURCE_DIR must point at the source
// tree, or the test fails before opening a table.
TEST(ConditionTables, EveryConditionInTheTablesIsKnown) {
    const char* source = std::getenv("FORNALIA_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const NamedConditionTable& table = namedConditionTable();
    size_t checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(source) / "data/tables")) {
        if (entry.path().extension() != ".csv") continue;
        std::ifstream file(entry.path());
        std::string line;
        if (!std::getline(file, line)) continue;
        const std::vector<size_t> columns = conditionColumns(splitString(line, "#"));
        while (std::getline(file, line)) {
            // The field separator also opens a comment line, so a row whose first field is empty
            // is skipped too.
            if (line.empty() || line[0] == '#') continue;
            const std::vector<std::string> fields = splitString(line, "#");
            for (size_t column : columns) {
                // A row may end before the condition column; it then has no condition to check.
                if (column >= fields.size()) continue;
                for (const ConditionTerm& term : parseConditionTerms(fields[column])) {
                    // A leading "!" negates a term and is not part of the name, so "!is_easter" is
                    // looked up as "is_easter".
                    const std::string name =
                        !term.name.empty() && term.name[0] == '!' ? term.name.substr(1) : term.name;
                    EXPECT_NE(table.find(name), nullptr)
                        << entry.path().filename().string() << ": \"" << fields[column] << "\" names " << name;
                    ++checked;
                }
            }
        }
    }
    // Without this, a wrong folder content or renamed columns would let the test pass with nothing
    // checked.
    EXPECT_GT(checked, 0u);
}

}  // namespace
