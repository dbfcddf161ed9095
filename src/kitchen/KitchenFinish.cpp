#include "kitchen/KitchenFinish.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <utility>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "core/StorePlatform.h"
#include "core/ToppingInfo.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/Recipe.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/Zuzuz.h"
#include "game/quests/QuestManager.h"
#include "ui/DropDownPopupManager.h"
#include "ui/NotificationPopup.h"
#include "game/orders/RecipeCatalogue.h"
#include "game/story/StoryProgress.h"

namespace kitchen_finish {

int starGrade(float score) {
    if (score >= 95) return 5;
    if (score >= 90) return 4;
    if (score >= 80) return 3;
    if (score >= 70) return 2;
    return 1;
}

uint32_t orderingKey(const ZuzuzOrder& order) {
    // Unsigned arithmetic keeps the low 32 bits, as the key is defined.
    uint32_t sum = 0;
    for (int32_t id : order.firstHalf) sum += uint32_t(1) << (uint32_t(id) % 32);
    for (int32_t id : order.secondHalf) sum += uint32_t(1) << (uint32_t(id + 30) % 32);
    return sum * (order.slices == 0 ? 1u : uint32_t(order.slices));
}

Assignment findBestAssignment(std::vector<ZuzuzOrder>& orders, size_t madeCount, const RateFn& rate) {
    const auto byKey = [](const ZuzuzOrder& a, const ZuzuzOrder& b) { return orderingKey(a) < orderingKey(b); };
    std::stable_sort(orders.begin(), orders.end(), byKey);
    const size_t orderCount = orders.size();
    const size_t rated = std::min(orderCount, madeCount);

    // The orderings run over positions in the sorted list with the same comparison, so they visit exactly the
    // orderings the list itself would, and each (ordered, made) pair is rated only once.
    std::vector<size_t> ordering(orderCount);
    std::iota(ordering.begin(), ordering.end(), 0);
    const auto byOrderKey = [&](size_t a, size_t b) { return byKey(orders[a], orders[b]); };
    std::map<std::pair<size_t, size_t>, RatingEntry> ratings;
    const ZuzuzOrder::ToppingCodeOf codeOf = GameManager::getInstance()->toppingCodeOf();
    const auto ratingOf = [&](size_t orderIndex, size_t made) -> const RatingEntry& {
        auto it = ratings.find({orderIndex, made});
        if (it != ratings.end()) return it->second;
        const ZuzuzOrder& order = orders[orderIndex];
        RatingEntry entry = rate(order, made);
        entry.orderCodes = order.toCodeString(codeOf);
        entry.orderCount = int(orderCount);
        entry.bonus = order.percent;
        return ratings.emplace(std::make_pair(orderIndex, made), std::move(entry)).first->second;
    };

    Assignment best;
    bool haveBest = false;
    do {
        Assignment current;
        float sum = 0;
        for (size_t i = 0; i < orderCount; ++i) {
            const ZuzuzOrder& order = orders[ordering[i]];
            if (i < rated) {
                const RatingEntry& entry = ratingOf(ordering[i], i);
                sum += entry.score();
                current.entries.push_back(entry);
            } else {
                RatingEntry missing;
                missing.penalty = 100;
                missing.missing = 1;
                missing.orderCount = int(orderCount);
                missing.orderCodes = order.toCodeString(codeOf);
                current.entries.push_back(std::move(missing));
            }
            current.matchedOrders.push_back(order);
            current.halfAndHalf.push_back(i < rated && !order.secondHalf.empty());
        }
        current.average = orderCount == 0 ? 0.0f : sum / float(orderCount);
        if (!haveBest || current.average > best.average) {
            for (size_t i = 0; i < rated; ++i) current.stars.push_back(starGrade(current.entries[i].score()));
            best = std::move(current);
            haveBest = true;
        }
    } while (std::next_permutation(ordering.begin(), ordering.end(), byOrderKey));
    return best;
}

}  // namespace kitchen_finish

// ---- the kitchen's completion of an order ----------------------------------------------------------------

