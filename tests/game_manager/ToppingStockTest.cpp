// The counted stock of limited toppings: its listeners when they come and go while being told, a negative
// amount, and the owned-upgrade count with everything unlocked.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "game/ToppingAmountListener.h"
#include "game/ToppingStock.h"
#include "game_manager/GameManagerFixture.h"
#include "core/CSVManager.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "game/loading/GameDataLoad.h"

namespace {

// Records every call in a shared journal under its name and runs an optional action while being told.
class JournalListener : public ToppingAmountListener {
public:
    JournalListener(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    void onToppingAmountChanged(int32_t /*toppingId*/) override {
        // The name is noted before the action runs, so the journal shows the call even when the
        // action takes this listener off the list.
        journal_.push_back(name_);
        // Calling an empty std::function throws, so a listener without an action has to be skipped
        // here.
        if (whenTold) whenTold();
    }
    std::function<void()> whenTold;

private:
    std::string name_;
    // Held by reference, so that several listeners write into one list and their relative order
    // can be read. The journal must outlive them, hence each test declares it first.
    std::vector<std::string>& journal_;
};

// The run's stock over the test's profile (a fresh one each test): the listeners' rules need no game.
class ToppingStockRules : public GameManagerFixture {
protected:
    // One instance serves all the tests in the run, and the listeners are locals of a test.
    // Whatever a test adds it must also remove, or the next setAmount() would call a destroyed
    // object.
    static ToppingStock& stock() { return *ToppingStock::getInstance(); }
};

TEST_F(ToppingStockRules, ListenersAreToldInTheOrderTheyWereAdded) {
    std::vector<std::string> journal;
    JournalListener a("a", journal), b("b", journal), c("c", journal);
    for (JournalListener* listener : {&a, &b, &c}) stock().addListener(listener);
    stock().setAmount(*profile, 26, 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ToppingStock::amount(*profile, 26), 7);
    for (JournalListener* listener : {&a, &b, &c}) stock().removeListener(listener);
}

// Who leaves the list while a is being told, and who must still hear the change.
struct LeaveCase {
    const char* what;
    std::vector<std::string> leaving;   // removed by a's call, by name
    std::vector<std::string> told;      // first change
    std::vector<std::string> toldNext;  // a second change afterwards
};

TEST_F(ToppingStockRules, AListenerLeavingWhileToldSkipsNobodyAndIsNotToldAfterwards) {
    // A listener taken out before its turn is not told even of the running change: when a removes
    // b, the first journal is a, c. One that removes itself has already been told, so it is
    // missing from the second journal only.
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
        // Turns the names in the table into this round's listeners; a name other than "a" or "b"
        // means the third one.
        auto byName = [&](const std::string& name) -> JournalListener* {
            return name == "a" ? &a : name == "b" ? &b : &last;
        };
        for (JournalListener* listener : {&a, &b, &last}) stock().addListener(listener);
        a.whenTold = [&] {
            for (const std::string& name : c.leaving) stock().removeListener(byName(name));
            // The action runs once, so the second change shows the list as the first one left it.
            // The reset comes last because it destroys the running lambda with its captures.
            a.whenTold = nullptr;
        };
        stock().setAmount(*profile, 19, 3);
        EXPECT_EQ(journal, c.told);
        journal.clear();
        stock().setAmount(*profile, 19, 4);
        EXPECT_EQ(journal, c.toldNext);
        // Some of these have already left during the call, so removeListener() has to accept a
        // listener that is not on the list.
        for (JournalListener* listener : {&a, &b, &last}) stock().removeListener(listener);
    }
}

TEST_F(ToppingStockRules, AListenerRemovingAnEarlierOneDoesNotSkipTheNext) {
    std::vector<std::string> journal;
    JournalListener a("a", journal), b("b", journal), c("c", journal);
    for (JournalListener* listener : {&a, &b, &c}) stock().addListener(listener);
    // With a gone, c moves from position 2 to position 1. A plain index walk that has just told b
    // at position 1 would go on to position 2 and miss c.
    b.whenTold = [&] { stock().removeListener(&a); };
    stock().setAmount(*profile, 6, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
    // a was removed during the change, so two are left to take off.
    for (JournalListener* listener : {&b, &c}) stock().removeListener(listener);
}

TEST_F(ToppingStockRules, AListenerAddedWhileToldHearsTheNextChange) {
    std::vector<std::string> journal;
    JournalListener a("a", journal), late("late", journal);
    stock().addListener(&a);
    a.whenTold = [&] {
        stock().addListener(&late);
        // Without the reset the second change would try to add late once more.
        a.whenTold = nullptr;
    };
    stock().setAmount(*profile, 7, 1);
    // late joined during this change but is not told of it; its first call comes with the amount 2
    // below.
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    stock().setAmount(*profile, 7, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a", "late"}));
    stock().removeListener(&a);
    stock().removeListener(&late);
}

TEST_F(ToppingStockRules, ANegativeAmountIsKeptAsNoneWithOneLogLine) {
    std::vector<std::string> journal;
    JournalListener a("a", journal);
    stock().addListener(&a);
    // A positive stock first, so that going to none is a real change. The journal is not cleared
    // afterwards, which is why two calls are expected at the end.
    stock().setAmount(*profile, 25, 40);
    // Cleared so that the count below covers the negative call alone.
    log_.clear();
    stock().setAmount(*profile, 25, -5);
    EXPECT_EQ(ToppingStock::amount(*profile, 25), 0);
    // Read as text to see what was really stored: -5 forced into an unsigned 32-bit number would
    // appear as 4294967291.
    EXPECT_EQ(profile->getString("ZUZUZ_TOPPING_AMOUNT_avocado", ""), "0") << "not a huge unsigned stock";
    EXPECT_EQ(log_.count("Negative stock"), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a"})) << "the change to none is still announced";
    stock().removeListener(&a);
}

TEST_F(ToppingStockRules, EverythingUnlockedOwnsEveryUpgrade) {
    ASSERT_NO_THROW(GameDataLoad::getInstance()->load());
    const int32_t rows = static_cast<int32_t>(CSVManager::getInstance()->getUpgrades().size());
    // With an empty table the final comparison would be 0 against 0 and prove nothing.
    ASSERT_GT(rows, 0);
    // The count must start below the number of rows, so that reaching it afterwards is the work of
    // "unlock_all" and not of a profile that already owned everything.
    EXPECT_LT(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).countOwned(), rows);
    profile->setBool("unlock_all", true, false);
    EXPECT_EQ(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).countOwned(), rows);
}

}  // namespace
