#pragma once
// How a served order is judged: the kitchen's results for the customer's pizzas become the order's score, the
// tip, the line the customer says and, for an order from the delivery app ("duvire"), what the app pays and the
// courier's mood. A judge is a light object over the tables it reads (the score bands and the friendship rows),
// the topping catalogue, the profile's friendship points and the price factor; the counter asks ofGame(), over
// the game's own. The rules also draw from the game's shared random generator, drawn in the order the counter has always drawn it: the complaint's
// wording, the tip's random part, the unsaid complaint, then the customer's own line. The counter scene gathers
// the terms, asks judge() and applies the verdict; nothing here touches a scene or the money (DayLedger books
// it), so the rules are tested with a table of cases and a stand-in customer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/CustomerVisit.h"
#include "game/orders/RatingEntry.h"

class CSVManager;
class GameManager;
class PlayerProfile;

class ServedOrderJudge {
public:
    // The judge over the game's own tables, catalogue, profile and price factor.
    static ServedOrderJudge ofGame();
    // Judges by `tables`, `catalogue` and `profile`, which outlive the judge; delivered pizzas are priced times
    // `priceFactor`.
    ServedOrderJudge(const CSVManager& tables, const GameManager& catalogue, const PlayerProfile& profile,
                     float priceFactor)
        : tables_(tables), catalogue_(catalogue), profile_(profile), priceFactor_(priceFactor) {}

    // The customer standing at the counter, as the judging needs it.
    class Customer {
    public:
        virtual ~Customer() = default;
        // The character's own name: its friendship points raise the tip.
        virtual std::string name() const = 0;
        // What is left of the customer's patience, 0 to 1.
        virtual float patience() const = 0;
        // The line the customer says about a pizza of `score`, given the served pizzas' codes and the complaint
        // ("" for none). The customer may draw from the shared generator and change its mood.
        virtual std::string reactionLine(float score, const std::vector<std::string>& servedCodes,
                                         const std::string& complaint) = 0;
    };

    // What the order is judged under: the counter's own values and the game's flags of the moment.
    struct Terms {
        int basePrice = 0;  // the order's price before the price factor
        int day = 1;        // the counter's day
        bool valentineAnswerGiven = false;
        // The shop interior stands, so whoever is at the counter counts for the friendship bonus (nobody there
        // reads the points of the name ""); without it no friendship raises a tip.
        bool friendshipTips = true;
        bool vialBoost = false;  // the chapter-3 finalist used the dust vial: scores count 1.5 times
        bool extraTipRunning = false;
        std::optional<int32_t> promoTipPercent;  // the running promo ad's tip percent, when it is a tip ad
        bool mascot = false;
        bool moreTables = false;
        bool chapter2Started = false;  // from then on a tenth of the complaints go unsaid
        bool zarizChecked = false;     // the Zariz visit's Valentine check was set
        bool warmerEmpty = false;      // the pizza warmer holds nothing today (deliveries arrive cold)

        // The game's flags as they stand now, with the counter's day; the counter's values stay at their
        // defaults. A delivery's terms leave the promo ad unread.
        static Terms fromGame(int day, bool delivery);
    };

    // The judgement of one served order.
    struct Verdict {
        float score = 0;
        int tip = 0;
        // The line the customer says; unset when the line said before stays (a delivery with no results).
        std::optional<std::string> reactionLineId;
        // What the delivered pizzas are worth to the delivery app; 0 when nothing the courier took can be
        // delivered, -1 for an order that is not a delivery. The courier paid the app's offer up front; a
        // delivery worth nothing is given back.
        int deliveryPayment = -1;
        int mood = -1;  // the courier's new mood after a delivery; -1 leaves the mood alone
    };

    // What a customer gets back of `price` for a pizza of that score; 0 when the score has no row.
    int refund(float score, float price) const;
    // The refund owed when an order is served on `day`: none on days 1 to 3, none for the plant lady's third
    // visit, else the refund of its score on its base price.
    int refundWhenServed(float score, int basePrice, int day, const std::string& dialogueId) const;
    // The tip for a pizza of that score at that price, with `friendshipPercent` added to the row's percent; 0
    // when the score has no row.
    int tip(float score, float price, int friendshipPercent) const;
    // The extra tip percent a character's friendship points give (0 for points without a row).
    int friendshipTipPercent(const std::string& characterName) const;

    // The complaint about the served pizzas: each judged aspect keeps its worst line; a sole aspect is voiced,
    // of several the most pressing in the order 10, 1, 2, 3, 0, 8, 9, 7, 5, 6, 4, in the words of `catalogue`'s
    // customer reactions; "" when none is.
    static std::string complaintAbout(const GameManager& catalogue, const std::vector<RatingEntry>& results);
    // Judges the results of `visit`'s order; `customer` may be null (nobody at the counter).
    Verdict judge(const std::vector<RatingEntry>& results, const CustomerVisit& visit, const Terms& terms,
                  Customer* customer) const;

private:
    const CSVManager& tables_;
    const GameManager& catalogue_;
    const PlayerProfile& profile_;
    float priceFactor_;
};
