#pragma once
// The data archive's ready form: every member of "Dialog/dialogs.bin" in one sealed file beside it
// ("Dialog/dialogs.ready"), made by the build right after the archive. The archive seals each member on its own,
// so reading it derives one key per member, which was most of a table load; the ready form is sealed once
// (AES-256-GCM under a key derived from the same archive password), so a load derives one key in all.
//
// The archive stays what the game trusts: the ready form names the archive it was made from (its size and
// CRC-32), and it is only used for that very archive, so a replaced or updated archive is read as it is. A ready
// form that is missing, of another format version, of another archive, damaged or sealed under another password
// is refused and the archive is read instead. The file is bounded in size, count and lengths before anything in
// it is believed, and the authentication tag covers its header and its whole body.
//
// Layout (little-endian): the 8 bytes "FNREADY1", format version (u32), key-derivation rounds (u32), salt (16),
// nonce (12), archive size (u64), archive CRC-32 (u32), body size once opened (u32), sealed size (u32), the sealed
// body, the 16-byte tag. The opened body is zlib-deflated: a member count (u32), then per member its name's length
// (u32), the name, its text's length (u32) and the text.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ready_tables {

inline constexpr uint32_t kFormatVersion = 1;
// A ready form is never larger than this; a larger file is not ours.
inline constexpr size_t kMaxFileSize = size_t(64) << 20;

// "Dialog/dialogs.bin" -> "Dialog/dialogs.ready": the same folder and name, the extension replaced.
std::string pathBeside(const std::string& archivePath);

// The ready form of the archive whose bytes are `archiveBytes`, holding `members` (name, text), sealed under
// `password`. Empty (and `error` set) when it cannot be made.
std::vector<uint8_t> make(const std::vector<uint8_t>& archiveBytes,
                          const std::vector<std::pair<std::string, std::string>>& members, const std::string& password,
                          std::string& error);

// The members of a ready form (`fileBytes`) made from the archive `archiveBytes` under `password`. False, with
// `why` saying what was wrong (never the password), when the form is not one to use.
bool open(const std::vector<uint8_t>& fileBytes, const std::vector<uint8_t>& archiveBytes, const std::string& password,
          std::map<std::string, std::string>& members, std::string& why);

}  // namespace ready_tables
