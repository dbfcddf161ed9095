#pragma once
// The pizzas served today, as records, and the day's review drawn from them. The kitchen owns one: every order
// it completes adds its served pizzas' records (the counter adds a refused order as an empty record carrying
// the customer's review), a customer's verdict goes into the newest record, and at the day's end one record
// with its review joins the review history. Nothing here needs a picture, so the rules are checked without a
// kitchen.
#include <string>
#include <vector>

#include "game/reviews/ZuzuzRecipe.h"

class ServedZuzuzRecords {
public:
    void add(const ZuzuzRecipe& record) { records_.push_back(record); }
    const std::vector<ZuzuzRecipe>& getRecords() const { return records_; }
    // The newest record, or null.
    const ZuzuzRecipe* getLast() const { return records_.empty() ? nullptr : &records_.back(); }
    // The served customer's verdict goes into the newest record (when a review line suits it); that record is
    // the one the day's review is about from then on.
    void reviewLast(int stars, const std::string& reviewerName, int voiceClass, int kind);
    // One served pizza and its review join the review history: the verdict's record, else a random one that a
    // mascot may review; on chapter 2's first step the story's own review instead.
    void recordDayReview();

private:
    // The record a customer's verdict went into today, else a random served one; null when none was served.
    ZuzuzRecipe* pickForReview();

    std::vector<ZuzuzRecipe> records_;
    int reviewedIndex_ = -1;  // the record a verdict went into
};
