// The words of an order: topping names, the topping list phrase and the spoken order. Every English text here is
// also the key the translation catalogue looks it up by, with the translator comment as its context, so the texts
// and comments must stay letter for letter as they are.
#include "game/orders/OrderWords.h"

#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/SystemInfoUtils.h"
#include "game/CookOption.h"
#include "game/DazodOption.h"
#include "game/GameManager.h"
#include "game/days/ClockText.h"
#include "game/days/DayRules.h"
#include "game/StoryPlaceholders.h"
#include "game/toppings/PlayerToppings.h"

namespace order_words_detail {

// ---- topping names ----

struct ToppingNames {
    // Searched by value, not used as an index, because the ids have gaps: 30 is followed by 32,
    // then 38 and 48.
    int32_t id;
    // The name for one piece, looked up with its own context.
    const char* singular;
    // Repeats the singular for toppings spoken of as a mass, so callers can ask for the plural of
    // any row.
    const char* plural;
    // In English it differs from the plural only for Eggplant and Jalapeno; the separate context
    // lets other languages decline every name.
    const char* withPlural;  // the plural as it follows "with"
};

// On a pizza some toppings are spoken of as a mass, not counted: "pepperoni", "sausage", "shrimp", "zucchini".
constexpr ToppingNames kToppingNames[] = {
    {0, "Tomato Sauce", "Tomato Sauce", "Tomato Sauce"},
    {1, "Pesto Sauce", "Pesto Sauce", "Pesto Sauce"},
    {2, "Cheese", "Cheese", "Cheese"},
    {3, "Pepperoni", "Pepperoni", "Pepperoni"},
    {4, "Sausage", "Sausage", "Sausage"},
    {5, "Mushroom", "Mushrooms", "Mushrooms"},
    {6, "Olive", "Olives", "Olives"},
    {7, "Onion", "Onions", "Onions"},
    {8, "Bell Pepper", "Bell Peppers", "Bell Peppers"},
    {9, "Bacon", "Bacon", "Bacon"},
    {10, "Pineapple", "Pineapple", "Pineapple"},
    {11, "Anchovy", "Anchovies", "Anchovies"},
    {12, "Ham", "Ham", "Ham"},
    {13, "Basil", "Basil", "Basil"},
    {14, "Eggplant", "Eggplants", "Eggplant"},
    {15, "Shrimp", "Shrimp", "Shrimp"},
    {16, "Corn", "Corn", "Corn"},
    {17, "Chicken", "Chicken", "Chicken"},
    {18, "Garlic", "Garlic", "Garlic"},
    {19, "Sliced Tomato", "Sliced Tomatoes", "Sliced Tomatoes"},
    {20, "Jalapeno", "Jalapenos", "Jalapeno"},
    {21, "Chili Bean Sauce", "Chili Bean Sauce", "Chili Bean Sauce"},
    {22, "Potato", "Potatoes", "Potatoes"},
    {23, "Pork Belly", "Pork Belly", "Pork Belly"},
    {24, "Tofu", "Tofu", "Tofu"},
    {25, "Avocado", "Avocados", "Avocados"},
    {26, "Truffle", "Truffles", "Truffles"},
    {27, "Figs", "Figs", "Figs"},
    {28, "Zucchini", "Zucchini", "Zucchini"},
    {29, "Artichoke", "Artichokes", "Artichokes"},
    {30, "Nothing", "Nothing", "Nothing"},
    {32, "Wheat Dough", "Wheat Dough", "Wheat Dough"},
    {38, "Sauce", "Sauce", "Sauce"},
    {48, "Any", "Any", "Any"},
};
// toppingName skips the catalogue for this id, though lowercasing still applies to it.
constexpr int32_t kAnyTopping = 48;  // the same word in every language

// The comments are catalogue keys: the spelling is the catalogue's, mistakes included.
constexpr const char* kSingularContext = "Name for a singlular topping";
// The context is part of the key, so "Bacon" as a singular and "Bacon" as a plural can have
// different translations.
constexpr const char* kPluralContext = "Name for a plural topping";
constexpr const char* kWithPluralContext =
    "Name for a plural topping with declension (if applicable) for phase: I want pizza with [topping's name]";

// ---- order sentences ----

constexpr const char* kOrderContext =
    "[order] is the description of a pizza order (toppings and slices), [slice option] is the description of a "
    "custom slice, [cook option] is the description of custom cook (run oven twice)";
// Belongs to the templates with "[with order]" slots, telling the translator that the names arrive
// already declined.
constexpr const char* kWithOrderContext =
    "[with order] is the description of a pizza order (all words will use 'with declension') (toppings and "
    "slices), [slice option] is the description of a custom slice, [cook option] is the description of custom "
    "cook (run oven twice)";
// Lacks the "(toppings and slices)" of the context above and serves a single two-pizza template;
// merging the two would change that template's key.
constexpr const char* kWithOrderShortContext =
    "[with order] is the description of a pizza order (all words will use 'with declension') , [slice option] is "
    "the description of a custom slice, [cook option] is the description of custom cook (run oven twice)";

// A sentence and the context it is looked up with; the two together form the catalogue key, so
// they are kept side by side.
struct Template {
    const char* text;
    const char* context;
};

// These use only plain slots, so they suit any order, even one with no toppings.
constexpr Template kOnePizza[] = {
    {"[order].[dough option][slice option][cook option] That\u2019s it.", kOrderContext},
    {"Ok. I want [order].[dough option][slice option][cook option]", kOrderContext},
};
// Offered only when every order of the visit has sauce and cheese.
constexpr Template kOnePizzaWith[] = {
    {"Just make a pizza with [with order].[dough option][slice option][cook option]", kWithOrderContext},
    {"I need a pizza with [with order].[dough option][slice option][cook option]", kWithOrderContext},
    {"Please get me a pizza with [with order].[dough option][slice option][cook option]", kWithOrderContext},
};
constexpr Template kTwoPizzas[] = {
    {"[order] for one, and [order] for the other.[dough option][slice option][cook option] That\u2019s it.",
     kOrderContext},
};
// The second row has plain slots among rows with "with" slots. That works because the slot kinds
// are read from the chosen sentence, not from the table it came from.
constexpr Template kTwoPizzasWith[] = {
    {"Just make one pizza with [with order], and another with [with order].[dough option][slice option][cook "
     "option]",
     kWithOrderContext},
    {"I need one pizza [order], and another [order].[dough option][slice option][cook option]", kOrderContext},
    {"Please get me one pizza with [with order], and one more with [with order].[dough option][slice "
     "option][cook option]",
     kWithOrderContext},
    {"Ok. I want one pizza with [with order], and another with [with order].[dough option][slice option][cook "
     "option]",
     kWithOrderShortContext},
};
constexpr Template kThreePizzas[] = {
    {"[order] for one, [order] for the second, and [order] for the third.[dough option][slice option][cook "
     "option] That\u2019s it.",
     kOrderContext},
};
constexpr Template kThreePizzasWith[] = {
    {"Just make one pizza with [with order], another with [with order], and the last with [with order].[dough "
     "option][slice option][cook option]",
     kWithOrderContext},
    {"I need one pizza [order], one pizza [order], and one pizza [order].[dough option][slice option][cook "
     "option]",
     kOrderContext},
    {"Please get me one pizza with [with order], another with [with order], and one more with [with "
     "order].[dough option][slice option][cook option]",
     kWithOrderContext},
    {"Ok. I want one pizza with [with order], another with [with order], and another with [with order].[dough "
     "option][slice option][cook option]",
     kWithOrderContext},
};

// sentenceSlots compares exactly 7 characters for this slot and 12 for the next, so a change of
// either text needs its length changed there too.
constexpr const char* kPlainSlot = "[order]";
constexpr const char* kWithSlot = "[with order]";

// Taking the array by reference keeps its size, so tables of different lengths go through the same
// loop.
template <size_t N>
void addTemplates(std::vector<std::string>& out, const Template (&templates)[N]) {
    // Translation comes before any slot is filled, so a translated sentence must still contain the
    // bracketed slot names exactly as in English.
    for (const Template& entry : templates) out.push_back(I18N::translate(entry.text, entry.context));
}

// The candidate templates for the visit, translated.
std::vector<std::string> sentenceTemplates(const std::vector<ZuzuzOrder>& orders) {
    // A single order without sauce and cheese rules out the "with" sentences for the whole visit.
    bool withAllowed = true;
    for (const ZuzuzOrder& order : orders) withAllowed = withAllowed && orderHasSauceAndCheese(order);
    std::vector<std::string> candidates;
    if (orders.size() == 1) {
        // The plain table is added unconditionally, so there is at least one candidate to draw
        // from. A single pizza with sauce and cheese has 2 + 3 = 5 equally placed candidates.
        addTemplates(candidates, kOnePizza);
        if (withAllowed) addTemplates(candidates, kOnePizzaWith);
    } else if (orders.size() == 2) {
        addTemplates(candidates, kTwoPizzas);
        if (withAllowed) addTemplates(candidates, kTwoPizzasWith);
    } else {
        // Reached by every count other than one and two; orderSentence has already returned for an
        // empty list.
        addTemplates(candidates, kThreePizzas);
        if (withAllowed) addTemplates(candidates, kThreePizzasWith);
    }
    return candidates;
}

// The slot kinds of a template, in the order they stand: true for a "with" slot.
std::vector<bool> sentenceSlots(const std::string& text) {
    // Other brackets, such as "[dough option]", match neither slot and leave no entry, so entry i
    // belongs to the i-th pizza of the sentence.
    std::vector<bool> slots;
    size_t at = text.find('[');
    while (at != std::string::npos) {
        if (text.compare(at, 7, kPlainSlot) == 0) slots.push_back(false);
        else if (text.compare(at, 12, kWithSlot) == 0) slots.push_back(true);
        // Moves on by one character from the last bracket, whether or not it was a slot.
        at = text.find('[', at + 1);
    }
    return slots;
}

std::string describeOrder(const ZuzuzOrder& order, bool withForm) {
    // An empty second half means the first covers the whole pizza, so no halves are mentioned.
    if (order.secondHalf.empty()) return OrderWords::toppingListPhrase(order.firstHalf, withForm);
    // Both halves take the same form, since they fill one slot. Pepperoni on one half and
    // mushrooms on the other reads "half pepperoni and half mushrooms" in English.
    return formatLocalized(
        I18N::translate("half %s1 and half %s2", "%s1 and %s2 are lists of toppings for the two halves of the pizza"),
        OrderWords::toppingListPhrase(order.firstHalf, withForm),
        OrderWords::toppingListPhrase(order.secondHalf, withForm));
}

// A random phrase of the option rows that qualify; "" when none does.
template <class Option, class Fits>
std::string pickOptionPhrase(const std::vector<Option>& options, Fits fits) {
    // Holds pointers into the caller's rows, so no row is copied; they are used only before the
    // function returns.
    std::vector<const Option*> fitting;
    for (const Option& option : options)
        if (fits(option)) fitting.push_back(&option);
    // Without this the draw would be over zero rows and the index would reach into an empty list.
    if (fitting.empty()) return std::string();
    // The leading space belongs to the phrase because the templates put the option slots straight
    // after the full stop; an option that is not spoken then leaves no stray space.
    return " " + fitting[static_cast<size_t>(randomInt(static_cast<uint32_t>(fitting.size())))]->text2;
}

}  // namespace order_words_detail

