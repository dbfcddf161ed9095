#pragma once
// What customers say about their pizza: a line for the pizza's score (drawn from a bag per band, so every line of a
// band is said once before any comes again), the complaint about what went most wrong, the mother's-day lines, the
// slow-service remarks and the two topping request banks. Every line is the English key of its translation, looked
// up under the translator comment written beside it (or none).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Singleton.h"

class GameManager;

// The lines that need no memory of what was said: a plain object over the game day and the topping names; make
// one where needed.
class CustomerReactions {
public:
    // The topping's name in the game language (as OrderWords::toppingName).
    using ToppingName = std::function<std::string(int32_t id, bool plural, bool keepCase, bool declension)>;

    CustomerReactions(int32_t day, ToppingName toppingName);
    // On the game's day, with its topping names.
    static CustomerReactions of(const GameManager& game);

    // The complaint about what went most wrong (aspects 0-6, 10), the topping named.
    std::string complaint(int32_t aspect, int32_t toppingId, bool onHalf) const;
    // A mother's-day line; "" below the Average band.
    static std::string mothersDayLine(int32_t score, int32_t voiceClass);
    // A remark about slow service; "" when the customer kept 0.4 or more of their patience.
    static std::string slowServiceAddOn(int32_t score, float patience);
    // A customer asking for a topping by name, and reacting to a topping the shop lacks (placeholders kept).
    static std::string specialToppingRequestLine();
    static std::string lockedToppingLine();

private:
    int32_t day_;
    ToppingName toppingName_;
};

// The score lines' bags, kept for the run: every line of a band is said once before any comes again, and never the
// same line twice in a row. The game's rules drop it with themselves (GameManager's destructor), so a fresh game
// starts with fresh bags.
class ScoreReactionBags : public engine::Singleton<ScoreReactionBags> {
public:
    // A line for the pizza's score on that day, from its band's bag (the winter band now and then while the
    // winter event runs, from day 3, for scores of 90 and more).
    std::string draw(int32_t score, int32_t day);
    // Empties every bag, so the next draws are translated afresh (the last line is still not repeated).
    void reset();
    // Refills a band's bag with its whole list, translated now; the first days' short lists on days 1-3.
    void fill(const std::string& band, int32_t day);

    // band -> lines not yet said this cycle
    const std::map<std::string, std::vector<std::string>>& bags() const { return bags_; }
    const std::string& lastBand() const { return lastBand_; }
    const std::string& lastLine() const { return lastLine_; }

private:
    friend class engine::Singleton<ScoreReactionBags>;
    ScoreReactionBags() = default;

    std::map<std::string, std::vector<std::string>> bags_;
    std::string lastBand_;
    std::string lastLine_;
};
