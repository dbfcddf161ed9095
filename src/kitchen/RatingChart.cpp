/*
 * Empties the review records in memory together with the chart string in the profile.
 */
#include "kitchen/RatingChart.h"

#include "core/PlayerProfile.h"
#include "kitchen/ZuzuzRecipe.h"

void clearRatingChartData() {
    ZuzuzReviewHistory::getInstance()->records.clear();
    PlayerProfile::getInstance()->setString("piechart_data", "", false);
}