// ---- topping names -----------------------------------------------------------------------------------------

std::string OrderWords::toppingName(int32_t id, bool plural, bool keepCase, bool declension) {
    namespace d = order_words_detail;
    // An id without a row, such as 31, gives an empty string. The declension flag counts only
    // together with the plural: id 14 gives "Eggplant" with both and "Eggplants" with the plural
    // alone, before lowercasing.
    for (const d::ToppingNames& names : d::kToppingNames) {
        if (names.id != id) continue;
        std::string name;
        if (id == d::kAnyTopping) name = names.singular;
        else if (!plural) name = I18N::translate(names.singular, d::kSingularContext);
        else if (declension) name = I18N::translate(names.withPlural, d::kWithPluralContext);
        else name = I18N::translate(names.plural, d::kPluralContext);
        // German nouns keep their capitals.
        if (!keepCase && getGameLanguageCode(false) != "de") toLowerInPlace(name);
        return name;
    }
    return std::string();
}

// Names follow the order of the ids given; nothing is sorted or dropped here.
std::string OrderWords::toppingListPhrase(const std::vector<int32_t>& ids, bool declension) {
    // Always plural and without kept capitals, because the names stand in the middle of a
    // sentence.
    const auto name = [&](size_t i) { return toppingName(ids[i], true, false, declension); };
    const size_t n = ids.size();
    // The phrase for no toppings is the same in both forms.
    if (n == 0) return I18N::translate("nothing on it", "Context: I\u2019d like a pizza with nothing on it");
    if (n == 1) return name(0);
    // The pair has its own separator key, apart from the one before the last item of a longer
    // list, so a language can word them differently.
    if (n == 2) return name(0) + I18N::translate(" and ", "List separator for a list of 2 items") + name(1);
    // The separators carry their own spaces, so a translation decides the spacing as well.
    const std::string comma = I18N::translate(", ", "List separator for each item in a list of 3 or more items");
    std::string phrase;
    // Stops before the last two names, which the return joins. For ids 3, 5, 6 the loop adds
    // "pepperoni, " and the return adds "mushrooms, and olives".
    for (size_t i = 0; i + 2 < n; ++i) phrase += name(i) + comma;
    return phrase + name(n - 2) +
           I18N::translate(", and ", "List separator between the last two items in a list of 3 or more items") +
           name(n - 1);
}