namespace kitchen_finish_detail {

// Pizza counters by topping, in the order they are counted. The cheese counter's second letter is the Cyrillic
// "с" (U+0441), as saved profiles and the achievement table spell it.
constexpr const char* kCheeseCounter = "total_\xd1\x81heese_pizzas";
constexpr std::pair<int, const char*> kToppingCounters[] = {{3, "total_pepperoni_pizzas"}, {4, "total_sausage_pizzas"},
                                                            {5, "total_mushroom_pizzas"},  {6, "total_olive_pizzas"},
                                                            {8, "total_pepper_pizzas"},    {7, "total_onion_pizzas"},
                                                            {10, "total_pineapple_pizzas"}};
// Counted after the wheat-dough counter.
constexpr std::pair<int, const char*> kLaterToppingCounters[] = {
    {12, "total_ham_pizzas"},       {9, "total_bacon_pizzas"},    {11, "total_anchovy_pizzas"},
    {13, "total_basil_pizzas"},     {15, "total_shrimp_pizzas"},  {16, "total_corn_pizzas"},
    {17, "total_chicken_pizzas"},   {19, "total_tomato_pizzas"},  {20, "total_jalapeno_pizzas"},
    {18, "total_garlic_pizzas"},    {27, "total_fig_pizzas"},     {28, "total_zucchini_pizzas"},
    {29, "total_artichoke_pizzas"}, {14, "total_eggplant_pizzas"}};

// Store achievements by a pizza's main topping: (main topping, internal name, the counter behind it).
struct MainToppingAchievement {
    int mainTopping;
    const char* achievement;
    const char* counter;
};
constexpr MainToppingAchievement kMainToppingAchievements[] = {
    {2, "ACH_CHEESE_PLEASE", kCheeseCounter},
    {3, "ACH_THE_SPICE_CREW", "total_pepperoni_pizzas"},
    {4, "ACH_SAUS", "total_sausage_pizzas"},
    {5, "ACH_SUPER_MUSHROOM_BROS", "total_mushroom_pizzas"},
    {6, "ACH_I_LIVE_FOR_OLIVE", "total_olive_pizzas"},
    {7, "ACH_TURNIP_ZUZUZ", "total_onion_pizzas"},
    {8, "ACH_DING_DONG", "total_pepper_pizzas"},
    {9, "ACH_BREAKFAST_ZUZUZ", "total_bacon_pizzas"},
    {10, "ACH_ZUZUZ_PINEAPPLE_APPLE_ZUZUZ", "total_pineapple_pizzas"},
    {11, "ACH_UNDER_THE_SEA", "total_anchovy_pizzas"},
    {12, "ACH_OINK", "total_ham_pizzas"},
    {13, "ACH_GREEN_DREAM", "total_basil_pizzas"},
    {15, "ACH_SEA_FRUIT", "total_shrimp_pizzas"},
    {16, "ACH_GRAIN_VEGGIE_FRUIT", "total_corn_pizzas"},
    {17, "ACH_WINNER_DINNER", "total_chicken_pizzas"},
    {30, "ACH_ZA", "total_blank_pizzas"},
};
// Pizzas of one main topping that complete its achievement.
constexpr uint32_t kPizzasForAchievement = 25;

// Daily-quest types.
constexpr int32_t kPutCheeseQuest = 17;
constexpr int32_t kPutSauceQuest = 18;

// Chapter 3: a good shrimp pizza (nine pieces or more, well rated) counts towards the contest ranking's lift.
constexpr int kShrimp = 15;
constexpr size_t kGoodShrimpPieces = 9;
constexpr float kGoodShrimpAverage = 80.0f;
constexpr int kFig = 27;

void addStat(const char* counter) { AchievementSystem::getInstance()->addStat(1, false, counter); }

// The drop-down notice of a recipe found for the first time, with the recipe's cooked pizza as its icon.
void announceRecipe(const Recipe& recipe) {
    engine::Node* icon = nullptr;
    if (Zuzuz* pizza = Zuzuz::createFromCodes(true, recipe.codes, "")) {
        pizza->prepareBakeStep(true);
        pizza->setScale(0.2f);
        icon = pizza;
    }
    NotificationPopup* notice = NotificationPopup::create(
        I18N::translate("New Recipe Discovered", "Notification title for new recipe unlock event"), recipe.title, icon);
    if (notice) DropDownPopupManager::getInstance()->enqueue(notice);
}

}  // namespace kitchen_finish_detail

