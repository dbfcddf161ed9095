#pragma once
// Who comes to the counter and what happens during the visit: the figure drawn and its name, the line it opens
// with, the pizzas it orders, what it says after being served and a few story switches. A plain value, copied
// and moved freely. The counter scenes and the visit scheduler build visits (from the visit table, from the
// order rules for an ordinary customer: CustomerVisitBuilder::create, or by hand) and hand them to the
// character, which keeps its own copy for the whole visit.
//
// The record lives with the game rules, which fill it for ordinary customers; the characters read it through
// characters/CustomerVisit.h.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/ZuzuzOrder.h"

struct CustomerVisit {
    std::string appearance;  // the figure's artwork: sprite-frame prefix and sheet name (maybe "-winter")
    std::string auxText;     // a second text builders may set; nothing here reads it
    int gender = 0;          // voice and grammatical gender: 0 male, 1 female, 2 child, 3 other; every builder sets it
    std::vector<std::string> tags;  // free markers ("duvire", "not_MD", the order dialog's conditions)
    std::string characterName;      // the identity the per-character rules test
    std::string dialogueId;         // the line the character opens with
    std::vector<ZuzuzOrder> orders;
    int orderId = -1;  // the order dialog's id; a visit number + 100000 for a defined visit
    std::vector<std::pair<std::string, int>> companions;  // (name, gender) of figures that come along
    int extraCount = 12;                                  // copied with the record; read by nothing here
    float specialScore = -1.0f;                           // a fixed score; negative: none
    int priceAmount = -1;                                 // a discount the story actions pass on
    int rewardAmount = -1;                                // tips or funds the story actions pay out
    std::string goodReactionId;     // line (or "/"-separated choice, or "do:" action) after a good pizza
    std::string averageReactionId;  // ... after an average one
    std::string badReactionId;      // ... after a bad one
    bool noAskPenalty = false;      // asking "What?" costs no patience
    bool fromStoryQueue = false;    // came from the scene's queue of story visits
    bool isStoryVisit = true;       // cleared for an ordinary random customer
    bool noPatience = false;        // patience never starts
    bool castleNight = false;       // patience stops once served
    bool noWinterOutfit = false;    // keep the ordinary appearance in winter
    // The kitchen keeps the records of the pizzas served on this visit in its served-pizza list, for a review.
    bool recordsServedPizzas = false;

    // Whether `tags` holds exactly this tag.
    bool hasTag(const std::string& tag) const {
        for (const std::string& held : tags)
            if (held == tag) return true;
        return false;
    }
};