// ---- the spoken order --------------------------------------------------------------------------------------

std::string OrderWords::orderSentence(const std::vector<ZuzuzOrder>& orders) const {
    namespace d = order_words_detail;
    // Needed before the later steps: the template choice would take zero for three pizzas, and
    // front() requires an element.
    if (orders.empty()) return std::string();
    const std::vector<std::string> candidates = d::sentenceTemplates(orders);
    std::string text = candidates[static_cast<size_t>(randomInt(static_cast<uint32_t>(candidates.size())))];
    // The slots must be read before any is filled, as filling removes the brackets that mark them.
    const std::vector<bool> slots = d::sentenceSlots(text);
    // A filled slot is gone from the text, so the first one left of its kind belongs to the next
    // order. The second bound ends the loop if a translation has fewer slots than there are
    // orders.
    for (size_t i = 0; i < orders.size() && i < slots.size(); ++i)
        stringReplaceFirst(text, slots[i] ? d::kWithSlot : d::kPlainSlot, d::describeOrder(orders[i], slots[i]));

    // Dough, slices and cooking are spoken once for the visit and taken from the first order
    // alone.
    const ZuzuzOrder& first = orders.front();
    // Option rows come in wordings for one pizza and for several; this picks the matching set.
    const bool several = orders.size() > 1;
    // Each option text starts empty, so an option that does not apply simply erases its slot.
    std::string dough;
    if (first.wheatDough)
        dough = " " + I18N::translate("Wheat Dough.",
                                      "words added to pizza order description when customer requires wheat dough, "
                                      "(Example: Cheese pizza, please. Wheat Dough. Eight Slices.)");
    std::string slices;
    // The usual slice count goes unmentioned, and a count with no matching row also adds nothing.
    if (first.slices != ZuzuzOrder::kDefaultSlices)
        slices = d::pickOptionPhrase(game_.dazodOptions(), [&](const DazodOption& option) {
            return option.slices == first.slices && option.multiple == several;
        });
    std::string cook;
    if (first.wellDone)
        cook = d::pickOptionPhrase(game_.cookOptions(),
                                   [&](const CookOption& option) { return option.multiple == several; });
    // These replacements run even for empty texts, or the bracketed names would be spoken. The
    // text comes last in this helper's arguments, unlike in stringReplaceFirst above.
    stringReplaceAll("[dough option]", dough, text);
    stringReplaceAll("[slice option]", slices, text);
    stringReplaceAll("[cook option]", cook, text);
    // A sentence that opens with a slot begins with a lowercase topping: "pepperoni. That’s it."
    // becomes "Pepperoni. That’s it." The cast is required because toupper does not accept
    // negative char values.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}