namespace kitchen_finish {

Completion completeOrder(const std::vector<ZuzuzOrder>& orders, const std::vector<Zuzuz*>& made, bool fresh,
                         KitchenDelegate& delegate, bool keepRecords) {
    namespace d = kitchen_finish_detail;
    Completion completion;
    std::vector<ZuzuzOrder> ordered = orders;
    const size_t orderCount = ordered.size();
    const size_t madeCount = made.size();

    if (orderCount > madeCount && madeCount == 0) {
        RatingEntry nothing;
        nothing.penalty = 100;
        nothing.missing = int(orderCount);
        nothing.orderCount = int(orderCount);
        nothing.orderCodes = "[]";
        completion.entries = {nothing};
        completion.nothingMade = true;
        return completion;
    }

    std::vector<ZuzuzRecipe> records;
    for (Zuzuz* pizza : made) {
        ZuzuzRecipe record = pizza->toRecipe();
        record.windowStyle = uint8_t(delegate.getInteriorKind());
        records.push_back(std::move(record));
    }

    const Assignment best =
        findBestAssignment(ordered, madeCount, [&made, fresh](const ZuzuzOrder& order, size_t madeIndex) {
            Zuzuz* pizza = made[madeIndex];
            const bool judgeSlicing = fresh && !order.anyCuts;
            RatingEntry entry =
                order.secondHalf.empty()
                    ? pizza->rateWhole(std::vector<int>(order.firstHalf.begin(), order.firstHalf.end()), order.slices,
                                       order.wellDone, order.wheatDough, order.requiredFreezeLevel, judgeSlicing,
                                       order.cookOption)
                    : pizza->rateHalves(order.slices, order.wellDone, order.wheatDough, order.requiredFreezeLevel,
                                        judgeSlicing,
                                        {std::vector<int>(order.firstHalf.begin(), order.firstHalf.end()),
                                         std::vector<int>(order.secondHalf.begin(), order.secondHalf.end())});
            entry.zuzuzCodes = pizza->toCodeString();
            return entry;
        });
    for (size_t i = 0; i < best.stars.size() && i < records.size(); ++i) records[i].stars = best.stars[i];

    GameManager* manager = GameManager::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    QuestManager* quests = QuestManager::getInstance();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const float averageBandStart = float(CSVManager::getInstance()->getBandThresholds()[CSVManager::BandAverage]);
    for (size_t i = 0; i < madeCount; ++i) {
        Zuzuz* pizza = made[i];
        if (pizza->hasTopping(ToppingInfo::kCheese)) {
            d::addStat(d::kCheeseCounter);
            quests->addProgress(d::kPutCheeseQuest, 1);
            delegate.refreshMypadDevice();
        }
        if (pizza->hasTopping(ToppingInfo::kSauceGroup) || pizza->hasTopping(0) || pizza->hasTopping(1)) {
            quests->addProgress(d::kPutSauceQuest, 1);
            delegate.refreshMypadDevice();
        }
        for (const auto& [topping, counter] : d::kToppingCounters)
            if (pizza->hasTopping(topping)) d::addStat(counter);
        if (pizza->wheatDough) d::addStat("total_wheat_pizzas");
        for (const auto& [topping, counter] : d::kLaterToppingCounters)
            if (pizza->hasTopping(topping)) d::addStat(counter);

        if (pizza->organic) {
            // Kept in the saved storage as well, so a day played again does not lose it.
            profile->setUInt("organic_pizzas_made", uint32_t(profile->getOrganicPizzasMade() + 1), true);
        }
        if (i < best.halfAndHalf.size() && best.halfAndHalf[i]) d::addStat("total_half_pizzas");
        const int mainTopping = pizza->getMainTopping();
        if (mainTopping == 30) d::addStat("total_blank_pizzas");
        if (mainTopping == 31) d::addStat("total_supreme_pizzas");
        if (!ordered.empty() && ordered.front().houseSpecial && best.average > averageBandStart)
            d::addStat("total_special_pizzas");

        for (const d::MainToppingAchievement& row : d::kMainToppingAchievements) {
            if (row.mainTopping != mainTopping) continue;
            const uint32_t made = profile->getStoryVariable(row.counter);
            const uint32_t percent = made * 100 / d::kPizzasForAchievement;
            setSteamAchievementProgress(achievementNameMap()[row.achievement], float(percent));
        }

        const Recipe recipe = RecipeCatalogue::of(*manager).match(pizza->toCodeString());
        if (!recipe.isEmpty() && !profile->getRecipeOpened(recipe.id)) {
            profile->setRecipeOpened(recipe.id, 1);
            profile->setHasNewRecipe(true);
            dispatcher->dispatchCustomEvent("NEW_RECIPE_FOUND");
            d::announceRecipe(recipe);
        }

        if (i < records.size()) {
            auto shrimp = records[i].toppingPositions.find(d::kShrimp);
            if (shrimp != records[i].toppingPositions.end() && shrimp->second.size() >= d::kGoodShrimpPieces &&
                best.average > d::kGoodShrimpAverage)
                StoryProgress(*PlayerProfile::getInstance()).recordGoodShrimpPizza();
        }
    }

    // Chapter 5 counts the fig pizzas the customer pays for, each against the ordered pizza it was matched to.
    CSVManager* tables = CSVManager::getInstance();
    for (size_t k = 0; k < orderCount && k < best.entries.size(); ++k) {
        if (!tables->isScorePaid(best.entries[k].score())) continue;
        if (!best.matchedOrders[k].hasTopping(d::kFig)) continue;
        profile->setChapter5FigPizzasMade(profile->getChapter5FigPizzasMade() + 1);
        dispatcher->dispatchCustomEvent("CH5_FIG_CHECK");
    }

    const CustomerVisit visit = delegate.getCurrentVisit();
    if (visit.recordsServedPizzas || keepRecords) {
        for (ZuzuzRecipe& record : records) {
            record.voiceClass = delegate.getCurrentCustomerKind();
            completion.records.push_back(record);
        }
    }
    completion.entries = best.entries;
    return completion;
}

}  // namespace kitchen_finish

void KitchenLayer::finishZuzuz(bool fresh) {
    const kitchen_finish::Completion completion =
        kitchen_finish::completeOrder(orders, boxedPizzas, fresh, *delegate, options.has(KitchenOptions::KehShop));
    if (!completion.nothingMade) {
        for (const ZuzuzRecipe& record : completion.records) served_.add(record);
        pepperoniTutorialPending = false;
    }
    delegate->onZuzuzFinished(completion.entries);
}
