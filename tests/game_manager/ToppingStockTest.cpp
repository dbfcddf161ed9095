// The counted stock of limited toppings: its listeners when they come and go while being told, a negative
// amount, and the owned-upgrade count with everything unlocked.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/ToppingAmountListener.h"
#include "game_manager/GameManagerFixture.h"

namespace {

// Records every call in a shared journal under its name and runs an optional action while being told.
class JournalListener : public ToppingAmountListener {
public:
    JournalListener(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    void onToppingAmountChanged(int32_t /*toppingId*/) override {
        journal_.push_back(name_);
        if (whenTold) whenTold();
    }
    std::function<void()> whenTold;

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

class ToppingStock : public GameManagerFixture {};

TEST_F(ToppingStock, ListenersAreToldInTheOrderTheyWereAdded) {
    std::vector<std::string> journal;
    JournalListener a("a", journal), b("b", journal), c("c", journal);
    for (JournalListener* listener : {&a, &b, &c}) manager->addToppingAmountListener(listener);
    manager->setToppingAmount(26, 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(manager->getToppingAmount(26), 7);
    for (JournalListener* listener : {&a, &b, &c}) manager->removeToppingAmountListener(listener);
}

// Who leaves the list while a is being told, and who must still hear the change.
struct LeaveCase {
    const char* what;
    std::vector<std::string> leaving;   // removed by a's call, by name
    std::vector<std::string> told;      // first change
    std::vector<std::string> toldNext;  // a second change afterwards
};

TEST_F(ToppingStock, AListenerLeavingWhileToldSkipsNobodyAndIsNotToldAfterwards) {
    const std::vector<LeaveCase> cases = {
        {"a removes itself", {"a"}, {"a", "b", "c"}, {"b", "c"}},
        {"a removes the next one", {"b"}, {"a", "c"}, {"a", "c"}},
        {"a removes itself and the last one", {"a", "c"}, {"a", "b"}, {"b"}},
        {"a removes everyone", {"a", "b", "c"}, {"a"}, {}},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> journal;
        JournalListener a("a", journal), b("b", journal), last("c", journal);
        auto byName = [&](const std::string& name) -> JournalListener* {
            return name == "a" ? &a : name == "b" ? &b : &last;
        };
        for (JournalListener* listener : {&a, &b, &last}) manager->addToppingAmountListener(listener);
        a.whenTold = [&] {
            for (const std::string& name : c.leaving) manager->removeToppingAmountListener(byName(name));
            a.whenTold = nullptr;
        };
        manager->setToppingAmount(19, 3);
        EXPECT_EQ(journal, c.told);
        journal.clear();
        manager->setToppingAmount(19, 4);
        EXPECT_EQ(journal, c.toldNext);
        for (JournalListener* listener : {&a, &b, &last}) manager->removeToppingAmountListener(listener);
    }
}

TEST_F(ToppingStock, AListenerRemovingAnEarlierOneDoesNotSkipTheNext) {
    std::vector<std::string> journal;
    JournalListener a("a", journal), b("b", journal), c("c", journal);
    for (JournalListener* listener : {&a, &b, &c}) manager->addToppingAmountListener(listener);
    b.whenTold = [&] { manager->removeToppingAmountListener(&a); };
    manager->setToppingAmount(6, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
    for (JournalListener* listener : {&b, &c}) manager->removeToppingAmountListener(listener);
}

TEST_F(ToppingStock, AListenerAddedWhileToldHearsTheNextChange) {
    std::vector<std::string> journal;
    JournalListener a("a", journal), late("late", journal);
    manager->addToppingAmountListener(&a);
    a.whenTold = [&] {
        manager->addToppingAmountListener(&late);
        a.whenTold = nullptr;
    };
    manager->setToppingAmount(7, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    manager->setToppingAmount(7, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a", "late"}));
    manager->removeToppingAmountListener(&a);
    manager->removeToppingAmountListener(&late);
}

TEST_F(ToppingStock, ANegativeAmountIsKeptAsNoneWithOneLogLine) {
    std::vector<std::string> journal;
    JournalListener a("a", journal);
    manager->addToppingAmountListener(&a);
    manager->setToppingAmount(25, 40);
    log_.clear();
    manager->setToppingAmount(25, -5);
    EXPECT_EQ(manager->getToppingAmount(25), 0);
    EXPECT_EQ(profile->getString("ZUZUZ_TOPPING_AMOUNT_avocado", ""), "0") << "not a huge unsigned stock";
    EXPECT_EQ(log_.count("Negative stock"), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a"})) << "the change to none is still announced";
    manager->removeToppingAmountListener(&a);
}

TEST_F(ToppingStock, EverythingUnlockedOwnsEveryUpgrade) {
    ASSERT_NO_THROW(manager->init());
    const int32_t rows = static_cast<int32_t>(CSVManager::getInstance()->getUpgrades().size());
    ASSERT_GT(rows, 0);
    EXPECT_LT(manager->countOwnedUpgrades(), rows);
    profile->setBool("unlock_all", true, false);
    EXPECT_EQ(manager->countOwnedUpgrades(), rows);
}

}  // namespace
