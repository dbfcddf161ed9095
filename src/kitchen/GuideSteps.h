#pragma once
// The first-days guide's steps, without pictures. A guided order walks the player through one pizza: 1-2 lay
// a dough, 3 the two ingredients, 4-6 the sauce, 7-9 the cheese, 10-11 to the oven, 12-13 the oven, 14 the cut,
// 15 the box, 16 no guidance. The kitchen owns one, tells it what lies where after every move of the player and
// shows each step it leads to; the step rule and what the guide remembers between orders live here, so they
// can be checked without a kitchen.
#include <cstddef>
#include <vector>

// A pizza of the kitchen as the guide sees it: its station (the pizza's stage) and its cuts.
struct GuidePizza {
    int stage = 0;
    size_t cuts = 0;
};

struct GuideSteps {
    static constexpr int kNoHint = 16;

    int step = kNoHint;
    bool guided = false;  // the order is a guided one
    bool sauceDone = false;
    bool cheeseDone = false;
    // What the guide remembers from earlier orders.
    bool emptyKitchenHintShown = false;  // the first empty-kitchen hint was given
    bool sauceHintShown = false;         // the first sauce hint was given
    bool sauceCompletionSeen = false;    // a covered sauce was praised once
    // The steps shown so far, in order.
    std::vector<int> shown;

    // A new order: nothing is on its pizza yet; a guided one starts at step 0, any other at 16.
    void startOrder(bool guidedOrder);
    // The step the kitchen leads to from the current one, with `selectedTopping` chosen (30 none). An empty
    // kitchen is remembered as having had its hint. Step 16 stays 16.
    int next(const std::vector<GuidePizza>& pizzas, int selectedTopping);
    // Moves to the step (remembering a sauce hint).
    void enter(int newStep);
    // The sauce is covered: the step that says so, 7 the first time and 8 after.
    int sauceCovered();
};
