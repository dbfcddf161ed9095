#pragma once
// The statistics of the day being played (served pizzas, money earned and spent, items bought), one record
// that analytics files when the day changes. The counter clears it when a day starts over.
// stand-in: the server-communication work fills this record and sends it with the day's batch.
class DayStatsEvent {
public:
    // Clears the counters and lists. Nothing is counted yet.
    void reset() {}
};
