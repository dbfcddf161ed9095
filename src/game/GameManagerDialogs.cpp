// The game-state manager's order dialogs and the day's order queue: reading "dialog.csv" and "autoOrder.csv",
// which dialogs may come up on a day, and the two ways of drawing the queue: the plain one that favours
// toppings not ordered for a while, and the weighted one for festival days and running promotional ads.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "game/CurrentPromoAd.h"
#include "game/GameManager.h"
#include "game/GameManagerTables.h"
#include "game/days/DayRules.h"
#include "game/orders/OrderSpecParser.h"
#include "game/visits/QuestSystem.h"

namespace gamemanager_dialogs_detail {

constexpr int32_t kHalfAndHalfFestival = 0;
constexpr int32_t kFigs = 27;
constexpr int32_t kFigPizzaGoal = 30;  // figs come up more often until the fig story has its pizzas
// Toppings the night shop sells; buying one of them makes it come up more for a few days.
constexpr int32_t kFirstShopTopping = 3;
constexpr int32_t kLastShopTopping = 29;
constexpr int32_t kNewToppingDays = 3;
constexpr float kNewToppingFactor = 5.0f;
// The first topping campaign among the promotional ads; the rows before it work on single toppings.
constexpr int32_t kFirstToppingCampaign = 5;
constexpr const char* kToppingCampaigns[] = {"saus_n_pepper",    "meat_lover",  "go_veggie",
                                             "crimson_flavor",   "sage_advice", "fresh_produce",
                                             "catch_of_the_day", "sweet_treat", "meatless_lover"};
// Weights that replace the rows' own once the story is late in chapter 3 or 4, by dialog kind 1 to 4.
constexpr int32_t kLateChapterWeights[] = {233496, 391322, 918756, 899208};
constexpr float kCampaignReach = 394.0f;
// The plain arrangement's weights: a topping bought in the last days weighs this much when it comes up, and every
// draw grows the others' weights as weight * growth + addend.
constexpr float kNewToppingBoost = 30.0f;
constexpr float kWeightGrowth = 1.5f;
constexpr float kWeightAddend = 0.0f;

// The columns of "dialog.csv" and of "autoOrder.csv".
enum DialogColumn {
    Text0 = 0,
    Text1 = 1,
    Number2 = 2,
    Order = 3,
    Markers = 4,
    Weight = 5,
    Kind = 6,
    Id = 7,
    NamedConditions = 10,
    StoryLock = 11
};
enum AutoOrderColumn {
    AutoText0 = 0,
    AutoText1 = 1,
    AutoNumber2 = 2,
    AutoExtra = 3,
    AutoOrder = 4,
    AutoMarkers = 5,
    AutoWeight = 6,
    AutoKind = 7,
    AutoId = 8,
    AutoNamedConditions = 11
};

// The dialogs in a new order, from a generator seeded by the shared one.
void shuffleDialogs(std::vector<OrderDialog>& dialogs) {
    std::mt19937 generator(static_cast<uint32_t>(randomInt(2147483647u)));
    std::shuffle(dialogs.begin(), dialogs.end(), generator);
}

// A uniform fraction in [0, 1) from the shared generator.
double randomFraction() { return static_cast<double>(randomValue()) / 2147483647.0; }

// How many pizzas a customer may order that day.
size_t pizzaLimit(int32_t day) {
    if (day < 5) return 1;
    if (day < 10) return 2;
    return 3;
}

// The last topping bought, when it was bought in the shop at most three days ago; -1 otherwise.
int32_t recentlyBoughtTopping(int32_t day) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const int32_t topping = profile->getLastToppingBought();
    if (topping < kFirstShopTopping || topping > kLastShopTopping) return -1;
    if (day - profile->getLastToppingBoughtDay() > kNewToppingDays) return -1;
    return topping;
}

// Whether the half has a sauce (the generic sauce or a topping of the sauce group) and cheese.
bool hasSauce(const GameManager& manager, const std::vector<int32_t>& half) {
    return std::any_of(half.begin(), half.end(), [&manager](int32_t id) {
        return id == ToppingInfo::kSauceGroup || manager.getToppingById(id).hasGroup(ToppingInfo::kSauceGroup);
    });
}
bool hasSauceAndCheese(const GameManager& manager, const ZuzuzOrder& order) {
    return order.hasTopping(ToppingInfo::kCheese) &&
           (hasSauce(manager, order.firstHalf) || hasSauce(manager, order.secondHalf));
}

