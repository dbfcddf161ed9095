/*
 * Turns a player's look from its one-line text into a map of parts by slot, and back. Reading has
 * two stages: readNumbers makes at least ten integers out of whatever text comes in, and parse
 * then resolves them against the tables, which is why it can index the first four without a check.
 * Writing needs only the map, no tables. A portrait text has to be recognised with
 * parsePremiumName beforehand, because a plain "premium:x" is too short a list for parse and gives
 * the default look.
 */
#include "game/social/AvatarString.h"

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "engine/base/NumberParsing.h"

namespace avatar_string_detail {

constexpr const char* kPremiumWord = "premium";
// Component ids come in groups of a thousand; an unknown id inside a group falls back to the group's base.
constexpr int32_t kGroupSize = 1000;
// From here on the groups are optional wear: an unknown id there is dropped, not replaced.
constexpr int32_t kFirstOptionalGroup = 7000;

// The row at `position`, or the first row when the position is outside the list; none for an empty list.
const AvatarComponentInfo* rowAt(const std::vector<AvatarComponentInfo>& rows, int32_t position) {
    // The result points into `rows`, so it is good only while that list lives unchanged; parse
    // copies the row at once.
    if (rows.empty()) return nullptr;
    if (position < 0 || static_cast<size_t>(position) >= rows.size()) return &rows.front();
    return &rows[static_cast<size_t>(position)];
}

AvatarComponentInfo colourSlot(int32_t slot, int32_t id) {
    AvatarComponentInfo colour;
    colour.id = id;
    colour.slot = slot;
    return colour;
}

}  // namespace avatar_string_detail

AvatarTables AvatarTables::fromRegistry() {
    const CSVManager* registry = CSVManager::getInstance();
    // The order must match the members of AvatarTables: heads and bodies have the same type, so
    // swapping them would still compile.
    return {registry->getAvatarHeads(), registry->getAvatarBodies(), registry->getAvatarComponentMap(),
            registry->getAvatarColourMap()};
}

const std::vector<int32_t>& AvatarString::defaultNumbers() {
    // Exactly kLeastNumbers entries, which parse relies on: head, body and skin 0, hair colour
    // 1000, then the base ids of groups 1000 to 6000.
    static const std::vector<int32_t> numbers = {0, 0, 0, 1000, 1000, 2000, 3000, 4000, 5000, 6000};
    return numbers;
}

std::string AvatarString::parsePremiumName(const std::string& avatar) {
    const size_t colon = avatar.find(':');
    // The whole text before the first colon has to match, so "premium:a:b" gives "a:b".
    if (colon == std::string::npos || avatar.compare(0, colon, avatar_string_detail::kPremiumWord) != 0) return {};
    return avatar.substr(colon + 1);
}

std::vector<int32_t> AvatarString::readNumbers(const std::string& avatar) {
    if (avatar.size() > kMaxLength) return defaultNumbers();
    std::vector<int32_t> numbers;
    for (const std::string& part : splitString(avatar, ",")) {
        if (numbers.size() == kMaxNumbers) break;
        int32_t value = 0;
        // A bad number still takes its place as 0; skipping it would shift every later number into
        // the wrong meaning.
        if (!engine::parseIntegerStrict(part, value)) value = 0;
        numbers.push_back(value);
    }
    return numbers.size() < kLeastNumbers ? defaultNumbers() : numbers;
}

AvatarComponents AvatarString::parse(const std::string& avatar, const AvatarTables& tables) {
    namespace d = avatar_string_detail;
    const std::vector<int32_t> numbers = readNumbers(avatar);
    AvatarComponents parts;
    if (const AvatarComponentInfo* head = d::rowAt(tables.heads, numbers[0]))
        parts[AvatarComponentInfo::HeadSlot] = *head;
    if (const AvatarComponentInfo* body = d::rowAt(tables.bodies, numbers[1]))
        parts[AvatarComponentInfo::BodySlot] = *body;
    const int32_t skin = numbers[2] >= 0 && numbers[2] < kSkinToneCount ? numbers[2] : 0;
    parts[kSkinToneSlot] = d::colourSlot(kSkinToneSlot, skin);
    parts[kHairColorSlot] = d::colourSlot(kHairColorSlot, numbers[3]);
    for (size_t i = 4; i < numbers.size(); ++i) {
        int32_t id = numbers[i];
        auto found = tables.components.find(id);
        if (found == tables.components.end()) {
            if (id < 0 || id >= d::kFirstOptionalGroup) continue;
            // For example, an unknown 2345 becomes 2345 - 345 = 2000, while an unknown 7012 has
            // already been dropped above.
            found = tables.components.find(id - id % d::kGroupSize);
            // A group whose base the tables lack (0 to 999 among them: heads and bodies live in their lists).
            if (found == tables.components.end()) continue;
        }
        // The row's own slot is the key, not the position in the text, so of two ids for one slot
        // the later wins.
        parts[found->second.slot] = found->second;
    }
    return parts;
}

std::string AvatarString::write(const AvatarComponents& parts) {
    // A missing slot writes 0, which keeps the first four numbers in their fixed places.
    auto idOf = [&parts](int32_t slot) {
        auto found = parts.find(slot);
        return found == parts.end() ? 0 : found->second.id;
    };
    std::string text = std::to_string(idOf(AvatarComponentInfo::HeadSlot)) + "," +
                       std::to_string(idOf(AvatarComponentInfo::BodySlot)) + "," + std::to_string(idOf(kSkinToneSlot)) +
                       "," + std::to_string(idOf(kHairColorSlot));
    // The map runs in ascending slot order, so equal figures give equal texts. For the text to be
    // read back as a list rather than as the default look, at least six ids must follow the first
    // four numbers.
    for (const auto& [slot, part] : parts) {
        if (slot == AvatarComponentInfo::HeadSlot || slot == AvatarComponentInfo::BodySlot || slot >= kHairColorSlot)
            continue;
        if (part.id >= 1000) text += "," + std::to_string(part.id);
    }
    return text;
}
