// What a served order books at each kind of counter: the shop's counter keeps every record, the calm shop its
// customer records with the couples saved at once, and the event sessions (the food truck, the castle, the timed
// session) only their pizzas, the timed session's event task only while its event runs.
#include <string>
#include <vector>

#include "game/achievements/AchievementSystem.h"
#include "game/quests/ServedOrderStep.h"
#include "OrdersFixture.h"

namespace {

using orders_test::OrdersTest;

class ServedOrderStepTest : public OrdersTest {};

TEST_F(ServedOrderStepTest, EachCounterBooksTheEffectsItHas) {
    // Event task 0 counts pizzas, 17 a customer served well and in time.
    constexpr int kPizzaTask = 0, kHappyTask = 17;
    struct Case {
        const char* counter;
        ServedOrderStep::Effects effects;
        uint32_t pizzasMade;
        int32_t pizzaTask, happyTask, servedStat;
        uint32_t daters;
    };
    const Case cases[] = {
        {"the shop's counter", ServedOrderStep::Effects::shop(), 3, 3, 1, 1, 2},
        {"the calm shop", ServedOrderStep::Effects::calmShop(), 3, 3, 1, 1, 2},
        {"the food truck and the castle", ServedOrderStep::Effects::eventSession(), 0, 0, 0, 0, 0},
        {"a timed session with no event running", ServedOrderStep::Effects::timedSession(), 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        profile->setTotalPizzasMade(0);
        profile->setGenericEventTaskProgress(kPizzaTask, 0);
        profile->setGenericEventTaskProgress(kHappyTask, 0);
        profile->setDatersFlags(0);
        const int32_t servedBefore = AchievementSystem::getInstance()->getVariableValue("served_customers");
        ServedOrderStep::Served served;
        served.pizzas = 3;
        served.score = 90;
        served.datersBit = 2;
        served.okAndPatient = true;
        served.happy = true;
        ServedOrderStep::book(served, c.effects);
        EXPECT_EQ(profile->getTotalPizzasMade(), c.pizzasMade);
        EXPECT_EQ(profile->getGenericEventTaskProgress(kPizzaTask), c.pizzaTask);
        EXPECT_EQ(profile->getGenericEventTaskProgress(kHappyTask), c.happyTask);
        EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue("served_customers") - servedBefore, c.servedStat);
        EXPECT_EQ(profile->getDatersFlags(), c.daters);
    }
}

}  // namespace
