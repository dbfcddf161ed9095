#pragma once
// The save files' damage reports for the statistics server: a profile that fails its checksum or does not
// unpack, and a profile restored from its backup. Core keeps them here, since it lies below the statistics
// client; the client (game/net/Analytics) takes them and sends each one. At most kMaxKept wait at a time: a
// storm of damaged reads keeps the first ones and drops the rest.
#include <cstddef>
#include <string>
#include <vector>

namespace storage_diagnostics {

inline constexpr size_t kMaxKept = 16;

// Keeps one report until it is taken (dropped when kMaxKept already wait).
void report(const std::string& text);
// The waiting reports, oldest first; none wait afterwards.
std::vector<std::string> takeAll();

}  // namespace storage_diagnostics
