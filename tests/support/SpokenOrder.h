#pragma once
// What a customer asked for, read from the words the player sees in the speech bubble (English), the way a
// player turns "Ok. I want Tomato Sauce, Cheese and Pepperoni. Four slices, please." into a pizza. Topping
// names come from the game's catalogue (singular and plural); "half" splits a pizza into its two halves;
// "another", "one more", "for one", "the last" and a second "one pizza" start the next pizza; the slice and
// bake wishes are the phrases the customers use. A pizza whose words name no sauce gets the tomato sauce and
// one that names no cheese gets cheese, as every pizza has them unless it is said otherwise.
//
//     const std::vector<ZuzuzOrder> asked = test_support::SpokenOrder::read(bubbleText);
#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "game/GameManager.h"
#include "game/ZuzuzOrder.h"
#include "game/orders/OrderWords.h"

namespace test_support {

class SpokenOrder {
public:
    static std::vector<ZuzuzOrder> read(const std::string& words) {
        std::string text = lower(words);
        // Events along the text: a topping, the start of a half, the start of the next pizza.
        enum Kind { Topping, Half, NextPizza };
        struct Event {
            size_t at;
            Kind kind;
            int32_t id;
        };
        std::vector<Event> events;
        for (const auto& [name, id] : names()) {
            for (size_t at = findWord(text, name, 0); at != std::string::npos; at = findWord(text, name, at + 1)) {
                events.push_back({at, Topping, id});
                text.replace(at, name.size(), std::string(name.size(), '_'));  // a longer name wins
            }
        }
        for (size_t at = findWord(text, "half", 0); at != std::string::npos; at = findWord(text, "half", at + 1))
            events.push_back({at, Half, 0});
        for (const char* marker : {"another", "one more", "for one", "the last", "for the second"})
            for (size_t at = findWord(text, marker, 0); at != std::string::npos; at = findWord(text, marker, at + 1))
                events.push_back({at, NextPizza, 0});
        const size_t firstPizza = findWord(text, "one pizza", 0);
        if (firstPizza != std::string::npos)
            for (size_t at = findWord(text, "one pizza", firstPizza + 1); at != std::string::npos;
                 at = findWord(text, "one pizza", at + 1))
                events.push_back({at, NextPizza, 0});
        std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });

        // Per pizza: the words before any "half" (the whole pizza), then the first and the second half.
        struct Heard {
            std::vector<int32_t> whole, first, second;
        };
        std::vector<Heard> pizzas(1);
        int halves = 0;
        for (const Event& event : events) {
            Heard& pizza = pizzas.back();
            if (event.kind == NextPizza) {
                if (!pizza.whole.empty() || !pizza.first.empty()) pizzas.emplace_back();
                halves = 0;
            } else if (event.kind == Half) {
                ++halves;
            } else {
                std::vector<int32_t>& part = halves == 0 ? pizza.whole : (halves == 1 ? pizza.first : pizza.second);
                if (std::find(part.begin(), part.end(), event.id) == part.end()) part.push_back(event.id);
            }
        }
        const bool nothing = text.find("nothing on it") != std::string::npos;
        const int slices = sliceWish(text);
        const bool wellDone = bakeWish(text);
        std::vector<ZuzuzOrder> orders;
        for (const Heard& heard : pizzas) {
            ZuzuzOrder pizza;
            const bool split = !heard.second.empty() || !heard.first.empty();
            pizza.firstHalf = heard.whole;
            if (split) {
                pizza.secondHalf = heard.whole;
                pizza.firstHalf.insert(pizza.firstHalf.end(), heard.first.begin(), heard.first.end());
                pizza.secondHalf.insert(pizza.secondHalf.end(), heard.second.begin(), heard.second.end());
            }
            if (!nothing) {
                addBase(pizza.firstHalf);
                if (split) addBase(pizza.secondHalf);
            }
            if (slices >= 0) pizza.slices = static_cast<uint8_t>(slices);
            pizza.wellDone = wellDone;
            orders.push_back(pizza);
        }
        return orders;
    }

private:
    static std::string lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
    static bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
    // The next place the word stands on its own, from `from`; npos when none.
    static size_t findWord(const std::string& text, const std::string& word, size_t from) {
        for (size_t at = text.find(word, from); at != std::string::npos; at = text.find(word, at + 1)) {
            const bool startsWord = at == 0 || !isLetter(text[at - 1]);
            const size_t end = at + word.size();
            // A plural "s" may follow a singular name.
            const bool endsWord = end >= text.size() || !isLetter(text[end]) ||
                                  (text[end] == 's' && (end + 1 >= text.size() || !isLetter(text[end + 1])));
            if (startsWord && endsWord) return at;
        }
        return std::string::npos;
    }

    // Every topping name a customer may say, longest first so that "tomato sauce" is read before "sauce".
    static std::vector<std::pair<std::string, int32_t>> names() {
        std::vector<std::pair<std::string, int32_t>> list;
        for (int32_t id = 0; id < ToppingInfo::kNoTopping; ++id)
            for (bool plural : {false, true})
                list.emplace_back(lower(OrderWords::toppingName(id, plural, false, false)), id);
        list.emplace_back("red sauce", ToppingInfo::kTomatoSauce);
        list.emplace_back("tomato", ToppingInfo::kTomatoSauce);
        list.emplace_back("sauce", ToppingInfo::kTomatoSauce);
        list.emplace_back("peppers", 8);
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& entry) { return entry.first.empty(); }),
                   list.end());
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        return list;
    }

    static bool isSauce(int32_t id) {
        const std::vector<int32_t>& groups = GameManager::getInstance()->getToppingById(id).groups;
        return std::find(groups.begin(), groups.end(), ToppingInfo::kSauceGroup) != groups.end();
    }
    // The sauce and cheese a pizza or half has unless its words name others.
    static void addBase(std::vector<int32_t>& half) {
        if (std::none_of(half.begin(), half.end(), [](int32_t id) { return isSauce(id); }))
            half.insert(half.begin(), ToppingInfo::kTomatoSauce);
        if (std::find(half.begin(), half.end(), ToppingInfo::kCheese) == half.end())
            half.push_back(ToppingInfo::kCheese);
    }

    // The slices asked for; -1 when nothing is said about cutting.
    static int sliceWish(const std::string& text) {
        if (text.find("uncut") != std::string::npos || text.find("don't cut") != std::string::npos ||
            text.find("leave it whole") != std::string::npos || text.find("leave them whole") != std::string::npos)
            return 0;
        if (text.find("slice") == std::string::npos && text.find("cut ") == std::string::npos &&
            text.find("halves") == std::string::npos)
            return -1;
        static const std::pair<const char*, int> kCounts[] = {{"twelve", 12}, {"ten", 10},  {"eight", 8}, {"five", 5},
                                                              {"four", 4},    {"three", 3}, {"two", 2},   {"six", 6}};
        for (const auto& [word, count] : kCounts)
            if (findWord(text, word, 0) != std::string::npos) return count;
        return -1;
    }
    static bool bakeWish(const std::string& text) {
        for (const char* phrase : {"twice", "well done", "crispy", "longer", "golden crust", "second round"})
            if (text.find(phrase) != std::string::npos) return true;
        return false;
    }
};

}  // namespace test_support
