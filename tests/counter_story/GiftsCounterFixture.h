#pragma once
// The counter's gift, payment and retry tests: the counter scene's fresh game (a new game at noon of a summer day
// over the shipped tables, every sound written down) with the day's counter of day 5 built and running. The shop
// interior's floating amounts over the tip jar are read back from the counter's picture (floatingAmounts), so a
// test sees each hand-over the player sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "counter/CounterSceneFixture.h"
#include "ui/AdvLabel.h"

namespace gifts_test {

using counter_test::CounterSceneTest;
using engine::testing::Harness;

class GiftsCounterTest : public counter_test::CounterSceneTest {
protected:
    // The counter of `day` in a scene of its own, run by the Director and stepped one frame.
    CounterLayer* openCounter(uint32_t day = 5, bool infested = false, bool robbed = false) {
        return CounterSceneTest::openCounter(static_cast<int>(day), robbed, infested);
    }

    // A customer of that character standing at the counter.
    static Character* placeCustomer(CounterLayer* counter, const std::string& characterName) {
        CustomerVisit visit;
        visit.appearance = characterName;
        visit.characterName = characterName;
        Character* customer = Character::createWithVisit(visit, counter, 1.0f);
        if (!customer) return nullptr;
        counter->getShopInterior()->placeQueuedCustomer(customer, false, false, 0);
        return customer;
    }

    // The amounts floating over the tip jar now, oldest first, as the player reads them.
    static std::vector<std::string> floatingAmounts(CounterLayer* counter) {
        std::vector<std::string> amounts;
        engine::Node* bar = counter->getShopInterior()->getCounter();
        for (engine::Node* child : bar->getChildren())
            if (auto* label = dynamic_cast<AdvLabel*>(child)) amounts.push_back(label->getString());
        return amounts;
    }
};

}  // namespace gifts_test
