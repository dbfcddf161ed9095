#include "kitchen/RatingChart.h"

#include "core/PlayerProfile.h"

void clearRatingChartData() { PlayerProfile::getInstance()->setString("piechart_data", "", false); }
