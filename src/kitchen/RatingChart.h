#pragma once
// The chart of pizza ratings the tablet's review page draws, kept in the profile ("piechart_data").
// The records themselves are the review history (kitchen/ZuzuzRecipe.h).

// Empties the chart (a new game starts without ratings).
void clearRatingChartData();
