#pragma once
// Table members held as texts in memory and served to the table readers in place of the data archive: a
// fixture fills `members` (fields separated by '#', a header line first where the reader expects one) and
// hands source() to CSVManager::setTableSource or GameManager::setTableSource. A member that is missing or
// empty throws the archive reader's error, as a real archive does. Every read is recorded in `reads`.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CsvReader.h"

namespace test_support {

struct MemoryTables {
    std::map<std::string, std::string> members;
    std::vector<std::string> reads;

    // The reading function, bound to this object, which must outlive the reader that uses it.
    std::function<CsvRows(const std::string& member, bool hasHeader)> source() {
        return [this](const std::string& member, bool hasHeader) {
            reads.push_back(member);
            const auto found = members.find(member);
            if (found == members.end() || found->second.empty())
                throw std::runtime_error("Can't unzip file: " + member + " from archive: memory");
            return splitCsvText(found->second, "#", hasHeader);
        };
    }
};

}  // namespace test_support
