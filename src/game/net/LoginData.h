#pragma once
// What a login answer's account data become before the game uses them: the saved profile under "profile0"
// is checked and unpacked into "profile" (the packed profile storage: version byte first), or the login fails
// with the text the player is shown. Saves of today's game carry "gz" and the packed storage; much older saves
// carry a block of the old byte-run compression, unpacked here by our own bounded decoder. Plain functions of
// the server API's login, tested without a server.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/I18nMarks.h"

namespace login_data {

// The failures a login reports (the caller shows them).
// (The texts are marked for the translation template: they are translated where they are shown.)
constexpr const char* kNoDataText = I18N::markedNoComment("No data loaded, please try again").text;
constexpr const char* kLoadingErrorText = I18N::markedNoComment("Loading data error, please try again.").text;
// The diagnostic sent when an old save's checksum is wrong.
constexpr const char* kChecksumWrongEvent = "precheck: profile checksum is wrong";
// No real profile comes near this; an old block that unpacks to more is damage, not a save.
constexpr size_t kMaxOldProfileBytes = 16u * 1024 * 1024;

struct Unpacked {
    bool ok = false;
    std::string errorText;                    // when !ok
    std::map<std::string, std::string> data;  // when ok: the answer's data with "profile" set
};

// Checks and unpacks the data of a login answer with its data revision.
Unpacked unpack(const std::map<std::string, std::string>& data, uint32_t dataRevision);

// The bytes of an old compressed block; none when it is damaged (a run reaching before the start, a block
// cut short) or unpacks to more than `maxBytes`.
std::optional<std::string> decodeOldBlock(const std::string& block, size_t maxBytes);

}  // namespace login_data
