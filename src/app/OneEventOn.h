#pragma once
// Answers the configuration request at once with one event (or a few) switched on from three days ago to ten
// days ahead, for the start scenes that show an event over a profile made in memory.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CalendarDates.h"
#include "core/RemoteConfig.h"
#include "core/RemoteConfigTransport.h"

class OneEventOn : public RemoteConfigTransport {
public:
    // `prefix` is the event's configuration stem ("EASTER_23", "MOTHERS_DAY_23").
    explicit OneEventOn(std::string prefix) : prefixes_{std::move(prefix)} {}
    explicit OneEventOn(std::vector<std::string> prefixes) : prefixes_(std::move(prefixes)) {}
    // The same, switched on from `startDaysAgo` days ago.
    OneEventOn(std::vector<std::string> prefixes, int startDaysAgo)
        : prefixes_(std::move(prefixes)), startDaysAgo_(startDaysAgo) {}
    // The same with the dates on the UTC calendar, for the events that run on it (the time attack).
    OneEventOn(std::vector<std::string> prefixes, int startDaysAgo, bool utcDates)
        : prefixes_(std::move(prefixes)), startDaysAgo_(startDaysAgo), utcDates_(utcDates) {}
    void requestConfig(int, AnswerCallback onAnswer) override {
        constexpr int64_t kDay = 86400;
        const int64_t now = getServerTime();
        Answer answer;
        answer.kind = Answer::Kind::Config;
        const auto date = [this](int64_t time) { return utcDates_ ? formatMonthDayUtc(time) : formatMonthDay(time); };
        for (const std::string& prefix : prefixes_) {
            answer.values[prefix + "_ENABLED"] = engine::Value(true);
            answer.values[prefix + "_START_DATE"] = engine::Value(date(now - startDaysAgo_ * kDay));
            answer.values[prefix + "_END_DATE"] = engine::Value(date(now + 10 * kDay));
        }
        answer.serverTime = uint32_t(now);
        onAnswer(answer);
    }

private:
    std::vector<std::string> prefixes_;
    int startDaysAgo_ = 3;
    bool utcDates_ = false;
};

// Switches the events on for this run: the configuration forgets what it held and takes `transport`'s answer at
// once.
inline void switchEventsOn(std::unique_ptr<OneEventOn> transport) {
    RemoteConfig* config = RemoteConfig::getInstance();
    config->clearValues();
    config->setTransport(std::move(transport));
    config->request([](bool) {});
}
