/*
 * Joins the season table with the remote configuration and answers questions about the current
 * pass from the result. loadSeasons fills seasons_ and currentIndex_, and the season questions
 * reach them through currentSeason. The dates are checked again when a question is asked, so a
 * season that ends after loading stops being active without a reload.
 */
#include "game/seasons/ZuzuzPassManager.h"

#include <map>
#include <string>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/GameManager.h"
#include "game/ToppingStock.h"

namespace zuzuzpassmanager_detail {
// The configuration names two seasons at most.
constexpr int kConfiguredSeasons = 2;
constexpr const char* kBulkTruffleContent = "can_bulk_purchase_topping_";

bool isRunningToday(const ZuzuzPassSeason& season) {
    return season.enabled && isTodayInDateWindow(season.startDate, season.endDate);
}
}  // namespace zuzuzpassmanager_detail

void ZuzuzPassManager::loadSeasons() {
    namespace d = zuzuzpassmanager_detail;
    currentIndex_ = -1;
    seasons_.clear();
    const std::map<std::string, ZuzuzPassSeason> table = CSVManager::getInstance()->getZuzuzPassSeasons();
    const RemoteConfig* config = RemoteConfig::getInstance();
    for (int n = 1; n <= d::kConfiguredSeasons; ++n) {
        const std::string prefix = "ZUZUZ_PASS_" + std::to_string(n);
        const auto found = table.find(config->getString(prefix + "_ID"));
        // An unknown id leaves no gap: if season 1 is missing from the table, season 2 gets index
        // 0.
        if (found == table.end()) continue;
        ZuzuzPassSeason season = found->second;
        season.enabled = config->getBool(prefix + "_ENABLED");
        season.startDate = config->getString(prefix + "_START_DATE");
        season.endDate = config->getString(prefix + "_END_DATE");
        // The local season is moved from here, so the date check has to use the stored one.
        seasons_.push_back(std::move(season));
        // A later season that also runs today takes over.
        if (d::isRunningToday(seasons_.back())) currentIndex_ = static_cast<int32_t>(seasons_.size()) - 1;
    }
    if (const ZuzuzPassSeason* current = currentSeason())
        PlayerProfile::getInstance()->setStoryContentLocked(current->contentKey, true);
}

// The pointer leads into seasons_ and holds only until the next loadSeasons; it is null when no
// season was running at loading.
const ZuzuzPassSeason* ZuzuzPassManager::currentSeason() const {
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int32_t>(seasons_.size())) return nullptr;
    return &seasons_[static_cast<size_t>(currentIndex_)];
}

// Returns a copy, which outlives a reload, or a default season when there is none.
ZuzuzPassSeason ZuzuzPassManager::getCurrentSeason() const {
    const ZuzuzPassSeason* current = currentSeason();
    return current ? *current : ZuzuzPassSeason();
}

bool ZuzuzPassManager::isTruffleSeasonActive() const {
    const ZuzuzPassSeason* current = currentSeason();
    return current && zuzuzpassmanager_detail::isRunningToday(*current) && current->id == kTruffleSeasonId;
}

bool ZuzuzPassManager::showsCounterButton(int32_t day) const {
    return day >= kFirstButtonDay && isTruffleSeasonActive();
}

// The bonus is added at reading and not stored, so level thresholds must be compared with this
// sum, not with the profile's count.
int32_t ZuzuzPassManager::getEffectiveTokens() const {
    return PlayerProfile::getInstance()->getZuzuzPassTokens() + kTokenBonus;
}

bool ZuzuzPassManager::hasClaimableReward() const {
    if (!isTruffleSeasonActive()) return false;
    // Not null here, since isTruffleSeasonActive is true only with a current season.
    const ZuzuzPassSeason& season = *currentSeason();
    const int32_t tokens = getEffectiveTokens();
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const std::vector<bool> freeClaimed = profile->getZuzuzPassClaimed(false, season.levelCount);
    const std::vector<bool> chefClaimed = profile->getZuzuzPassClaimed(true, season.levelCount);
    // A list shorter than the levels counts as unclaimed for the rest.
    auto claimed = [](const std::vector<bool>& bits, size_t i) { return i < bits.size() && bits[i]; };
    for (size_t i = 0; i < season.freeLevels.size(); ++i) {
        // Stopping here relies on rising thresholds: with 0, 10, 20 and 15 tokens, the first two
        // levels are examined and the third ends the search.
        if (season.freeLevels[i].threshold > tokens) return false;
        if (!claimed(freeClaimed, i) || !claimed(chefClaimed, i)) return true;
    }
    return false;
}

// The id is not used; the answer concerns the truffle whatever is passed.
bool ZuzuzPassManager::canBulkPurchaseTopping(int32_t /*toppingId*/) const {
    const GameManager* rules = GameManager::getInstance();
    const ToppingInfo truffle = rules->getToppingById(ToppingInfo::kTruffle);
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // Comes before the season and day checks, so an owned truffle passes at any time.
    if (profile->hasTopping(truffle.keyName)) return true;
    // Leaving here without an active season is what allows currentSeason() to be dereferenced
    // below.
    if (!isTruffleSeasonActive() || rules->getDay() < kFirstBulkTruffleDay) return false;
    if (truffle.code != currentSeason()->toppingCode) return false;
    if (ToppingStock::amount(*PlayerProfile::getInstance(), ToppingInfo::kTruffle) > 0) return true;
    // The pass's content reward opens it for good.
    return profile->isStoryContentLocked(zuzuzpassmanager_detail::kBulkTruffleContent + truffle.code);
}
