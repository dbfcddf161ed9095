#include "game/CurrentPromoAd.h"

#include <vector>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"

CurrentPromoAd::CurrentPromoAd() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const PromoAdInfo stored = profile->getCurrentPromoAd();
    if (stored.tier == PromoAdInfo::kNoTier) return;
    const std::vector<PromoAdChance> chances = CSVManager::getInstance()->getPromoAdChances();
    // A tier the price table has no row for reads as no ad (the table is never read past its end); the stored
    // ad stays, so a table mended later finds it again.
    if (stored.tier < 0 || static_cast<size_t>(stored.tier) >= chances.size()) return;
    const int32_t start = profile->getPromoCurrentDuration();
    if (GameManager::getInstance()->getDay() < start + chances[static_cast<size_t>(stored.tier)].duration) {
        active = true;
        ad = stored;
        return;
    }
    profile->clearCurrentPromoAd();
}
