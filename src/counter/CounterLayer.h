#pragma once
// The counter, where a day is played: customers come, order and pay. This is the counter's stand-in: a warm
// wall showing the day, the clock, today's festival, the night's rent and the weather, and one green "End day"
// button that ends the day and opens the next one.
// stand-in: the counter work's CounterLayer (customers, orders, the kitchen drawer, the day's clock).
#include <string>
#include <vector>

#include "counter/CounterDayVisits.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class CounterLayer : public engine::Layer {
public:
    // A new scene holding a new counter; `robbed` and `infested` say what the night before brought.
    static engine::Scene* createScene(bool robbed, bool infested);
    static CounterLayer* create(bool robbed, bool infested);
    bool init(bool robbed, bool infested);

    // Ends the day: the day advance, then the next day's opening.
    void endDay();
    // The day's scripted visits, asked for when the day was built (and at closing).
    const CounterDayVisits& getDayVisits() const { return dayVisits_; }

protected:
    CounterLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void addLine(const std::string& name, const std::string& text, float fromTop);
    void addEndDayButton();

    bool robbed_ = false;
    bool infested_ = false;
    bool dayEnded_ = false;
    std::vector<std::string> dayTags_;
    CounterDayVisits dayVisits_;
};
