// A new game: everything of the old one forgotten but the recurring event's records.
#include "game/title/GameReset.h"

#include <string>

#include "core/MadePizzaEntry.h"
#include "core/PlayerProfile.h"
#include "game/EventSystem.h"
#include "game/decor/DecorManager.h"
#include "game/net/ServerAPI.h"
#include "game/reviews/ZuzuzRecipe.h"
#include "game/social/SocialLocalManager.h"
#include "game/visits/QuestSystem.h"

namespace gamereset_detail {

constexpr const char* kRecurringEventId = "REC_0";
constexpr const char* kRecurringRecordsKey = "recurringevent_records";

}  // namespace gamereset_detail

void GameReset::run(bool newStorage) const {
    namespace d = gamereset_detail;
    PlayerProfile& profile = profile_;
    QuestSystem::getInstance()->resetVisitCounters();
    // The made-pizza history is the only list of made recipes kept between days.
    profile.saveMadePizzas({});
    clearZuzuzHistory();

    // The time-attack records survive a new game.
    const std::string recurringRecords = profile.getString(d::kRecurringRecordsKey, std::string());
    profile.endProvisionalSession(false);
    if (newStorage) profile.useEmptyStorage();
    profile.resetProgress(false);
    DecorManager::getInstance()->resetShopSkinsToDefault();
    ServerAPI::getInstance()->resetSocialData();

    profile.setRecurringEventReset(d::kRecurringEventId);
    profile.setString(d::kRecurringRecordsKey, recurringRecords, false);
    profile.save();

    EventSystem::getInstance()->loadStories();
    SocialLocalManager::getInstance()->loadNPCs();
}
