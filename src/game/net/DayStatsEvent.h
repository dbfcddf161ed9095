#pragma once
// The statistics of the day being played (served pizzas, money earned and spent, items bought), one record
// that analytics files when the day changes. The counter clears it when a day starts over. On the wire it is
// message kind 35: the counters, the finished flag, the purchases and the bad pizzas of the day.
// stand-in: the analytics work fills the counters and sends the record with the day's batch.
#include <cstddef>

#include "game/net/FieldMessage.h"

class DayStatsEvent : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 35;
    DayStatsEvent() : FieldMessage(kMessageId) {}
    // The field that says the day was played to its end.
    static constexpr size_t kFinishedField = 24;
    bool isFinished() const { return number(kFinishedField) != 0; }
    void setFinished(bool finished) { setNumber(kFinishedField, finished ? 1 : 0); }
    // Clears the counters and lists. Nothing is counted yet.
    void reset() {}
};