bool allAvailable(const GameManager& manager, const std::vector<int32_t>& half) {
    return std::all_of(half.begin(), half.end(), [&manager](int32_t id) { return manager.isToppingAvailable(id); });
}

bool houseSpecialReady() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    return profile->getBool("HAS_SEEN_HOUSE_SPECIAL_TUTORIAL", false) && !profile->getHouseSpecialOrder().empty();
}

// The sorted real toppings of all the orders ({30} when there are none).
std::vector<int32_t> dialogToppingList(const std::vector<ZuzuzOrder>& orders) {
    std::set<int32_t> all;
    for (const ZuzuzOrder& order : orders) {
        const std::set<int32_t> toppings = orderToppingSet(order);
        all.insert(toppings.begin(), toppings.end());
    }
    if (all.empty()) all.insert(ToppingInfo::kNoTopping);
    return std::vector<int32_t>(all.begin(), all.end());
}

// Eligibility on a day without festival or ad, with the orders resolved into `resolved`.
bool isEligible(const GameManager& manager, const OrderDialog& dialog, int32_t day, const OrderCategoryMap& categories,
                std::vector<ZuzuzOrder>& resolved) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    if (dialog.kind >= 2 && profile->getChapter2StartedDay() == 0) return false;
    if (dialog.kind >= 3 && profile->getChapter3StartedDay() == 0) return false;
    if (dialog.kind >= 4 && profile->getChapter4StartedDay() == 0) return false;
    if (!QuestSystem::getInstance()->checkConditions(dialog.conditionTerms) ||
        !evaluateStoryLockCondition(dialog.storyLock))
        return false;
    resolved = expandOrderItems(dialog.orders, {}, categories);
    // A dialog whose categories cannot be served now would send a customer who orders nothing.
    if (resolved.empty()) return false;
    const size_t limit = pizzaLimit(day);
    for (size_t i = 0; i < resolved.size(); ++i) {
        const ZuzuzOrder& order = resolved[i];
        if (i + 1 > limit) return false;
        if (order.wheatDough && !manager.isToppingAvailable(ToppingInfo::kWheatDough)) return false;
        if (order.houseSpecial && !houseSpecialReady()) return false;
        if (!allAvailable(manager, order.firstHalf)) return false;
        if (!order.secondHalf.empty() && day < 3) return false;
        if (!allAvailable(manager, order.secondHalf)) return false;
        if (day <= 1 && !hasSauceAndCheese(manager, order)) return false;
    }
    return true;
}

// Customers would come without an order: said once, not for every customer.
void logNothingToMake() {
    engine::logOnce("orders-none", "Orders: the player can make no order of the dialog table today");
}

int32_t clampWeight(int64_t weight) { return static_cast<int32_t>(std::clamp<int64_t>(weight, 0, INT32_MAX)); }

}  // namespace gamemanager_dialogs_detail

// ---- reading the tables ------------------------------------------------------------------------------------

void GameManager::loadOrderDialogs() {
    namespace d = gamemanager_dialogs_detail;
    allDialogs.clear();
    dialogToppings.clear();
    const OrderCategoryMap categories = pickToppingsForCategory({});
    tableReader().read(gamemanager_tables::kOrderDialogs, [&](const CsvRow& row) {
        if (csvCell(row, d::Weight) == "0") return;
        OrderDialog dialog;
        dialog.text0 = csvCell(row, d::Text0);
        dialog.text1 = csvCell(row, d::Text1);
        dialog.number2 = stringToInt(csvCell(row, d::Number2));
        dialog.orderText = csvCell(row, d::Order);
        dialog.orders = parseOrderSpec(dialog.orderText);
        dialog.conditions = splitString(csvCell(row, d::Markers), "&&");
        dialog.weight = stringToInt(csvCell(row, d::Weight));
        dialog.kind = stringToInt(csvCell(row, d::Kind));
        dialog.dialogId = stringToInt(csvCell(row, d::Id));
        dialog.dialogNumber = dialog.dialogId;
        dialog.conditionTerms = parseConditionTerms(csvCell(row, d::NamedConditions));
        dialog.storyLock = csvCell(row, d::StoryLock);
        dialogToppings[dialog.dialogId] = d::dialogToppingList(expandOrderItems(dialog.orders, {}, categories));
        allDialogs.push_back(std::move(dialog));
    });
    d::shuffleDialogs(allDialogs);
}

