// The visit of a generic customer: which dialog of the day's queue suits them, the customer's own wishes, and the
// visit the counter plays.
#include "game/visits/CustomerVisitBuilder.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/ToppingInfo.h"
#include "engine/base/Log.h"
#include "game/CookOption.h"
#include "game/DazodOption.h"
#include "game/GameManager.h"
#include "game/SauceOption.h"
#include "game/dialogue/CustomerVoices.h"
#include "game/dialogue/DialogueOption.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/ToppingStock.h"
#include "game/net/Analytics.h"
#include "game/orders/OrderQueue.h"
#include "game/orders/OrderSpecParser.h"
#include "game/orders/OrderWords.h"
#include "game/visits/QuestSystem.h"
#include "core/RemoteConfig.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/ToppingStock.h"
#include "game/toppings/PlayerToppings.h"

namespace customer_visit_builder_detail {

// Ids of the meats a customer who eats no meat turns down.
constexpr int32_t kMeats[] = {3, 4, 9, 12};
constexpr uint8_t kSliceChoices[] = {0, 2, 4, 8};
constexpr int kCustomisePercent = 30;  // draws below this customise the order
constexpr int32_t kFirstCustomisingDay = 4;
constexpr int kSlicesFirstPercent = 50;
constexpr int kSecondWishPercent = 10;
constexpr int kPestoPercent = 25;
// Units of a limited topping that one order uses up in the stock check: 18 when it covers the
// whole pizza, 9 for each half it lies on.
constexpr int32_t kStockPerPizza = 18;
constexpr int32_t kStockPerHalf = 9;

constexpr const char* kPlaceOrder = "do:place_order";
constexpr int kOptionNone = 38;
constexpr int kOptionOkay = 4;
constexpr int kOptionWhat = 5;
constexpr int kOptionHint = 6;

bool halfHasAny(const std::vector<int32_t>& half, const int32_t* ids, size_t count) {
    return std::any_of(half.begin(), half.end(),
                       [&](int32_t id) { return std::find(ids, ids + count, id) != ids + count; });
}

// Passes the single id as an array of length one, so both lookups share the same search.
bool halfHas(const std::vector<int32_t>& half, int32_t id) { return halfHasAny(half, &id, 1); }

// Whether the customer turns the dialog down, the limited stock counted over all its orders.
bool refuses(const OrderDialog& dialog, const CustomerTraits& traits, std::map<int32_t, int32_t> stock) {
    // Conditions written on the dialog rule out certain customers before any pizza is looked at.
    if (traits.usesWheelchair && dialog.hasCondition("not_wheelchair")) return true;
    if (traits.isChild && dialog.hasCondition("not_child")) return true;
    for (const ZuzuzOrder& order : dialog.orders) {
        // Meat on either half is enough to turn down the whole dialog, even if its other pizzas
        // have none.
        if (traits.refusesMeat && (halfHasAny(order.firstHalf, kMeats, std::size(kMeats)) ||
                                   halfHasAny(order.secondHalf, kMeats, std::size(kMeats))))
            return true;
        // The stock map is this call's own copy, and left refers into it, so the amounts shrink
        // from one order to the next while the next dialog tested starts from the full stock
        // again. With 30 units, two whole pizzas with the topping leave 12 and then -6, so the
        // dialog is refused.
        for (auto& [topping, left] : stock) {
            // An empty second half means the first half describes the whole pizza, which is why it
            // costs the full amount.
            if (order.secondHalf.empty()) {
                if (halfHas(order.firstHalf, topping)) left -= kStockPerPizza;
            } else {
                // The halves are charged separately, so a topping on both costs 9 + 9 = 18, the
                // same as on a whole pizza.
                if (halfHas(order.firstHalf, topping)) left -= kStockPerHalf;
                if (halfHas(order.secondHalf, topping)) left -= kStockPerHalf;
            }
            // Reaching exactly 0 still passes: 18 units are enough for one whole pizza.
            if (left < 0) return true;
        }
    }
    return false;
}

uint8_t randomSliceChoice() { return kSliceChoices[randomInt(static_cast<uint32_t>(std::size(kSliceChoices)))]; }

// The customer's wishes: custom slices, a well-done bake, pesto instead of the generic sauce.
void customise(OrderDialog& dialog, int32_t day, const GameManager& manager, PlayerProfile& profile) {
    // These defaults stand when no wish is drawn, and they are still written to the orders at the
    // end.
    uint8_t slices = ZuzuzOrder::kDefaultSlices;
    bool wellDone = false;
    if (randomInt(100) < kCustomisePercent && day >= kFirstCustomisingDay) {
        // Of the customers who customise, about half start from the slices and half from the bake,
        // and the other wish joins in about one case in ten. A customer can therefore have either
        // wish alone or both.
        if (randomInt(100) < kSlicesFirstPercent) {
            slices = randomSliceChoice();
            wellDone = randomInt(100) < kSecondWishPercent;
        } else {
            wellDone = true;
            if (randomInt(100) < kSecondWishPercent) slices = randomSliceChoice();
        }
    }
    // A pizza with two different halves needs at least one cut, so a drawn 0 becomes 2 while 4 and
    // 8 stay. This holds for the whole dialog, as all its pizzas share one slice count.
    if (dialog.hasHalfAndHalf()) slices = std::max<uint8_t>(slices, 2);
    // Pesto may only stand in for sauce left open: one pizza without the generic sauce, or with
    // tomato sauce named, keeps the whole dialog as it is.
    const bool genericSauceOnly = std::all_of(dialog.orders.begin(), dialog.orders.end(), [](const ZuzuzOrder& o) {
        return o.hasTopping(ToppingInfo::kSauceGroup) && !o.hasTopping(ToppingInfo::kTomatoSauce);
    });
    if (PlayerToppings(manager, profile).isAvailable(ToppingInfo::kPestoSauce) && randomInt(100) <= kPestoPercent &&
        !dialog.hasCondition("no_pesto") && genericSauceOnly) {
        for (ZuzuzOrder& order : dialog.orders)
            for (std::vector<int32_t>* half : {&order.firstHalf, &order.secondHalf})
                std::replace(half->begin(), half->end(), ToppingInfo::kSauceGroup, ToppingInfo::kPestoSauce);
        // Read later by create(), which adds a sauce phrase to the customer's texts so that the
        // changed order is also spoken.
        dialog.pestoSauce = true;
    }
    // The slice count is overwritten on every pizza, but the bake is only ever raised: an order
    // that already asks for well done keeps it when the customer drew no such wish.
    for (ZuzuzOrder& order : dialog.orders) {
        order.slices = slices;
        if (!order.wellDone) order.wellDone = wellDone;
    }
}

// A random row of those that fit; nullptr when none does.
template <class Option, class Fits>
const Option* pickOption(const std::vector<Option>& options, Fits fits) {
    // Holds pointers into the caller's list, so the returned row is valid only as long as that
    // list is neither changed nor destroyed.
    std::vector<const Option*> fitting;
    for (const Option& option : options)
        if (fits(option)) fitting.push_back(&option);
    // Must come before the draw, which needs at least one row to pick from. Callers take nullptr
    // to mean that no phrase is added.
    if (fitting.empty()) return nullptr;
    return fitting[static_cast<size_t>(randomInt(static_cast<uint32_t>(fitting.size())))];
}

void appendPhrase(std::string& text, const std::string& phrase) {
    // The separating space is added only together with a phrase, so an option with a blank text
    // leaves the line unchanged.
    if (!phrase.empty()) text += " " + phrase;
}

}  // namespace customer_visit_builder_detail

