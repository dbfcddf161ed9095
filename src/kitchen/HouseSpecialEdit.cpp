/*
 * Keeps the edited pizza as two lists of topping ids and turns the editor's choices into changes
 * of them. load() or reset() fills both lists, so each half can be changed alone; the apply and
 * toggle methods then work on them, and normalize() folds equal halves back into a whole pizza for
 * the text. The chosen sauce type and coverage are kept beside the order, because changing one
 * puts the other on again.
 */
#include "kitchen/HouseSpecialEdit.h"

#include <algorithm>
#include <set>

#include "core/ToppingInfo.h"
#include "game/GameManager.h"
#include "game/orders/OrderSpecParser.h"

namespace house_special_edit_detail {

constexpr int32_t kTomato = ToppingInfo::kTomatoSauce;
constexpr int32_t kPesto = ToppingInfo::kPestoSauce;
constexpr int32_t kCheese = ToppingInfo::kCheese;
constexpr int32_t kNothing = ToppingInfo::kNoTopping;
constexpr int32_t kAnySauce = ToppingInfo::kSauceGroup;
// A House Special is a handful of codes; a stored text far longer than any pizza is damage, not a pizza.
constexpr size_t kLongestStoredText = 4096;

bool holds(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void removeAll(std::vector<int32_t>& list, std::initializer_list<int32_t> ids) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }),
               list.end());
}

// The general sauce id counts as tomato when the coverage is read.
bool holdsTomato(const std::vector<int32_t>& list) { return holds(list, kTomato) || holds(list, kAnySauce); }

}  // namespace house_special_edit_detail

bool HouseSpecialEdit::load(const std::string& stored) {
    namespace d = house_special_edit_detail;
    if (stored.size() > d::kLongestStoredText) return false;
    const std::vector<ZuzuzOrder> orders = expandOrderItems(parseOrderSpec(stored.empty() ? kEmptyEditText : stored));
    if (orders.empty()) return false;
    // The order is replaced only after the checks above, which is how a refused text leaves the
    // edit untouched. Only the first order of the text is used.
    order = orders.front();
    if (order.secondHalf.empty()) order.secondHalf = order.firstHalf;
    return true;
}

void HouseSpecialEdit::reset() {
    const std::vector<ZuzuzOrder> orders = expandOrderItems(parseOrderSpec("[]"));
    order = orders.empty() ? ZuzuzOrder() : orders.front();
    if (order.secondHalf.empty()) order.secondHalf = order.firstHalf;
}

bool HouseSpecialEdit::orderHasTomato() const {
    namespace d = house_special_edit_detail;
    return d::holds(order.firstHalf, d::kTomato) || d::holds(order.secondHalf, d::kTomato);
}

bool HouseSpecialEdit::orderHasPesto() const {
    namespace d = house_special_edit_detail;
    return d::holds(order.firstHalf, d::kPesto) || d::holds(order.secondHalf, d::kPesto);
}

std::string HouseSpecialEdit::sauceCoverageOfOrder() const {
    namespace d = house_special_edit_detail;
    // "sauce_2" stands for tomato on the first half or pesto on the second, and "sauce_1" for the
    // mirrored case, matching what applySauceCoverage() puts on. Pesto on the second half alone
    // therefore reads as "sauce_2", and pesto first with tomato second as "sauce_1". A sauce on
    // both halves is tested earlier and wins.
    const std::vector<int32_t>&first = order.firstHalf, &second = order.secondHalf;
    const bool pestoFirst = d::holds(first, d::kPesto), pestoSecond = d::holds(second, d::kPesto);
    const bool tomatoFirst = d::holdsTomato(first), tomatoSecond = d::holdsTomato(second);
    if (!tomatoFirst && !tomatoSecond && !pestoFirst && !pestoSecond) return "no_sauce";
    if ((tomatoFirst && tomatoSecond) || (pestoFirst && pestoSecond)) return "sauce_full";
    if (tomatoFirst || pestoSecond) return "sauce_2";
    return "sauce_1";
}

std::string HouseSpecialEdit::cheeseChoiceOfOrder() const {
    namespace d = house_special_edit_detail;
    const bool first = d::holds(order.firstHalf, d::kCheese), second = d::holds(order.secondHalf, d::kCheese);
    if (first && second) return "cheese_full";
    if (first) return "cheese_2";
    if (second) return "cheese_1";
    return "no_cheese";
}

void HouseSpecialEdit::setSauceOnHalves(int32_t first, int32_t second) {
    namespace d = house_special_edit_detail;
    // The nothing marks go first, so that a mark never stays beside a sauce. With halves [30] and
    // [2], putting tomato on the first only gives [0] and [2].
    for (std::vector<int32_t>* list : {&order.firstHalf, &order.secondHalf})
        d::removeAll(*list, {d::kPesto, d::kTomato, d::kAnySauce, d::kNothing});
    if (second != d::kNothing) order.secondHalf.push_back(second);
    if (first != d::kNothing) order.firstHalf.push_back(first);
    for (std::vector<int32_t>* list : {&order.firstHalf, &order.secondHalf})
        if (list->empty()) list->push_back(d::kNothing);
}

