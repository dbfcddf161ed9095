#pragma once
// The statistics of the day being played, one record that analytics keeps while the day runs and files when
// the day ends (finished, from the night) or changes without the night (unfinished). On the wire it is message
// kind 35: the counters below in their wire order, the finished flag, the day's purchases (ItemBoughtEvent)
// and its bad pizzas (ZuzuzScoreEvent). The counter clears it when a day starts over.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "game/net/FieldMessage.h"

class DayStatsEvent : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 35;
    // The counters, by their place on the wire. Amounts are signed; they travel as their bit pattern.
    enum Counter : size_t {
        kUserId = 0,
        kDay,
        kDayRevenue,
        kDayTips,
        kDayRent,
        kDayRefunds,
        kDaySupplies,
        kDayProfit,
        kFunds,
        kGems,
        kPizzasRated,
        kCustomersServed,
        kFundsSpent,
        kGemsSpent,
        kQuestFunds,
        kAchievementGems,
        kReserved1,
        kReserved2,
        kFundsEarned,
        kGemsEarned,
        kReserved3,
        kReserved4,
        kReserved5,
        kGrantedGems,
    };
    // The field that says the day was played to its end, and the two lists.
    static constexpr size_t kFinishedField = 24;
    static constexpr size_t kItemsField = 25;
    static constexpr size_t kScoresField = 26;

    DayStatsEvent() : FieldMessage(kMessageId) {}
    DayStatsEvent(uint32_t userId, uint32_t day) : FieldMessage(kMessageId) {
        setUserId(userId);
        setNumber(kDay, day);
    }

    bool isFinished() const { return number(kFinishedField) != 0; }
    void setFinished(bool finished) { setNumber(kFinishedField, finished ? 1 : 0); }
    uint32_t getDay() const { return number(kDay); }
    int32_t get(Counter counter) const { return static_cast<int32_t>(number(counter)); }
    void set(Counter counter, int32_t value) { setNumber(counter, static_cast<uint32_t>(value)); }
    // Adds with the wrap-around of the wire's 32 bits (a counter never overflows into undefined behaviour).
    void add(Counter counter, int32_t amount) { setNumber(counter, number(counter) + static_cast<uint32_t>(amount)); }

    // The day's purchases and bad pizzas, in the order they were logged.
    void addItem(std::unique_ptr<ServerMessage> item) { field(kItemsField).messages.push_back(std::move(item)); }
    void addScore(std::unique_ptr<ServerMessage> score) { field(kScoresField).messages.push_back(std::move(score)); }
    size_t itemCount() const { return field(kItemsField).messages.size(); }
    size_t scoreCount() const { return field(kScoresField).messages.size(); }
    const ServerMessage* item(size_t index) const { return field(kItemsField).messages.at(index).get(); }
    const ServerMessage* score(size_t index) const { return field(kScoresField).messages.at(index).get(); }

    // Clears what one attempt at the day counted (the flag, the results, the counters and both lists). The
    // day, the funds and gems last seen, the gems the server granted and the reserved fields stay, so a
    // replayed day keeps the gems granted before the restart.
    void resetCounters() {
        setFinished(false);
        for (Counter counter : {kDayRevenue, kDayTips, kDayRent, kDayRefunds, kDaySupplies, kDayProfit, kPizzasRated,
                                kCustomersServed, kFundsSpent, kGemsSpent, kQuestFunds, kAchievementGems, kFundsEarned,
                                kGemsEarned, kReserved3, kReserved4})
            setNumber(counter, 0);
        field(kItemsField).messages.clear();
        field(kScoresField).messages.clear();
    }
};
