/*
 * Works out how far a token total gets through a season's thresholds, and on that basis pays out
 * rewards or sells the missing tokens. Tokens and claimed marks are read afresh from the profile
 * on each call, so nothing here needs refreshing after a claim or a purchase. claim and
 * buyNextLevel change the profile first and save it last. The free track's thresholds, taken to be
 * in rising order, measure progress for both tracks.
 */
#include "game/events/ZuzuzPassProgress.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "engine/base/SaturatingAdd.h"
#include "game/GameManager.h"
#include "game/seasons/ZuzuzPassManager.h"
#include "game/net/Analytics.h"
#include "game/money/Wallet.h"
#include "game/orders/OrderWords.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace zuzuz_pass_progress_detail {
// The currency number analytics know the gems by.
constexpr int32_t kGemCurrency = 1;

std::string upgradeTitle(const std::string& name) {
    return I18N::translateNoComment(
        PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).byName(name).firstText);
}
}  // namespace zuzuz_pass_progress_detail

ZuzuzPassProgress::ZuzuzPassProgress(ZuzuzPassSeason season, Grant grant)
    : season_(std::move(season)), grant_(std::move(grant)) {}

int32_t ZuzuzPassProgress::levelCount() const {
    // A short table row leaves fewer levels than it names: only levels both tracks hold count.
    const size_t held = std::min(season_.freeLevels.size(), season_.chefLevels.size());
    // This count bounds the indexes into both level lists and the claimed marks: 30 named levels
    // with 28 free and 30 chef rows give 28, and a negative count gives 0.
    return std::clamp(season_.levelCount, 0, int32_t(held));
}

int32_t ZuzuzPassProgress::effectiveTokens() const {
    return engine::saturatingAdd(PlayerProfile::getInstance()->getZuzuzPassTokens(), ZuzuzPassManager::kTokenBonus);
}

int32_t ZuzuzPassProgress::currentLevelIndex() const {
    const int32_t n = levelCount();
    const int32_t tokens = effectiveTokens();
    // With thresholds 10, 25 and 45, a total of 30 gives index 2, and so does exactly 25, since a
    // threshold that is met counts as reached.
    for (int32_t i = 0; i < n; ++i)
        if (season_.freeLevels[size_t(i)].threshold > tokens) return i;
    // Without levels this is -1, which span and offer test for before they index.
    return n - 1;
}

bool ZuzuzPassProgress::isReached(int32_t level) const {
    return level >= 0 && level < levelCount() && season_.freeLevels[size_t(level)].threshold <= effectiveTokens();
}

bool ZuzuzPassProgress::isClaimed(Track track, int32_t level) const {
    const std::vector<bool> bits = claimedBits(track);
    return level >= 0 && size_t(level) < bits.size() && bits[size_t(level)];
}

bool ZuzuzPassProgress::isClaimable(Track track, int32_t level) const {
    return isReached(level) && !isClaimed(track, level);
}

bool ZuzuzPassProgress::hasClaimable() const {
    // Stopping at the first unreached level is enough as long as the thresholds rise.
    for (int32_t i = 0; i < levelCount() && isReached(i); ++i)
        if (!isClaimed(Track::Free, i) || !isClaimed(Track::Chef, i)) return true;
    return false;
}

bool ZuzuzPassProgress::isPastLastLevel() const {
    const int32_t n = levelCount();
    return n > 0 && effectiveTokens() >= season_.freeLevels[size_t(n - 1)].threshold;
}

ZuzuzPassProgress::Span ZuzuzPassProgress::span() const {
    Span result;
    const int32_t c = currentLevelIndex();
    if (c < 0 || isPastLastLevel()) {
        result.full = true;
        return result;
    }
    const int32_t to = season_.freeLevels[size_t(c)].threshold;
    const int32_t from = c == 0 ? 0 : season_.freeLevels[size_t(c - 1)].threshold;
    // With 30 tokens between thresholds 25 and 45, the bar stands at 5 of 20.
    result.done = std::max(0, effectiveTokens() - from);
    result.needed = std::max(0, to - from);
    return result;
}

