/*
 * Buffers report texts in one process-wide list, which report fills up to a limit and takeAll
 * empties.
 */
#include "core/StorageDiagnostics.h"

#include <utility>

namespace storage_diagnostics {

namespace storagediagnostics_detail {

std::vector<std::string>& waiting() {
    static std::vector<std::string> reports;
    return reports;
}

}  // namespace storagediagnostics_detail

void report(const std::string& text) {
    std::vector<std::string>& reports = storagediagnostics_detail::waiting();
    if (reports.size() < kMaxKept) reports.push_back(text);
}

// The exchange leaves an empty list behind, so a full buffer accepts reports again.
std::vector<std::string> takeAll() { return std::exchange(storagediagnostics_detail::waiting(), {}); }

}  // namespace storage_diagnostics
