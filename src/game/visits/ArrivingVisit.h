#pragma once
// The story's last word on a visit as its customer walks in to the counter: a steward who failed a challenge
// before explains it differently, a Valentine visitor who tried often enough gets straight to the order, the
// hobo, cook-off and contest judges say how things went, and the contest's closing visitor only comes to a
// winner. The counter calls prepare() with every visit it brings in, before the customer is made.
#include <string>
#include <vector>

#include "game/CustomerVisit.h"

class ArrivingVisit {
public:
    // A contest total above this wins the pizza contest.
    static constexpr float kContestWinningTotal = 550.0f;
    // Tries after which a Valentine visitor skips the preamble.
    static constexpr int kValentineRetries = 3;

    // Adjusts the visit of `day` for the story as it stands; false when nobody comes (the day closes instead).
    static bool prepare(CustomerVisit& visit, int day);

    // Every line an arriving visit may open with instead of its own (the story's outcomes, the steward's
    // explanations), so the tables can be checked for them.
    static std::vector<std::string> rewrittenOpenings();

    // The challenge a steward's opening line is about ("first", "basil", ...), or "" for any other line.
    static std::string stewardChallenge(const std::string& dialogueId);

private:
    // Rebuilds the opening from generated lines: the opening text with "What?" (to the explanation) and
    // "Okay" (to the order), and the explanation with "Okay".
    static void rebuildOpening(CustomerVisit& visit, const std::string& opening, const std::string& explanation);
    static void prepareSteward(CustomerVisit& visit);
};