std::pair<int32_t, int32_t> HouseSpecialEdit::applySauceCoverage(const std::string& name) {
    namespace d = house_special_edit_detail;
    std::pair<int32_t, int32_t> sauces(d::kNothing, d::kNothing);
    if (name == "no_sauce") {
        for (std::vector<int32_t>* list : {&order.firstHalf, &order.secondHalf})
            d::removeAll(*list, {d::kTomato, d::kPesto, d::kAnySauce});
    } else if (name == "sauce_2") {
        // With both types chosen the halves get one each; with only one chosen the other half
        // stays without sauce.
        sauces = {tomatoChosen ? d::kTomato : d::kNothing, pestoChosen ? d::kPesto : d::kNothing};
    } else if (name == "sauce_1") {
        sauces = {pestoChosen ? d::kPesto : d::kNothing, tomatoChosen ? d::kTomato : d::kNothing};
    } else if (name == "sauce_full") {
        // A full coverage has room for one sauce, so tomato wins when both are chosen.
        const int32_t chosen = tomatoChosen ? d::kTomato : d::kPesto;
        sauces = {chosen, chosen};
    } else {
        return sauces;
    }
    // The name is remembered for setSauceType(), which applies it again with the new type. An
    // unknown name has returned before this and changes nothing.
    sauceCoverage = name;
    if (name != "no_sauce") setSauceOnHalves(sauces.first, sauces.second);
    return sauces;
}

std::pair<int32_t, int32_t> HouseSpecialEdit::setSauceType(int32_t type) {
    namespace d = house_special_edit_detail;
    tomatoChosen = type == d::kTomato;
    pestoChosen = type == d::kPesto;
    if (sauceCoverage == "sauce_full" || sauceCoverage == "sauce_1" || sauceCoverage == "sauce_2")
        return applySauceCoverage(sauceCoverage);
    // Without a sauced coverage the new type is only remembered, and both halves are left without
    // sauce.
    setSauceOnHalves(d::kNothing, d::kNothing);
    return {d::kNothing, d::kNothing};
}

void HouseSpecialEdit::applyCheese(const std::string& name) {
    namespace d = house_special_edit_detail;
    if (name == "no_cheese") {
        for (std::vector<int32_t>* list : {&order.firstHalf, &order.secondHalf}) d::removeAll(*list, {d::kCheese});
        return;
    }
    if (name != "cheese_1" && name != "cheese_2" && name != "cheese_full") return;
    // Cheese is taken off both halves first, so moving it from one half to the other leaves no
    // second copy behind.
    for (std::vector<int32_t>* list : {&order.firstHalf, &order.secondHalf})
        d::removeAll(*list, {d::kCheese, d::kNothing});
    if (name == "cheese_full") {
        order.firstHalf.push_back(d::kCheese);
        order.secondHalf.push_back(d::kCheese);
        return;
    }
    std::vector<int32_t>& cheesed = name == "cheese_2" ? order.firstHalf : order.secondHalf;
    std::vector<int32_t>& other = name == "cheese_2" ? order.secondHalf : order.firstHalf;
    cheesed.push_back(d::kCheese);
    // The half without cheese may have lost its only entry above and needs its mark back.
    if (other.empty()) other.push_back(d::kNothing);
}

bool HouseSpecialEdit::halfHolds(int which, int32_t toppingId) const {
    return house_special_edit_detail::holds(half(which), toppingId);
}

bool HouseSpecialEdit::toggleTopping(int which, int32_t toppingId) {
    std::vector<int32_t>& list = half(which);
    auto found = std::find(list.begin(), list.end(), toppingId);
    if (found != list.end()) {
        list.erase(found);
        return false;
    }
    list.push_back(toppingId);
    return true;
}

void HouseSpecialEdit::normalize() {
    for (std::vector<int32_t>* list : {&order.firstHalf, &order.secondHalf}) {
        // The set both sorts and drops duplicates, so [2, 0, 2] and [0, 2] become equal and fold
        // into one whole pizza.
        const std::set<int32_t> distinct(list->begin(), list->end());
        list->assign(distinct.begin(), distinct.end());
    }
    if (order.firstHalf == order.secondHalf) order.secondHalf.clear();
}

// This changes the order as well as reading it: a whole pizza is left with an empty second half,
// the form load() expands again.
std::string HouseSpecialEdit::codeText() {
    normalize();
    return order.toCodeString(GameManager::getInstance()->toppingCodeOf());
}

bool HouseSpecialEdit::hasUnsavedChanges(const std::string& stored) {
    normalize();
    if (order.firstHalf.empty() && order.secondHalf.empty() && stored.empty()) return false;
    // The texts are compared as they are, so a stored text that lists the same toppings in another
    // order counts as a change.
    return codeText() != stored;
}