void GameManager::loadAutoOrders() {
    namespace d = gamemanager_dialogs_detail;
    autoOrders.clear();
    tableReader().read(gamemanager_tables::kAutoOrders, [this](const CsvRow& row) {
        OrderDialog order;
        order.text0 = csvCell(row, d::AutoText0);
        order.text1 = csvCell(row, d::AutoText1);
        order.number2 = stringToInt(csvCell(row, d::AutoNumber2));
        order.extraNumber = stringToInt(csvCell(row, d::AutoExtra));
        order.orderText = csvCell(row, d::AutoOrder);
        order.conditions = splitString(csvCell(row, d::AutoMarkers), "&&");
        order.weight = stringToInt(csvCell(row, d::AutoWeight));
        order.kind = stringToInt(csvCell(row, d::AutoKind));
        order.dialogId = stringToInt(csvCell(row, d::AutoId));
        order.dialogNumber = order.dialogId;
        order.conditionTerms = parseConditionTerms(csvCell(row, d::AutoNamedConditions));
        autoOrders.push_back(std::move(order));
    });
    d::shuffleDialogs(autoOrders);
}

// ---- lookups -----------------------------------------------------------------------------------------------

std::vector<int32_t> GameManager::getDialogToppings(int32_t dialogId) const {
    const auto found = dialogToppings.find(dialogId);
    return found == dialogToppings.end() ? std::vector<int32_t>() : found->second;
}

bool GameManager::dialogHasTopping(const OrderDialog& dialog, int32_t id) const {
    return std::any_of(dialog.orders.begin(), dialog.orders.end(),
                       [id](const ZuzuzOrder& order) { return order.hasTopping(id); });
}

bool GameManager::isDialogEligible(const OrderDialog& dialog, int32_t day,
                                   const std::map<std::string, std::vector<int32_t>>& categoryMap) const {
    std::vector<ZuzuzOrder> resolved;
    return gamemanager_dialogs_detail::isEligible(*this, dialog, day, categoryMap, resolved);
}

// ---- the plain arrangement ---------------------------------------------------------------------------------

namespace gamemanager_dialogs_detail {

// The plain arrangement: toppings are drawn by weight, then a dialog featuring the topping; every draw makes
// the toppings not drawn a little more likely next time, so the day's orders spread over the menu.
class PlainSequence {
public:
    PlainSequence(GameManager& manager, int32_t day)
        : manager_(manager), recentTopping_(recentlyBoughtTopping(day)), lastBought_(lastBoughtTopping()) {
        buildWeights(day);
    }

    void run() {
        const size_t draws = manager_.allDialogs.size();
        for (size_t n = 0; n < draws; ++n) {
            const int32_t topping = pickTopping();
            const int position = pickDialog(topping);
            if (position < 0) continue;
            const OrderDialog& taken = manager_.eligibleDialogs[static_cast<size_t>(position)];
            manager_.dayQueue.push_back(taken);
            afterTaking(taken);
        }
    }

private:
    static int32_t lastBoughtTopping() { return PlayerProfile::getInstance()->getLastToppingBought(); }

    float boostFor(int32_t topping) const { return topping == recentTopping_ ? kNewToppingBoost : 1.0f; }

    void buildWeights(int32_t day) {
        manager_.toppingWeights.clear();
        manager_.eligibleDialogs.clear();
        const OrderCategoryMap categories = pickToppingsForCategory({});
        std::vector<ZuzuzOrder> resolved;
        for (const OrderDialog& dialog : manager_.allDialogs) {
            if (!isEligible(manager_, dialog, day, categories, resolved)) continue;
            const std::vector<int32_t> toppings = dialogToppingList(resolved);
            manager_.dialogToppings[dialog.dialogId] = toppings;
            const size_t position = manager_.eligibleDialogs.size();
            for (int32_t topping : toppings) manager_.toppingWeights[topping].dialogs.push_back(position);
            OrderDialog eligible = dialog;
            eligible.orders = resolved;
            manager_.eligibleDialogs.push_back(std::move(eligible));
        }
        for (auto& [topping, entry] : manager_.toppingWeights)
            entry.weight = manager_.isToppingAvailable(topping) ? 1.0f : 0.0f;
        // The last topping bought leads only when an order of the day features it. An entry of its own with no
        // order to take would win more draws the more it grows, and the day's queue would keep a dialog or two
        // that every customer repeats.
        if (isRealTopping(lastBought_)) {
            const auto bought = manager_.toppingWeights.find(lastBought_);
            if (bought != manager_.toppingWeights.end()) bought->second.weight = boostFor(lastBought_);
        }
    }

