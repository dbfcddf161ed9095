#pragma once
// The House Special as the recipe book's editor changes it, without any picture: the two halves' lists of
// topping ids (sauce, cheese and toppings; 30 marks a half that holds nothing else), the dough, the chosen
// sauce type and the chosen sauce coverage. The book keeps one for as long as it is open, loads it from the
// stored text each time the editor opens, applies the player's choices to it and writes its text on "Save".
// "First" is the half drawn on the left, "second" the one on the right.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/ZuzuzOrder.h"

class HouseSpecialEdit {
public:
    // What a player who never saved one is offered, and what the editor starts from on an empty text.
    static constexpr const char* kDefaultOrder = "[tms, ch|tms, ch, pe]";
    static constexpr const char* kEmptyEditText = "[tms, ch]";

    // Reads the stored text (the plain tomato-and-cheese pizza when it is empty). A text that makes no order
    // keeps the edit as it was; false then. A whole pizza gets its list copied to the second half.
    bool load(const std::string& stored);
    // Nothing on either half and regular dough; the sauce and cheese choices read from that.
    void reset();

    // The sauce and cheese choices the order shows: "no_sauce", "sauce_full", "sauce_2", "sauce_1" and
    // "no_cheese", "cheese_full", "cheese_2", "cheese_1". Also sets the sauce type from the order (pesto only
    // when it holds pesto and no tomato).
    std::string sauceCoverageOfOrder() const;
    std::string cheeseChoiceOfOrder() const;
    bool orderHasTomato() const;
    bool orderHasPesto() const;

    void setWheat(bool wheat) { order.wheatDough = wheat; }
    // "no_sauce", "sauce_1", "sauce_2" or "sauce_full" with the chosen type; returns the sauce ids put on the
    // first and the second half (30: none), for the preview. "no_sauce" answers (30, 30).
    std::pair<int32_t, int32_t> applySauceCoverage(const std::string& name);
    // Chooses tomato (0) or pesto (1) and puts the current coverage on again with it.
    std::pair<int32_t, int32_t> setSauceType(int32_t type);
    // "no_cheese", "cheese_1", "cheese_2" or "cheese_full".
    void applyCheese(const std::string& name);
    // Adds the topping to the half (0 first, 1 second) or takes it off when it is there; true when it is on now.
    bool toggleTopping(int half, int32_t toppingId);
    bool halfHolds(int half, int32_t toppingId) const;

    // Each half becomes its distinct ids in ascending order; equal halves make a whole pizza.
    void normalize();
    // The order's code text after normalising.
    std::string codeText();
    // Whether saving would change the stored text (an empty edit and an empty text are the same).
    bool hasUnsavedChanges(const std::string& stored);

    ZuzuzOrder order;
    bool tomatoChosen = false;
    bool pestoChosen = false;
    std::string sauceCoverage;

private:
    // Both halves lose every sauce and their "nothing" mark, get these (30: none) and a mark when empty.
    void setSauceOnHalves(int32_t first, int32_t second);
    std::vector<int32_t>& half(int which) { return which == 0 ? order.firstHalf : order.secondHalf; }
    const std::vector<int32_t>& half(int which) const { return which == 0 ? order.firstHalf : order.secondHalf; }
};
