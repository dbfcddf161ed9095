/*
 * Closes an order: turns the handed-over pizzas into records, has them matched to the ordered
 * ones, and books the result in the profile, quests and achievements. finishZuzuz passes in the
 * kitchen's boxed pizzas, stores the records that come back in served_ and then tells the scene
 * the entries. Booking goes in two passes that use different indexes: the first runs over the made
 * pizzas in hand-over order, the second over the rated entries and their matched orders.
 */
#include "kitchen/KitchenFinish.h"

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
#include "game/orders/PizzaTallies.h"

namespace kitchen_finish_detail {

// The drop-down notice of a recipe found for the first time, with the recipe's cooked pizza as its icon.
void announceRecipe(const Recipe& recipe) {
    engine::Node* icon = nullptr;
    // When no pizza can be built from the codes, icon stays null and the notice is created without
    // a picture.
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

// Rating has to come before booking, because the stars, the order's average and the half-and-half
// flags from the assignment decide what is counted. The pizzas in made are used without a null
// check.
Completion completeOrder(const std::vector<ZuzuzOrder>& orders, const std::vector<Zuzuz*>& made, bool fresh,
                         KitchenDelegate& delegate, bool keepRecords) {
    namespace d = kitchen_finish_detail;
    Completion completion;
    std::vector<ZuzuzOrder> ordered = orders;
    const size_t orderCount = ordered.size();
    const size_t madeCount = made.size();

    // One entry stands for the whole order, however many pizzas it wanted: three ordered and none
    // made give a single entry with penalty 100, missing 3 and orderCount 3. With nothing ordered
    // and nothing made the test fails (0 > 0) and the code goes on with empty lists.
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

    // records[i] belongs to made[i]; the stars and the shrimp check below rely on this shared
    // order.
    std::vector<ZuzuzRecipe> records;
    for (Zuzuz* pizza : made) {
        ZuzuzRecipe record = pizza->toRecipe();
        record.windowStyle = uint8_t(delegate.getInteriorKind());
        records.push_back(std::move(record));
    }

    // The callback rates one ordered pizza against one made pizza and books nothing, so pairings
    // that lose leave no trace in the profile.
    const order_assignment::Assignment best = order_assignment::findBestAssignment(
        ordered, madeCount,
        [&made, fresh](const ZuzuzOrder& order, size_t madeIndex) {
            Zuzuz* pizza = made[madeIndex];
            // With fresh true and anyCuts false the slicing is judged; if the order accepts any
            // cuts, or fresh is false, it is not.
            const bool judgeSlicing = fresh && !order.anyCuts;
            // An empty second half means a whole pizza with one topping list. Otherwise both
            // halves are passed as separate lists.
            RatingEntry entry =
                order.secondHalf.empty()
                    ? pizza->rateWhole(std::vector<int>(order.firstHalf.begin(), order.firstHalf.end()), order.slices,
                                       order.wellDone, order.wheatDough, order.requiredFreezeLevel, judgeSlicing,
                                       order.cookOption)
                    : pizza->rateHalves(order.slices, order.wellDone, order.wheatDough, order.requiredFreezeLevel,
                                        judgeSlicing,
                                        {std::vector<int>(order.firstHalf.begin(), order.firstHalf.end()),
                                         std::vector<int>(order.secondHalf.begin(), order.secondHalf.end())});
            // The entry carries the codes of the pizza it was rated on, so whoever shows the score
            // can tell which one it was.
            entry.zuzuzCodes = pizza->toCodeString();
            return entry;
        },
        GameManager::getInstance()->toppingCodeOf());
    // A record without a matching star value keeps what toRecipe gave it.
    for (size_t i = 0; i < best.stars.size() && i < records.size(); ++i) records[i].stars = best.stars[i];

    GameManager* manager = GameManager::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    QuestManager* quests = QuestManager::getInstance();
    AchievementSystem* achievements = AchievementSystem::getInstance();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const float averageBandStart = float(CSVManager::getInstance()->getBandThresholds()[CSVManager::BandAverage]);
    // Runs over the made pizzas, not the ordered ones: two pizzas handed over for an order of one
    // are both counted.
    for (size_t i = 0; i < madeCount; ++i) {
        Zuzuz* pizza = made[i];
        pizza_tallies::MadePizza counted;
        counted.hasTopping = [pizza](int32_t topping) { return pizza->hasTopping(topping); };
        counted.wheatDough = pizza->wheatDough;
        counted.halfAndHalf = i < best.halfAndHalf.size() && best.halfAndHalf[i];
        counted.mainTopping = pizza->getMainTopping();
        // Looks at the first ordered pizza and the average of the whole order, so all pizzas of
        // one hand-over get the same answer. An average exactly on the band's start does not
        // count.
        counted.wellRatedSpecial = !ordered.empty() && ordered.front().houseSpecial && best.average > averageBandStart;
        const pizza_tallies::Tally tally = pizza_tallies::tallyOf(counted);
        for (const std::string& counter : tally.counters) achievements->addStat(1, false, counter);
        for (int32_t quest : tally.quests) {
            quests->addProgress(quest, 1);
            delegate.refreshMypadDevice();
        }
        if (pizza->organic) {
            // Kept in the saved storage as well, so a day played again does not lose it.
            profile->setUInt("organic_pizzas_made", uint32_t(profile->getOrganicPizzasMade() + 1), true);
        }
        if (const auto progress = pizza_tallies::mainToppingProgress(*profile, counted.mainTopping))
            setSteamAchievementProgress(achievementNameMap()[progress->achievement], progress->percent);

        const Recipe recipe = RecipeCatalogue::of(*manager).match(pizza->toCodeString());
        // The recipe is marked as opened before it is announced, so a second pizza of the same
        // recipe in this order is not announced again.
        if (!recipe.isEmpty() && !profile->getRecipeOpened(recipe.id)) {
            profile->setRecipeOpened(recipe.id, 1);
            profile->setHasNewRecipe(true);
            dispatcher->dispatchCustomEvent("NEW_RECIPE_FOUND");
            d::announceRecipe(recipe);
        }

        if (i < records.size()) {
            // Looked up with find, since indexing would add an empty shrimp entry to a record that
            // may be kept. The number of placed pieces and the order's average decide together.
            auto shrimp = records[i].toppingPositions.find(pizza_tallies::shrimpTopping());
            if (shrimp != records[i].toppingPositions.end() &&
                pizza_tallies::isGoodShrimpPizza(shrimp->second.size(), best.average))
                StoryProgress(*PlayerProfile::getInstance()).recordGoodShrimpPizza();
        }
    }

    // Chapter 5 counts the fig pizzas the customer pays for, each against the ordered pizza it was matched to.
    CSVManager* tables = CSVManager::getInstance();
    // Entry k and matched order k belong together. Two ordered fig pizzas of which one scores high
    // enough to be paid raise the count by one and send one event.
    for (size_t k = 0; k < orderCount && k < best.entries.size(); ++k) {
        if (!tables->isScorePaid(best.entries[k].score())) continue;
        if (!best.matchedOrders[k].hasTopping(pizza_tallies::figTopping())) continue;
        // The count is stored before the event goes out, so a listener that reads it finds this
        // pizza included.
        profile->setChapter5FigPizzasMade(profile->getChapter5FigPizzasMade() + 1);
        dispatcher->dispatchCustomEvent("CH5_FIG_CHECK");
    }

    const CustomerVisit visit = delegate.getCurrentVisit();
    if (visit.recordsServedPizzas || keepRecords) {
        for (ZuzuzRecipe& record : records) {
            // The customer kind is set just before the copy, when the stars are already in the
            // record.
            record.voiceClass = delegate.getCurrentCustomerKind();
            completion.records.push_back(record);
        }
    }
    completion.entries = best.entries;
    return completion;
}

}  // namespace kitchen_finish

// Needs a delegate, which is used without a null check. The KehShop option makes completeOrder
// keep the records whatever the visit says.
void KitchenLayer::finishZuzuz(bool fresh) {
    const kitchen_finish::Completion completion =
        kitchen_finish::completeOrder(orders, boxedPizzas, fresh, *delegate, options.has(KitchenOptions::KehShop));
    // An order with nothing made leaves served_ and the pending pepperoni tutorial as they were,
    // yet the scene is still told below.
    if (!completion.nothingMade) {
        for (const ZuzuzRecipe& record : completion.records) served_.add(record);
        pepperoniTutorialPending = false;
    }
    // Comes last, so whatever the scene does in answer finds served_ up to date.
    delegate->onZuzuzFinished(completion.entries);
}
