#pragma once
// The chart of pizza ratings the tablet's review page draws, kept in the profile ("piechart_data").
// stand-in: the kitchen work completes the chart (recording each rated pizza).

// Empties the chart (a new game starts without ratings).
void clearRatingChartData();