    int32_t pickTopping() const {
        double total = 0.0;
        for (const auto& entry : manager_.toppingWeights) total += entry.second.weight;
        double remaining = randomFraction() * total;
        for (const auto& [topping, entry] : manager_.toppingWeights) {
            if (entry.weight >= remaining) return topping;
            remaining -= entry.weight;
        }
        return ToppingInfo::kNoTopping;
    }

    // A position in eligibleDialogs, dialogs with fewer toppings more likely; -1 when none.
    int pickDialog(int32_t topping) const {
        const auto found = manager_.toppingWeights.find(topping);
        if (found == manager_.toppingWeights.end()) return -1;
        const std::vector<size_t>& dialogs = found->second.dialogs;
        std::vector<double> shares;
        shares.reserve(dialogs.size());
        double total = 0.0;
        for (size_t position : dialogs) {
            const auto toppings = manager_.dialogToppings.find(manager_.eligibleDialogs[position].dialogId);
            const size_t count = toppings == manager_.dialogToppings.end() ? 0 : toppings->second.size();
            shares.push_back(1.0 / static_cast<double>(std::max<size_t>(1, count)));
            total += shares.back();
        }
        double remaining = randomFraction() * total;
        for (size_t i = 0; i < dialogs.size(); ++i) {
            remaining -= shares[i];
            if (remaining <= 0.0) return static_cast<int>(dialogs[i]);
        }
        return -1;
    }

    float growWeight(int n, float weight) const {
        if (weight <= 0.0f) return 0.0f;
        if (n > 0) {
            for (int i = 0; i < n; ++i) weight = weight * kWeightGrowth + kWeightAddend;
        } else {
            if (weight <= 1.0f) return 0.0f;
            for (int i = 0; i < -n; ++i) weight = (weight - kWeightAddend) / kWeightGrowth;
        }
        const float cap = FLT_MAX / static_cast<float>(std::max<size_t>(1, manager_.toppingWeights.size()));
        return std::clamp(weight, 0.0f, cap);
    }

    void afterTaking(const OrderDialog& taken) {
        for (auto& [topping, entry] : manager_.toppingWeights)
            entry.weight = growWeight(topping == lastBought_ ? 3 : 1, entry.weight);
        if (PlayerProfile::getInstance()->getChapter5FigPizzasMade() < kFigPizzaGoal) {
            const auto figs = manager_.toppingWeights.find(kFigs);
            if (figs != manager_.toppingWeights.end()) figs->second.weight = growWeight(2, figs->second.weight);
        }
        const std::vector<int32_t> toppings = manager_.getDialogToppings(taken.dialogId);
        for (int32_t topping : toppings) {
            const auto entry = manager_.toppingWeights.find(topping);
            if (entry != manager_.toppingWeights.end()) entry->second.weight = boostFor(topping);
        }
        for (int32_t topping : toppings) {
            const auto entry = manager_.toppingWeights.find(topping);
            if (entry == manager_.toppingWeights.end()) continue;
            std::vector<size_t>& dialogs = entry->second.dialogs;
            const auto same = std::find_if(dialogs.begin(), dialogs.end(), [&](size_t position) {
                return manager_.eligibleDialogs[position].dialogId == taken.dialogId;
            });
            if (same != dialogs.end()) dialogs.erase(same);
            if (dialogs.empty()) manager_.toppingWeights.erase(entry);
        }
    }

    GameManager& manager_;
    const int32_t recentTopping_;  // the topping bought in the last days, or -1
    const int32_t lastBought_;
};

}  // namespace gamemanager_dialogs_detail

// ---- the day's queue ---------------------------------------------------------------------------------------

void GameManager::generateOrder(int32_t day) {
    namespace d = gamemanager_dialogs_detail;
    OrderDayContext context;
    context.festival = DayRules(*this, *PlayerProfile::getInstance()).getTodaysFestival();
    context.festivalToppings = DayRules::getFestivalToppings(context.festival);
    // Building it ends an ad whose days are over.
    const CurrentPromoAd current;
    context.ad = current.ad;
    generateOrderFor(day, context);
}

