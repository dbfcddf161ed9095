#pragma once
// One named pizza of the recipe catalogue (game/orders/RecipeCatalogue.h): the recipe book shows it, the kitchen
// recognises a made pizza as it, customers order it by title and the delivery orders draw from it. A plain value.
// The empty recipe (empty texts, chapter 0) means "none".
#include <cstdint>
#include <string>

struct Recipe {
    std::string id;       // "cheese", "pepperoni", ... (also the recipe book's "recipe_opened_" key)
    std::string title;    // translated when the catalogue was built
    std::string codes;    // the pizza as an order code text, "[sa, ch, pe]"; "sa" stands for any sauce
    uint8_t chapter = 0;  // the story chapter (1-5) it belongs to; 0 for the seasonal ones

    bool isEmpty() const { return id.empty(); }
};
