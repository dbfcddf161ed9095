#pragma once
// The words of an order: topping names in their three forms, the topping list phrase and the sentence a customer
// orders the pizzas with. A plain object over the option tables the spoken order picks its slice and bake
// phrases from (the game's "dazodOptions.csv" and "cookOptions.csv"); make one where needed. The names and the
// list phrase need no table.
#include <cstdint>
#include <string>
#include <vector>

#include "game/ZuzuzOrder.h"

class GameManager;

class OrderWords {
public:
    explicit OrderWords(const GameManager& game) : game_(game) {}

    // The topping's name in the game language: singular, plural, or plural as it follows "with". Lower-cased
    // (A-Z only) unless keepCase or the language is German. "" for an id without a name.
    static std::string toppingName(int32_t id, bool plural, bool keepCase, bool declension);
    // The toppings joined into one phrase ("mushrooms", "mushrooms and olives", "a, b, and c"), in the
    // plain or the "with" declension; the translated "nothing on it" for none.
    static std::string toppingListPhrase(const std::vector<int32_t>& ids, bool declension);
    // What a customer says to order the pizzas; "" for none.
    std::string orderSentence(const std::vector<ZuzuzOrder>& orders) const;

private:
    const GameManager& game_;
};
