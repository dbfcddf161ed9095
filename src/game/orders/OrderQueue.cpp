// The order dialogs and the day's order queue: reading "dialog.csv" and "autoOrder.csv", which dialogs may come
// up on a day, and the two ways of drawing the queue: the plain one that favours toppings not ordered for a while,
// and the weighted one for festival days and running promotional ads.
#include "game/orders/OrderQueue.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/RangeSearch.h"
#include "engine/base/Log.h"
#include "game/CurrentPromoAd.h"
#include "game/GameManager.h"
#include "game/days/DayRules.h"
#include "game/orders/OrderSpecParser.h"
#include "game/NamedConditions.h"
#include "game/toppings/PlayerToppings.h"

namespace order_queue_detail {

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
int32_t recentlyBoughtTopping(PlayerProfile& profile, int32_t day) {
    const int32_t topping = profile.getLastToppingBought();
    if (topping < kFirstShopTopping || topping > kLastShopTopping) return -1;
    if (day - profile.getLastToppingBoughtDay() > kNewToppingDays) return -1;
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
    return std::all_of(half.begin(), half.end(), [&manager](int32_t id) {
        return PlayerToppings(manager, *PlayerProfile::getInstance()).isAvailable(id);
    });
}

bool houseSpecialReady(PlayerProfile& profile) {
    return profile.getBool("HAS_SEEN_HOUSE_SPECIAL_TUTORIAL", false) && !profile.getHouseSpecialOrder().empty();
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
bool isEligible(const GameManager& manager, PlayerProfile& profile, const OrderDialog& dialog, int32_t day,
                const OrderCategoryMap& categories, std::vector<ZuzuzOrder>& resolved) {
    if (dialog.kind >= 2 && profile.getChapter2StartedDay() == 0) return false;
    if (dialog.kind >= 3 && profile.getChapter3StartedDay() == 0) return false;
    if (dialog.kind >= 4 && profile.getChapter4StartedDay() == 0) return false;
    if (!checkConditions(dialog.conditionTerms) || !evaluateStoryLockCondition(dialog.storyLock)) return false;
    resolved = expandOrderItems(dialog.orders, {}, categories);
    // A dialog whose categories cannot be served now would send a customer who orders nothing.
    if (resolved.empty()) return false;
    const size_t limit = pizzaLimit(day);
    for (size_t i = 0; i < resolved.size(); ++i) {
        const ZuzuzOrder& order = resolved[i];
        if (i + 1 > limit) return false;
        if (order.wheatDough && !PlayerToppings(manager, profile).isAvailable(ToppingInfo::kWheatDough)) return false;
        if (order.houseSpecial && !houseSpecialReady(profile)) return false;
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

}  // namespace order_queue_detail

// ---- reading the tables ------------------------------------------------------------------------------------

void OrderQueue::loadDialogs(const TableReader& tables) {
    namespace d = order_queue_detail;
    dialogs_.clear();
    dialogToppings_.clear();
    const OrderCategoryMap categories = pickToppingsForCategory({});
    tables.read(kDialogTable, [&](const CsvRow& row) {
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
        dialogToppings_[dialog.dialogId] = d::dialogToppingList(expandOrderItems(dialog.orders, {}, categories));
        dialogs_.push_back(std::move(dialog));
    });
    d::shuffleDialogs(dialogs_);
}

void OrderQueue::loadAutoOrders(const TableReader& tables) {
    namespace d = order_queue_detail;
    autoOrders_.clear();
    tables.read(kAutoOrderTable, [this](const CsvRow& row) {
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
        autoOrders_.push_back(std::move(order));
    });
    d::shuffleDialogs(autoOrders_);
}

// ---- lookups -----------------------------------------------------------------------------------------------

std::vector<int32_t> OrderQueue::getDialogToppings(int32_t dialogId) const {
    const auto found = dialogToppings_.find(dialogId);
    return found == dialogToppings_.end() ? std::vector<int32_t>() : found->second;
}

bool OrderQueue::dialogHasTopping(const OrderDialog& dialog, int32_t id) {
    return std::any_of(dialog.orders.begin(), dialog.orders.end(),
                       [id](const ZuzuzOrder& order) { return order.hasTopping(id); });
}

bool OrderQueue::isDialogEligible(const GameManager& game, PlayerProfile& profile, const OrderDialog& dialog,
                                  int32_t day, const std::map<std::string, std::vector<int32_t>>& categoryMap) {
    std::vector<ZuzuzOrder> resolved;
    return order_queue_detail::isEligible(game, profile, dialog, day, categoryMap, resolved);
}

// ---- the customers' turns ----------------------------------------------------------------------------------

void OrderQueue::setDayQueue(std::vector<OrderDialog> queue, int32_t cursor) {
    dayQueue_ = std::move(queue);
    cursor_ = cursor;
}

std::optional<OrderDialog> OrderQueue::takeNext(const std::function<bool(const OrderDialog&)>& suits) {
    const size_t size = dayQueue_.size();
    for (size_t tried = 0; tried < size; ++tried) {
        if (cursor_ < 0 || static_cast<size_t>(cursor_) >= size) cursor_ = 0;
        const OrderDialog& dialog = dayQueue_[static_cast<size_t>(cursor_)];
        ++cursor_;
        if (suits(dialog)) return dialog;
    }
    return std::nullopt;
}

// ---- the plain arrangement ---------------------------------------------------------------------------------

// The plain arrangement: toppings are drawn by weight, then a dialog featuring the topping; every draw makes
// the toppings not drawn a little more likely next time, so the day's orders spread over the menu.
class OrderQueuePlainSequence {
public:
    OrderQueuePlainSequence(OrderQueue& queue, const GameManager& game, PlayerProfile& profile, int32_t day)
        : queue_(queue),
          game_(game),
          profile_(profile),
          recentTopping_(order_queue_detail::recentlyBoughtTopping(profile, day)),
          lastBought_(profile.getLastToppingBought()) {
        buildWeights(day);
    }

    void run() {
        const size_t draws = queue_.dialogs_.size();
        for (size_t n = 0; n < draws; ++n) {
            const int32_t topping = pickTopping();
            const int position = pickDialog(topping);
            if (position < 0) continue;
            const OrderDialog& taken = queue_.eligible_[static_cast<size_t>(position)];
            queue_.dayQueue_.push_back(taken);
            afterTaking(taken);
        }
    }

private:
    float boostFor(int32_t topping) const {
        return topping == recentTopping_ ? order_queue_detail::kNewToppingBoost : 1.0f;
    }

    void buildWeights(int32_t day) {
        queue_.toppingWeights_.clear();
        queue_.eligible_.clear();
        const OrderCategoryMap categories = pickToppingsForCategory({});
        std::vector<ZuzuzOrder> resolved;
        for (const OrderDialog& dialog : queue_.dialogs_) {
            if (!order_queue_detail::isEligible(game_, profile_, dialog, day, categories, resolved)) continue;
            const std::vector<int32_t> toppings = order_queue_detail::dialogToppingList(resolved);
            queue_.dialogToppings_[dialog.dialogId] = toppings;
            const size_t position = queue_.eligible_.size();
            for (int32_t topping : toppings) queue_.toppingWeights_[topping].dialogs.push_back(position);
            OrderDialog eligible = dialog;
            eligible.orders = resolved;
            queue_.eligible_.push_back(std::move(eligible));
        }
        for (auto& [topping, entry] : queue_.toppingWeights_)
            entry.weight = PlayerToppings(game_, profile_).isAvailable(topping) ? 1.0f : 0.0f;
        // The last topping bought leads only when an order of the day features it. An entry of its own with no
        // order to take would win more draws the more it grows, and the day's queue would keep a dialog or two
        // that every customer repeats.
        if (isRealTopping(lastBought_)) {
            const auto bought = queue_.toppingWeights_.find(lastBought_);
            if (bought != queue_.toppingWeights_.end()) bought->second.weight = boostFor(lastBought_);
        }
    }

    int32_t pickTopping() const {
        double total = 0.0;
        for (const auto& entry : queue_.toppingWeights_) total += entry.second.weight;
        double remaining = order_queue_detail::randomFraction() * total;
        for (const auto& [topping, entry] : queue_.toppingWeights_) {
            if (entry.weight >= remaining) return topping;
            remaining -= entry.weight;
        }
        return ToppingInfo::kNoTopping;
    }

    // A position in eligibleDialogs, dialogs with fewer toppings more likely; -1 when none.
    int pickDialog(int32_t topping) const {
        const auto found = queue_.toppingWeights_.find(topping);
        if (found == queue_.toppingWeights_.end()) return -1;
        const std::vector<size_t>& dialogs = found->second.dialogs;
        std::vector<double> shares;
        shares.reserve(dialogs.size());
        double total = 0.0;
        for (size_t position : dialogs) {
            const auto toppings = queue_.dialogToppings_.find(queue_.eligible_[position].dialogId);
            const size_t count = toppings == queue_.dialogToppings_.end() ? 0 : toppings->second.size();
            shares.push_back(1.0 / static_cast<double>(std::max<size_t>(1, count)));
            total += shares.back();
        }
        double remaining = order_queue_detail::randomFraction() * total;
        for (size_t i = 0; i < dialogs.size(); ++i) {
            remaining -= shares[i];
            if (remaining <= 0.0) return static_cast<int>(dialogs[i]);
        }
        return -1;
    }

    float growWeight(int n, float weight) const {
        if (weight <= 0.0f) return 0.0f;
        if (n > 0) {
            for (int i = 0; i < n; ++i)
                weight = weight * order_queue_detail::kWeightGrowth + order_queue_detail::kWeightAddend;
        } else {
            if (weight <= 1.0f) return 0.0f;
            for (int i = 0; i < -n; ++i)
                weight = (weight - order_queue_detail::kWeightAddend) / order_queue_detail::kWeightGrowth;
        }
        const float cap = FLT_MAX / static_cast<float>(std::max<size_t>(1, queue_.toppingWeights_.size()));
        return std::clamp(weight, 0.0f, cap);
    }

    void afterTaking(const OrderDialog& taken) {
        for (auto& [topping, entry] : queue_.toppingWeights_)
            entry.weight = growWeight(topping == lastBought_ ? 3 : 1, entry.weight);
        if (profile_.getChapter5FigPizzasMade() < order_queue_detail::kFigPizzaGoal) {
            const auto figs = queue_.toppingWeights_.find(order_queue_detail::kFigs);
            if (figs != queue_.toppingWeights_.end()) figs->second.weight = growWeight(2, figs->second.weight);
        }
        const std::vector<int32_t> toppings = queue_.getDialogToppings(taken.dialogId);
        for (int32_t topping : toppings) {
            const auto entry = queue_.toppingWeights_.find(topping);
            if (entry != queue_.toppingWeights_.end()) entry->second.weight = boostFor(topping);
        }
        for (int32_t topping : toppings) {
            const auto entry = queue_.toppingWeights_.find(topping);
            if (entry == queue_.toppingWeights_.end()) continue;
            std::vector<size_t>& dialogs = entry->second.dialogs;
            const auto same = std::find_if(dialogs.begin(), dialogs.end(), [&](size_t position) {
                return queue_.eligible_[position].dialogId == taken.dialogId;
            });
            if (same != dialogs.end()) dialogs.erase(same);
            if (dialogs.empty()) queue_.toppingWeights_.erase(entry);
        }
    }

    OrderQueue& queue_;
    const GameManager& game_;
    PlayerProfile& profile_;
    const int32_t recentTopping_;  // the topping bought in the last days, or -1
    const int32_t lastBought_;
};

// ---- the day's queue ---------------------------------------------------------------------------------------

void OrderQueue::generate(const GameManager& game, PlayerProfile& profile, int32_t day) {
    DayContext context;
    context.festival = DayRules(game, profile).getTodaysFestival();
    context.festivalToppings = DayRules::getFestivalToppings(context.festival);
    // Building it ends an ad whose days are over.
    const CurrentPromoAd current;
    context.ad = current.ad;
    generateFor(game, profile, day, context);
}

void OrderQueue::generateFor(const GameManager& game, PlayerProfile& profile, int32_t day, const DayContext& context) {
    namespace d = order_queue_detail;
    cursor_ = 0;
    dayQueue_.clear();
    d::shuffleDialogs(dialogs_);
    const PromoAdInfo& ad = context.ad;
    if (context.festival == DayRules::kNoFestival && ad.tier == PromoAdInfo::kNoTier) {
        OrderQueuePlainSequence(*this, game, profile, day).run();
        if (dayQueue_.empty()) d::logNothingToMake();
        return;
    }

    const uint32_t chapter3 = profile.getChapter3Progress();
    const float chapter3Factor = chapter3 >= 8 && chapter3 <= 32 ? 10.0f : 1.1f;
    const int32_t recentTopping = d::recentlyBoughtTopping(profile, day);
    const int32_t lastBought = profile.getLastToppingBought();
    const bool lateChapter4 = profile.getChapter4Progress() >= 49;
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
    if (!d::allAvailable(game, festivalToppings)) festivalToppings.clear();
    const bool halvesOnly = context.festival == d::kHalfAndHalfFestival && randomInt(4) != 0;

    const float campaignFactor = ad.tier == 1 ? 0.5f : ad.tier == 2 ? 0.85f : 0.3f;
    const int32_t houseSpecialSeenDays = day - profile.getInt("house_special_order_last_appeared_day", 0);
    const int32_t houseSpecialChangedDays = day - profile.getHouseSpecialLastChangedDay();

    // One weighing of the dialogs. Focused, the festival, the ad and the half-and-half day narrow the choice;
    // unfocused, every dialog the player can make today stays in.
    const auto weigh = [&](bool focused, float& total) {
        std::vector<OrderDialog> weighted;
        total = 0.0f;
        bool avocadoSeen = false;
        bool houseSpecialSeen = false;
        for (const OrderDialog& dialog : dialogs_) {
            std::vector<ZuzuzOrder> orders = expandOrderItems(dialog.orders, {}, categories);
            bool rejected = false;
            bool coversFestival = !focused;
            for (size_t i = 0; i < orders.size() && !rejected; ++i) {
                const ZuzuzOrder& order = orders[i];
                const bool noRealTopping = *orderToppingSet(order).begin() == ToppingInfo::kNoTopping;
                rejected = i + 1 > limit ||
                           (order.wheatDough && !PlayerToppings(game, profile).isAvailable(ToppingInfo::kWheatDough)) ||
                           (order.houseSpecial && !d::houseSpecialReady(profile)) ||
                           (!order.secondHalf.empty() && day < 3) || (day <= 1 && !d::hasSauceAndCheese(game, order));
                if (focused)
                    rejected =
                        rejected || (!order.houseSpecial && hereOnly) || (noRealTopping && !promoToppings.empty());
                // The fresh-produce advert draws customers to the fresh toppings the shop has, never to ones it
                // cannot make: every topping of an order must be on hand, advert or not.
                for (const std::vector<int32_t>* half : {&order.firstHalf, &order.secondHalf})
                    for (int32_t id : *half) {
                        if (!PlayerToppings(game, profile).isAvailable(id)) rejected = true;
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
            if (!evaluateStoryLockCondition(candidate.storyLock) || !checkConditions(candidate.conditionTerms))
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
        dayQueue_.push_back(std::move(weighted[static_cast<size_t>(position)]));
        weighted.erase(weighted.begin() + position);
    }
}