// ---- the customer's dialog ---------------------------------------------------------------------------------

OrderDialog CustomerVisitBuilder::nextDialogFor(const CustomerTraits& traits, int32_t day) const {
    namespace d = customer_visit_builder_detail;
    // Only toppings with limited stock enter the map; one that is missing from it never makes a
    // customer refuse.
    std::map<int32_t, int32_t> stock;
    for (const ToppingInfo& topping : game_.getToppingList())
        if (topping.stockLimited) stock[topping.id] = ToppingStock::amount(profile_, topping.id);
    // The queued dialogs carry their orders with the categories already resolved.
    std::optional<OrderDialog> dialog =
        queue_.takeNext([&](const OrderDialog& queued) { return !d::refuses(queued, traits, stock); });
    // An empty dialog tells create() to try the next customer of the pool.
    if (!dialog) return OrderDialog::empty();
    // Dialogs marked no_customization skip this step and so keep the slices, bake and sauce
    // written in their orders.
    if (!dialog->hasCondition("no_customization")) d::customise(*dialog, day, game_, profile_);
    return *dialog;
}

// ---- the visit ---------------------------------------------------------------------------------------------

void CustomerVisitBuilder::create(CustomerVisit& visit, int32_t day, int32_t requestedDialog, int32_t requestedSlices,
                                  bool forceWellDone) const {
    namespace d = customer_visit_builder_detail;
    OrderDialog dialog = OrderDialog::empty();
    std::string character;
    // A requested number of 0 or less means that no particular dialog is asked for.
    bool wantsDialog = requestedDialog > 0;
    bool gotRequested = false;
    // Twice round the pool at most: a queue that suits nobody leaves the customer without a dialog.
    const size_t attempts = 2 * std::max<size_t>(1, pool_.customers().size());
    // A pool of 12 customers gives 24 attempts, an empty one 2. Customers skipped for a requested
    // dialog use up attempts as well.
    for (size_t attempt = 0; attempt < attempts; ++attempt) {
        character = pool_.next(*QuestSystem::getInstance());
        if (character.empty()) break;
        const CustomerTraits traits = CustomerTraits::fromId(character);
        if (wantsDialog) {
            // A requested dialog does not pass through refuses(), so customers who eat no meat are
            // passed over here, whatever the dialog contains.
            if (traits.refusesMeat) continue;
            const std::vector<OrderDialog>& queue = queue_.dayQueue();
            const auto asked = std::find_if(queue.begin(), queue.end(), [&](const OrderDialog& queued) {
                return queued.dialogNumber == requestedDialog;
            });
            if (asked != queue.end()) {
                // The dialog is copied from the day's queue rather than taken with takeNext(), and
                // it gets neither the stock check nor the random wishes of customise().
                dialog = *asked;
                gotRequested = true;
                break;
            }
            wantsDialog = false;  // no such dialog: the next customer orders as usual
            continue;
        }
        dialog = nextDialogFor(traits, day);
        if (!dialog.isEmpty()) break;
    }
    // The visit is still filled in after this, with the last customer tried and no orders.
    if (dialog.isEmpty())
        engine::logOnce("customer-without-order", "Customers: no dialog of the day's queue suits a customer");

    // The house special as it stands today.
    const std::string houseSpecial = profile_.getHouseSpecialOrder();
    // Swapping in the house special must come before the first order is read below, because that
    // order's slices and bake then apply to the entire visit.
    if (!houseSpecial.empty()) {
        bool appeared = false;
        for (ZuzuzOrder& order : dialog.orders) {
            if (!order.houseSpecial) continue;
            const std::vector<ZuzuzOrder> special = parseOrderSpec(houseSpecial);
            // A special that parses to nothing leaves the dialog's own order in place.
            if (special.empty()) continue;
            order = special.front();
            // The assignment above replaced the whole order, its flag included, so the mark has to
            // be set again.
            order.houseSpecial = true;
            appeared = true;
        }
        // The day is stored only when a pizza was really replaced, not merely because a house
        // special exists.
        if (appeared) profile_.setInt("house_special_order_last_appeared_day", day, false);
    }

    visit.appearance = character;
    visit.characterName = character;
    visit.gender = CustomerVoices::customerGender(character);
    visit.tags = dialog.conditions;
    visit.orderId = dialog.dialogId;
    visit.isStoryVisit = false;

    const bool noCustomization = dialog.hasCondition("no_customization");
    // Falls back to a default order, so a dialog without pizzas still yields a slice count and
    // bake for the code below.
    const ZuzuzOrder firstOrder = dialog.orders.empty() ? ZuzuzOrder() : dialog.orders.front();
    // Requested slices count only when the requested dialog was found, and -1 keeps those of the
    // first order.
    uint8_t slices = gotRequested && requestedSlices != -1 ? static_cast<uint8_t>(requestedSlices) : firstOrder.slices;
    const bool wellDone = gotRequested && forceWellDone ? true : firstOrder.wellDone;
    // Requested slices bypass the minimum set in customise(), so a request of 0 for a
    // half-and-half pizza is raised to 2 here.
    if (slices == 0 && !firstOrder.secondHalf.empty()) slices = 2;
    // Every pizza gets the visit's slices and wish before the order is put into words, so what the customer
    // says and what they are served agree.
    for (ZuzuzOrder& order : dialog.orders) {
        order.slices = slices;
        order.wellDone = wellDone;
    }

    // The customer's wishes, added to the dialog's two texts.
    const bool several = dialog.orders.size() > 1;
    std::string text0 = dialog.text0;
    std::string text1 = dialog.text1;
    if (dialog.pestoSauce) {
        if (const SauceOption* option =
                d::pickOption(game_.sauceOptions(), [&](const SauceOption& o) { return o.single == several; })) {
            // Both texts take their phrase from the same row, unlike the slice and bake phrases
            // below, which are drawn anew for each text.
            d::appendPhrase(text0, option->text0);
            d::appendPhrase(text1, option->text1);
        }
    }
    // The usual slice count goes unmentioned; only a different one is put into words.
    if (slices != ZuzuzOrder::kDefaultSlices && !noCustomization) {
        const auto fits = [&](const DazodOption& o) { return o.slices == slices && o.multiple == several; };
        if (const DazodOption* option = d::pickOption(game_.dazodOptions(), fits))
            d::appendPhrase(text0, option->text0);
        // A second draw, so the plainer text may word the same wish differently. If no row matches
        // the slice count and number of pizzas, nothing is added.
        if (const DazodOption* option = d::pickOption(game_.dazodOptions(), fits))
            d::appendPhrase(text1, option->text1);
    }
    if (wellDone && !noCustomization) {
        // The flag is stored in the profile, so the explanation is given once and later well-done
        // orders use the ordinary phrases.
        if (profile_.getBool("welldone_tutorial", false)) {
            const auto fits = [&](const CookOption& o) { return o.multiple == several; };
            if (const CookOption* option = d::pickOption(game_.cookOptions(), fits))
                d::appendPhrase(text0, option->text0);
            if (const CookOption* option = d::pickOption(game_.cookOptions(), fits))
                d::appendPhrase(text1, option->text1);
        } else {
            // The first well-done wish ever explains itself.
            profile_.setBool("welldone_tutorial", true, false);
            const std::string hint = DialogueSystem::getInstance()->getLineText("welldone_hint");
            d::appendPhrase(text0, hint);
            d::appendPhrase(text1, hint);
        }
    }
    if (dialog.orders.empty()) Analytics::sendGenericEvent("No pizzas order: " + std::to_string(dialog.dialogNumber));

    // What the customer says: the dialog's text, asked "What?" the plainer text, asked for a hint the whole
    // order; every line lets the player take the order.
    DialogueSystem* lines = DialogueSystem::getInstance();
    const DialogueOption placeOrder(d::kOptionOkay, d::kPlaceOrder, "");
    // The lines are built from last to first, because each one needs the id of the line its
    // question leads to. This one, the full order in words, ends the chain and offers no further
    // question.
    const std::string spoken = lines->addGeneratedLine(DialogueOption(d::kOptionNone, "", ""), placeOrder,
                                                       OrderWords(game_).orderSentence(dialog.orders), "");
    const std::string plainer =
        lines->addGeneratedLine(DialogueOption(d::kOptionHint, spoken, ""), placeOrder, text1, "");
    // The visit opens with this line: "What?" leads to the plainer text, and the hint from there
    // to the full order.
    visit.dialogueId = lines->addGeneratedLine(DialogueOption(d::kOptionWhat, plainer, ""), placeOrder, text0, "");
    // Copied last, after the house special, slices and bake are settled, so the visit holds the
    // same pizzas that were put into words.
    visit.orders = dialog.orders;
}
