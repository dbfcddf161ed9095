#include "game/net/LoginData.h"

#include "core/Checksum.h"
#include "game/net/Analytics.h"

namespace login_data {

namespace {

// The old blocks come in two levels, told by the top three bits of the first byte. Both are a run of
// instructions: a literal run (a count of 1 to 32 bytes copied as they are) or a match (a length and a distance
// back into what was already written). Level 2 adds longer lengths and far distances.
constexpr int kLevelTwo = 1;
constexpr size_t kFarDistance = 8191;

std::optional<std::string> decode(const std::string& block, size_t maxBytes) {
    const auto* in = reinterpret_cast<const uint8_t*>(block.data());
    const size_t size = block.size();
    if (size == 0) return std::nullopt;
    const int level = in[0] >> 5;
    if (level > kLevelTwo) return std::nullopt;
    std::string out;
    size_t at = 0;
    uint32_t control = in[at++] & 31u;
    for (;;) {
        if (control >= 32) {
            size_t length = (control >> 5) - 1;
            size_t distance = (control & 31u) << 8;
            if (level == kLevelTwo) {
                if (length == 6) {
                    uint8_t more = 0;
                    do {
                        if (at >= size) return std::nullopt;
                        more = in[at++];
                        length += more;
                        if (length > maxBytes) return std::nullopt;
                    } while (more == 255);
                }
                if (at >= size) return std::nullopt;
                const uint8_t low = in[at++];
                distance += low;
                if (low == 255 && (control & 31u) == 31u) {
                    if (at + 2 > size) return std::nullopt;
                    distance = (size_t(in[at]) << 8) + in[at + 1] + kFarDistance;
                    at += 2;
                }
            } else {
                if (length == 6) {
                    if (at >= size) return std::nullopt;
                    length += in[at++];
                }
                if (at >= size) return std::nullopt;
                distance += in[at++];
            }
            length += 3;
            // The match starts distance + 1 bytes back, inside what was written.
            if (distance + 1 > out.size() || out.size() + length > maxBytes) return std::nullopt;
            size_t from = out.size() - distance - 1;
            for (size_t i = 0; i < length; ++i) out.push_back(out[from + i]);  // may overlap itself
        } else {
            const size_t count = control + 1;
            if (at + count > size || out.size() + count > maxBytes) return std::nullopt;
            out.append(block, at, count);
            at += count;
        }
        if (at >= size) break;
        control = in[at++];
    }
    return out;
}

uint32_t readLittleEndian32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + size_t(i)]);
    return value;
}

}  // namespace

std::optional<std::string> decodeOldBlock(const std::string& block, size_t maxBytes) { return decode(block, maxBytes); }

Unpacked unpack(const std::map<std::string, std::string>& data, uint32_t dataRevision) {
    Unpacked result;
    auto saved = data.find("profile0");
    if (saved == data.end()) {
        result.errorText = kNoDataText;
        return result;
    }
    const std::string& profile0 = saved->second;
    result.data = data;
    if (profile0.size() < 2) {
        // An account without a save yet has revision 0; any other revision promised a save that is not there.
        if (dataRevision != 0) {
            result.data.clear();
            result.errorText = kNoDataText;
            return result;
        }
        result.data["profile"] = "";
    } else if (profile0.compare(0, 2, "gz") == 0) {
        result.data["profile"] = profile0.substr(2);
    } else {
        std::optional<std::string> bytes = decode(profile0, kMaxOldProfileBytes);
        if (!bytes || bytes->empty()) {
            result.data.clear();
            result.errorText = kLoadingErrorText;
            return result;
        }
        // From storage version 3 on, a checksum of the rest follows the version byte.
        if (static_cast<uint8_t>((*bytes)[0]) > 2) {
            const bool whole = bytes->size() >= 5;
            const uint32_t stored = whole ? readLittleEndian32(*bytes, 1) : 0;
            if (!whole || computeBytesChecksum(reinterpret_cast<const uint8_t*>(bytes->data()) + 5,
                                               bytes->size() - 5) != stored) {
                Analytics::sendGenericEvent(kChecksumWrongEvent);
                result.data.clear();
                result.errorText = kLoadingErrorText;
                return result;
            }
        }
        result.data["profile"] = std::move(*bytes);
    }
    result.ok = true;
    return result;
}

}  // namespace login_data
