#pragma once
// One order dialog: a row of the per-language "dialog.csv" (or of "autoOrder.csv"), a way a customer may order
// one to three pizzas, with the conditions under which it may come up and its weight in the day's draw. A value,
// copied freely. The order queue (game/orders/OrderQueue.h) keeps every row, draws the day's queue from them and
// hands a customised copy to each generic customer's visit. The empty dialog (number2 -1, all
// else empty) stands for "no dialog".
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/ConditionTerm.h"
#include "game/ZuzuzOrder.h"

struct OrderDialog {
    static constexpr int32_t kEmptyMark = -1;

    std::string text0;                          // what the customer says first; the visit appends its wishes
    std::string text1;                          // the customer's second, plainer wording, extended the same way
    std::vector<std::string> conditions;        // "&&"-split markers ("not_child", "no_customization" ...)
    std::vector<ConditionTerm> conditionTerms;  // named conditions that must all hold
    int32_t number2 = 0;                        // a spare number the rows carry; kEmptyMark only in the empty dialog
    int32_t weight = 0;                         // its share of the day's draw
    int32_t rangeStart = 0;                     // its slice of the weighted draw (set while a queue is drawn)
    int32_t rangeEnd = 0;
    int32_t kind = 0;                // 2, 3, 4: needs that story chapter started
    int32_t dialogId = 0;            // its identity in the queue machinery
    std::string storyLock;           // a story-lock condition that must hold
    bool pestoSauce = false;         // the visit swapped the generic sauce for pesto
    std::vector<ZuzuzOrder> orders;  // the order text, read (category words not yet resolved)
    std::string orderText;           // the order text as written
    int32_t dialogNumber = 0;        // visits may ask for a dialog by this number
    int32_t extraNumber = 0;         // "autoOrder.csv" only: one more number the rows carry

    static OrderDialog empty() {
        OrderDialog dialog;
        dialog.number2 = kEmptyMark;
        return dialog;
    }
    bool isEmpty() const { return number2 == kEmptyMark; }
    bool hasCondition(const std::string& marker) const;
    // Whether any order has a second half.
    bool hasHalfAndHalf() const;
};

// Whether the id counts as a topping when the day's queue weighs toppings: the sauces, cheese, the chili
// bean sauce, "none", the wheat dough, the sauce group and the dough do not.
bool isRealTopping(int32_t id);
// The real toppings of both halves of the order; {30} ("none") when it has none.
std::set<int32_t> orderToppingSet(const ZuzuzOrder& order);