void GameManager::generateOrderFor(int32_t day, const OrderDayContext& context) {
    namespace d = gamemanager_dialogs_detail;
    queueCursor = 0;
    dayQueue.clear();
    d::shuffleDialogs(allDialogs);
    const PromoAdInfo& ad = context.ad;
    if (context.festival == DayRules::kNoFestival && ad.tier == PromoAdInfo::kNoTier) {
        d::PlainSequence(*this, day).run();
        if (dayQueue.empty()) d::logNothingToMake();
        return;
    }

    const PlayerProfile* profile = PlayerProfile::getInstance();
    const uint32_t chapter3 = profile->getChapter3Progress();
    const float chapter3Factor = chapter3 >= 8 && chapter3 <= 32 ? 10.0f : 1.1f;
    const int32_t recentTopping = d::recentlyBoughtTopping(day);
    const int32_t lastBought = profile->getLastToppingBought();
    const bool lateChapter4 = profile->getChapter4Progress() >= 49;
    const bool lateChapter3 = chapter3 >= 33;
    const size_t limit = d::pizzaLimit(day);

    // What the ad asks for: a set of toppings the orders must keep to, or the house special alone.
    const OrderCategoryMap categories = pickToppingsForCategory({});
    std::set<int32_t> promoToppings;
    const bool toppingCampaign = std::find(std::begin(d::kToppingCampaigns), std::end(d::kToppingCampaigns), ad.key) !=
                                 std::end(d::kToppingCampaigns);
    if (ad.index >= d::kFirstToppingCampaign && toppingCampaign) {
        for (const ZuzuzOrder& order : expandOrderItems(parseOrderSpec(ad.effect), {}, categories)) {
            promoToppings.insert(order.firstHalf.begin(), order.firstHalf.end());
            promoToppings.insert(order.secondHalf.begin(), order.secondHalf.end());
        }
    }
    const bool hereOnly = ad.key == "here_only";

    // A festival whose toppings are not all on hand gives up its focus instead of emptying the queue.
    std::vector<int32_t> festivalToppings = context.festivalToppings;
    if (!d::allAvailable(*this, festivalToppings)) festivalToppings.clear();
    const bool halvesOnly = context.festival == d::kHalfAndHalfFestival && randomInt(4) != 0;

    const float campaignFactor = ad.tier == 1 ? 0.5f : ad.tier == 2 ? 0.85f : 0.3f;
    const int32_t houseSpecialSeenDays = day - profile->getInt("house_special_order_last_appeared_day", 0);
    const int32_t houseSpecialChangedDays = day - profile->getHouseSpecialLastChangedDay();

    // One weighing of the dialogs. Focused, the festival, the ad and the half-and-half day narrow the choice;
    // unfocused, every dialog the player can make today stays in.
    const auto weigh = [&](bool focused, float& total) {
        std::vector<OrderDialog> weighted;
        total = 0.0f;
        bool avocadoSeen = false;
        bool houseSpecialSeen = false;
        for (const OrderDialog& dialog : allDialogs) {
            std::vector<ZuzuzOrder> orders = expandOrderItems(dialog.orders, {}, categories);
            bool rejected = false;
            bool coversFestival = !focused;
            for (size_t i = 0; i < orders.size() && !rejected; ++i) {
                const ZuzuzOrder& order = orders[i];
                const bool noRealTopping = *orderToppingSet(order).begin() == ToppingInfo::kNoTopping;
                rejected = i + 1 > limit || (order.wheatDough && !isToppingAvailable(ToppingInfo::kWheatDough)) ||
                           (order.houseSpecial && !d::houseSpecialReady()) || (!order.secondHalf.empty() && day < 3) ||
                           (day <= 1 && !d::hasSauceAndCheese(*this, order));
                if (focused)
                    rejected =
                        rejected || (!order.houseSpecial && hereOnly) || (noRealTopping && !promoToppings.empty());
                // The fresh-produce advert draws customers to the fresh toppings the shop has, never to ones it
                // cannot make: every topping of an order must be on hand, advert or not.
                for (const std::vector<int32_t>* half : {&order.firstHalf, &order.secondHalf})
                    for (int32_t id : *half) {
                        if (!isToppingAvailable(id)) rejected = true;
                        if (focused && !promoToppings.empty() && !promoToppings.count(id)) rejected = true;
                    }
                if (std::all_of(festivalToppings.begin(), festivalToppings.end(),
                                [&order](int32_t id) { return order.hasTopping(id); }))
                    coversFestival = true;
            }
            if (orders.empty() || rejected || !coversFestival) continue;
            OrderDialog candidate = dialog;
            candidate.orders = std::move(orders);
            if (focused && halvesOnly && !candidate.hasHalfAndHalf()) continue;
            if (!evaluateStoryLockCondition(candidate.storyLock) ||
                !QuestSystem::getInstance()->checkConditions(candidate.conditionTerms))
                continue;

            float multiplier = candidate.kind == 3 ? chapter3Factor : 1.0f;
            if (recentTopping >= 0 && dialogHasTopping(candidate, lastBought))
                multiplier = std::max(multiplier, d::kNewToppingFactor);
            int64_t weight = candidate.weight;
            if (lateChapter4 || lateChapter3) {
                if (candidate.kind >= 1 && candidate.kind <= 4) weight = d::kLateChapterWeights[candidate.kind - 1];
                multiplier = !lateChapter4 && candidate.kind == 4 ? 2.5f : 1.0f;
            }
            // The avocado is a treat: the first dialog with it comes up often, later ones rarely.
            if (dialogHasTopping(candidate, ToppingInfo::kAvocado)) {
                weight = avocadoSeen ? static_cast<int64_t>(static_cast<double>(weight) * 0.05) : weight * 200;
                avocadoSeen = true;
            }
            if (ad.key == "smells_good" && dialogHasTopping(candidate, ToppingInfo::kGarlic))
                multiplier = campaignFactor * d::kCampaignReach / 14.0f;
            else if (ad.key == "more_tomatoes" && dialogHasTopping(candidate, ToppingInfo::kSlicedTomato))
                multiplier = campaignFactor * d::kCampaignReach / 11.0f;
            else if (ad.key == "hot_hot_hot" && dialogHasTopping(candidate, ToppingInfo::kJalapeno))
                multiplier = campaignFactor * d::kCampaignReach / 20.0f;
            const bool houseSpecial = std::any_of(candidate.orders.begin(), candidate.orders.end(),
                                                  [](const ZuzuzOrder& order) { return order.houseSpecial; });
            if (houseSpecial && hereOnly) {
                multiplier = campaignFactor * d::kCampaignReach / 12.0f;
            } else if (houseSpecial && !houseSpecialSeen) {
                // The house special comes up the more, the longer it has not been ordered and the newer it is.
                if (houseSpecialSeenDays >= 3) weight *= 27;
                else if (houseSpecialSeenDays == 2) weight *= 9;
                else if (houseSpecialSeenDays == 1) weight *= 3;
                if (houseSpecialChangedDays == 1) weight *= 5;
                else if (houseSpecialChangedDays == 2) weight *= 2;
                houseSpecialSeen = true;
            } else if (houseSpecial) {
                weight = static_cast<int64_t>(static_cast<double>(weight) * 0.05);
            }
            candidate.weight = d::clampWeight(weight);
            candidate.rangeStart = static_cast<int32_t>(total);
            total = std::min(std::trunc(static_cast<float>(candidate.weight) * multiplier + total),
                             static_cast<float>(INT32_MAX / 2));
            candidate.rangeEnd = static_cast<int32_t>(total) - 1;
            weighted.push_back(std::move(candidate));
        }
        return weighted;
    };
    float total = 0.0f;
    std::vector<OrderDialog> weighted = weigh(true, total);
    // A festival or an ad that leaves nothing the player can make would send customers without an order: the
    // day's queue then holds every dialog the player can make.
    if (weighted.empty()) {
        weighted = weigh(false, total);
        if (!weighted.empty())
            engine::logOnce("orders-unfocused",
                            "Orders: nothing the player can make fits today's festival or ad; "
                            "the day's orders are the usual ones");
    }
    if (weighted.empty()) d::logNothingToMake();

    // The draw: each pick takes its dialog out; the total stays, so a pick in a gap takes a neighbour.
    const auto bounds = [](const OrderDialog& dialog) { return std::make_pair(dialog.rangeStart, dialog.rangeEnd); };
    while (!weighted.empty()) {
        const int value = randomInt(static_cast<uint32_t>(total));
        const int position = findRowByRange(weighted, static_cast<int>(weighted.size()) - 1, value, bounds).second;
        dayQueue.push_back(std::move(weighted[static_cast<size_t>(position)]));
        weighted.erase(weighted.begin() + position);
    }
}