ZuzuzPassProgress::Offer ZuzuzPassProgress::offer() const {
    Offer result;
    const int32_t c = currentLevelIndex();
    if (c < 0) return result;
    const int32_t missing = season_.freeLevels[size_t(c)].threshold - effectiveTokens();
    // At the last level the tokens may be past its threshold: nothing is left to buy.
    if (missing <= 0) return result;
    result.offered = true;
    result.missingTokens = missing;
    // The product is formed in 64 bits and then capped, so a huge gap cannot wrap to a negative
    // price. At 4 gems per token, 15 missing tokens cost 60.
    result.gemPrice = int32_t(std::min<int64_t>(int64_t(kGemsPerToken) * missing, INT32_MAX));
    return result;
}

bool ZuzuzPassProgress::claim(Track track, int32_t level) {
    if (!isClaimable(track, level)) return false;
    PlayerProfile* profile = PlayerProfile::getInstance();
    std::vector<bool> bits = claimedBits(track);
    // isClaimable has checked the level's range and claimedBits has sized the vector to
    // levelCount, so this element exists.
    bits[size_t(level)] = true;
    // The mark goes in before the credit, and one save after both keeps them together on disk.
    profile->setZuzuzPassClaimed(track == Track::Chef, levelCount(), bits);
    // Calling an empty std::function would throw, so without a grant the level is marked and
    // nothing is credited.
    if (grant_) grant_(levels(track)[size_t(level)], season_.toppingCode);
    profile->save();
    return true;
}

int ZuzuzPassProgress::claimAll() {
    int claimed = 0;
    for (int32_t i = 0; i < levelCount(); ++i) {
        // claim does its own checks and saves for each reward, so unreached or already claimed
        // levels simply return false here.
        if (claim(Track::Free, i)) ++claimed;
        if (claim(Track::Chef, i)) ++claimed;
    }
    return claimed;
}

ZuzuzPassProgress::Purchase ZuzuzPassProgress::buyNextLevel() {
    const Offer next = offer();
    if (!next.offered) return Purchase::NothingToBuy;
    // Payment comes first: when it fails, neither the analytics nor the tokens have been touched.
    if (!Wallet::spendGems(Wallet::Posting::Purchase, next.gemPrice)) return Purchase::NotEnoughGems;
    PlayerProfile* profile = PlayerProfile::getInstance();
    Analytics::getInstance()->logCurrencySpent(zuzuz_pass_progress_detail::kGemCurrency, next.gemPrice);
    // The gap was measured with the bonus included, yet adding it to the stored tokens still lands
    // on the threshold, because the same bonus is added again when they are read.
    profile->setZuzuzPassTokens(engine::saturatingAdd(profile->getZuzuzPassTokens(), next.missingTokens));
    // Gems paid and tokens bought reach the file together.
    profile->save();
    return Purchase::Bought;
}

std::string ZuzuzPassProgress::activationBlocker(const DecorItemInfo& item) {
    namespace d = zuzuz_pass_progress_detail;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* manager = GameManager::getInstance();
    std::string missing;
    // The first branch that matches decides, so at most one requirement is named. An item that
    // matches none leaves missing empty and counts as usable.
    if (item.subType == "MYPAD") {
        if (!profile->hasUpgrade("MyPad")) missing = d::upgradeTitle("MyPad");
    } else if (item.slot == "WARMER") {
        if (!profile->hasUpgrade("ZuzuzWarmer")) missing = d::upgradeTitle("ZuzuzWarmer");
    } else if (item.subType == "PLANT_POT") {
        if (!profile->isPlantReceived("eggplant")) missing = CSVManager::getInstance()->getMiscLine("plant_pot_name");
    } else if (item.category == "9_TOPPING_SKIN") {
        const ToppingInfo topping = manager->getToppingByCode(item.slot);
        if (!PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlocked(topping.keyName))
            missing = OrderWords::toppingName(topping.id, false, false, false);
    }
    if (missing.empty()) return std::string();
    return formatLocalized(CSVManager::getInstance()->getMiscLine("item_required"), missing);
}

const std::vector<ZuzuzPassLevel>& ZuzuzPassProgress::levels(Track track) const {
    return track == Track::Chef ? season_.chefLevels : season_.freeLevels;
}

std::vector<bool> ZuzuzPassProgress::claimedBits(Track track) const {
    std::vector<bool> bits = PlayerProfile::getInstance()->getZuzuzPassClaimed(track == Track::Chef, levelCount());
    // Marks stored for another number of levels are cut or padded with false, so callers can index
    // up to levelCount.
    bits.resize(size_t(levelCount()), false);
    return bits;
}
