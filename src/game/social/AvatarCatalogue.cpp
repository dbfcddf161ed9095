/*
 * Decides which avatar parts and colours can be offered by combining the tables with the profile's
 * unlocks and the release dates of the remote configuration. Availability and the search for new
 * items share one date test, in which a part's name serves as its release key. Nothing is cached
 * here: each call asks the registries and the clock again, so an answer may change between two
 * calls.
 */
#include "game/social/AvatarCatalogue.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/social/AvatarString.h"

namespace avatar_catalogue_detail {

bool releasePassed(const std::string& key) {
    // A part without a name has no release date. It must stop here, because an absent date would
    // otherwise count as long past and release it.
    if (key.empty()) return false;
    const int64_t release = getDateTimeThisYear(RemoteConfig::getInstance()->getString(key));
    return release < static_cast<int64_t>(getServerTime());
}

}  // namespace avatar_catalogue_detail

std::set<int32_t> getRequiredAvatarTypes() {
    using C = AvatarComponentInfo;
    return {C::BodySlot, C::HeadSlot,    C::HairSlot,
            C::EyesSlot, C::EyebrowSlot, C::NoseSlot,
            C::EarsSlot, C::ClotheSlot,  AvatarString::kHairColorSlot};
}

bool isAvatarComponentAvailable(const AvatarComponentInfo& part) {
    // Asked before the restriction, so a part the player owns stays available even ahead of its
    // release date.
    if (PlayerProfile::getInstance()->isAvatarPartUnlocked(part.id, part.slot)) return true;
    if (!part.restricted) return true;
    return avatar_catalogue_detail::releasePassed(part.name);
}

std::vector<AvatarComponentInfo> getAvailableAvatarComponents(int32_t slot) {
    const CSVManager* registry = CSVManager::getInstance();
    std::vector<AvatarComponentInfo> rows;
    // Heads and bodies have lists of their own; the component map mixes the other slots, which is
    // why the loop below still compares each row's slot.
    if (slot == AvatarComponentInfo::HeadSlot) rows = registry->getAvatarHeads();
    else if (slot == AvatarComponentInfo::BodySlot) rows = registry->getAvatarBodies();
    else
        for (const auto& [id, row] : registry->getAvatarComponentMap()) rows.push_back(row);
    std::vector<AvatarComponentInfo> available;
    for (const AvatarComponentInfo& row : rows)
        if (row.slot == slot && isAvatarComponentAvailable(row)) available.push_back(row);
    return available;
}

std::vector<AvatarColor> getAvatarColoursOfType(int32_t kind) {
    std::vector<AvatarColor> colours;
    for (const auto& [id, colour] : CSVManager::getInstance()->getAvatarColourMap())
        if (colour.kind == kind) colours.push_back(colour);
    return colours;
}

std::vector<std::string> getPassedAvatarReleaseKeys() {
    std::vector<std::string> passed;
    for (const std::string& key : CSVManager::getInstance()->getAvatarReleaseKeys())
        if (avatar_catalogue_detail::releasePassed(key)) passed.push_back(key);
    return passed;
}

bool hasNewAvatarItems() {
    const std::vector<std::string> passed = getPassedAvatarReleaseKeys();
    // With no date passed nothing can be new, which spares the walk through three tables.
    if (passed.empty()) return false;
    const CSVManager* registry = CSVManager::getInstance();
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // Compares the name with the passed keys and the id with the seen items; neither ownership nor
    // the restriction is asked, so an owned part can still count as new.
    auto isNew = [&](const AvatarComponentInfo& row) {
        return !row.name.empty() && std::find(passed.begin(), passed.end(), row.name) != passed.end() &&
               !profile->isAvatarItemSeen(row.id);
    };
    for (const auto& [id, row] : registry->getAvatarComponentMap())
        if (isNew(row)) return true;
    for (const AvatarComponentInfo& row : registry->getAvatarHeads())
        if (isNew(row)) return true;
    for (const AvatarComponentInfo& row : registry->getAvatarBodies())
        if (isNew(row)) return true;
    return false;
}
