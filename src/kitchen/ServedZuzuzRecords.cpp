/*
 * Collects the day's served pizzas and turns one of them into an entry of the review history.
 * reviewLast() writes a verdict into the newest record and remembers its index; recordDayReview()
 * later picks that record, or a random one, and fills in the review line and name it still lacks.
 * Chapter 2's progress decides first: at 0 nothing is recorded, at 1 a separate story record is
 * built, and beyond that the served pizzas are used.
 */
#include "kitchen/ServedZuzuzRecords.h"

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "game/reviews/ReviewSystem.h"
#include "kitchen/Zuzuz.h"
#include "game/RestaurantTitle.h"

namespace served_records_detail {
// The day's fixed story review while chapter 2 is at its first step.
constexpr const char* kStoryReviewer = "Revovure";
constexpr const char* kStoryReviewCodes = "[sa, ch, 6]";
constexpr int kStoryReviewStars = 3, kStoryReviewWindow = 5;
// The mascot brings a review at most every 3 days, and at the latest after 5.
constexpr int kMascotMinDays = 3, kMascotExtraDays = 3;
constexpr int kMascotStars = 5;
constexpr int kBurntState = 3;
}  // namespace served_records_detail

ZuzuzRecipe* ServedZuzuzRecords::pickForReview() {
    if (records_.empty()) return nullptr;
    // The pointer leads into the vector, so it must not be kept across an add(), which may move
    // the records.
    if (reviewedIndex_ >= 0 && reviewedIndex_ < int(records_.size())) return &records_[size_t(reviewedIndex_)];
    return &records_[size_t(randomInt(uint32_t(records_.size())))];
}

void ServedZuzuzRecords::reviewLast(int stars, const std::string& reviewerName, int voiceClass, int kind) {
    if (records_.empty()) return;
    // Set before the line is drawn, so the record stays the day's choice even when no line is
    // found. Its review id is then left as it was, and if that is negative recordDayReview() draws
    // a line for it.
    reviewedIndex_ = int(records_.size()) - 1;
    const ReviewEntry review = ReviewSystem::getInstance()->drawReview(stars, reviewerName, kind, true);
    if (review.text.empty()) return;
    ZuzuzRecipe& record = records_.back();
    record.stars = stars;
    record.reviewId = review.index;
    record.voiceClass = voiceClass;
    record.reviewerName = review.reviewerName;
}

void ServedZuzuzRecords::recordDayReview() {
    namespace d = served_records_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    ReviewSystem* reviews = ReviewSystem::getInstance();
    const uint32_t chapter2 = profile->getChapter2Progress();
    if (chapter2 == 1) {
        const ReviewEntry review = reviews->drawReview(d::kStoryReviewStars, d::kStoryReviewer, 0, true);
        if (review.text.empty()) return;
        // Only the pieces and cuts of the pizza: the rest of the record is the story's.
        ZuzuzRecipe record;
        // If the pizza cannot be made, the story review is still recorded, only without pieces and
        // cuts.
        if (Zuzuz* pizza = Zuzuz::createFromCodes(true, d::kStoryReviewCodes, "")) {
            const ZuzuzRecipe made = pizza->toRecipe();
            record.toppingPositions = made.toppingPositions;
            record.cuts = made.cuts;
        }
        record.stars = review.score;
        record.reviewId = review.index;
        record.reviewerName = review.reviewerName;
        record.voiceClass = 0;
        record.windowStyle = d::kStoryReviewWindow;
        addToZuzuzHistory(&record);
        profile->setPiechartHasNewReview(true);
        return;
    }
    if (chapter2 == 0) return;
    ZuzuzRecipe* served = pickForReview();
    if (!served) return;

    // A record that carries a customer's verdict is never handed to the mascot.
    if (reviewedIndex_ < 0 && DecorManager::getInstance()->hasMascot() && profile->getMascotReviewsAmount() > 0) {
        const int today = GameManager::getInstance()->getDay();
        const int lastMascotDay = profile->getInt("mascot_review_day", 0);
        // The wait is rolled anew on each call, as 3, 4 or 5 days. Four days after the last mascot
        // review, a roll of 3 or 4 lets it through and a roll of 5 does not.
        if (today - lastMascotDay >= d::kMascotMinDays + randomInt(d::kMascotExtraDays)) {
            // Drawn among the five-star lines: the record keeps five stars and the line's place among them,
            // which is how the tablet finds the line again.
            const ReviewEntry review = reviews->drawReview(d::kMascotStars, "Mascot", 0, true);
            if (!review.text.empty()) {
                served->stars = d::kMascotStars;
                served->reviewId = review.index;
            }
            profile->consumeMascotReview();
        }
    }
    // A negative id means no line has been chosen yet; a verdict or the mascot may have set one
    // above. A bake state of 3 or more draws from the burnt lines whatever the stars, while 2
    // draws by stars.
    if (served->reviewId < 0) {
        const ReviewEntry review = served->bakeState >= d::kBurntState
                                       ? reviews->drawBurntReview()
                                       : reviews->drawReview(served->stars, "", 0, true);
        if (!review.text.empty()) {
            served->reviewId = review.index;
            served->reviewerName = review.reviewerName;
        }
    }
    // Reached with an empty name when neither the verdict nor the drawn line supplied one.
    if (served->reviewerName.empty()) served->reviewerName = RestaurantTitle::makeRandomPlayerName();
    addToZuzuzHistory(served);
    profile->setPiechartHasNewReview(true);
}
