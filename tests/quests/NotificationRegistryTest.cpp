// The local-notification registry: one entry per identifier, walked in byte order, and a flush that hands on
// only what is still ahead and always ends empty.
#include "game/events/LocalNotificationRegistry.h"
#include "quests/DailyQuestsFixture.h"

namespace {

// Replaces the registry's poster with one that records "identifier:text" in posted, so a flush can
// be checked without the platform. The time is read once in SetUp from the fixture's fixed clock,
// which keeps comparisons such as now + 60 exact.
class NotificationRegistryTest : public daily_test::DailyQuestsTest {
protected:
    void SetUp() override {
        DailyQuestsTest::SetUp();
        registry = LocalNotificationRegistry::getInstance();
        registry->setPoster([this](const LocalNotification& entry, const std::string& text) {
            posted.push_back(entry.identifier + ":" + text);
        });
        now = getServerTime();
    }
    LocalNotificationRegistry* registry = nullptr;
    std::vector<std::string> posted;
    uint32_t now = 0;
};

// The second schedule fires earlier than the first, at 60 instead of 500 seconds ahead, and the
// third later again, at 900. Each one wins, so the last call counts and not the earliest or latest
// time.
TEST_F(NotificationRegistryTest, ALaterScheduleOfAnIdentifierReplacesEveryValue) {
    registry->scheduleAt("come_back", 1, "first", "second", now + 500, "third");
    registry->scheduleAfter("come_back", 2, "first 2", "second 2", 60, "third 2");
    ASSERT_EQ(registry->getEntries().size(), 1u);
    const LocalNotification& entry = registry->getEntries().at("come_back");
    EXPECT_EQ(entry.number, 2);
    EXPECT_EQ(entry.firstText, "first 2");
    EXPECT_EQ(entry.secondText, "second 2");
    EXPECT_EQ(entry.thirdText, "third 2");
    EXPECT_EQ(entry.fireTime, now + 60);
    registry->scheduleAt("come_back", 3, "", "", now + 900, "");
    EXPECT_EQ(registry->getEntries().at("come_back").fireTime, now + 900);
}

// Entries are scheduled out of order to show that the flush sorts by identifier. Only times
// strictly after now are handed on, so now, now - 1 and a delay of 0 are dropped.
TEST_F(NotificationRegistryTest, FlushHandsOnWhatIsAheadInIdentifierOrderAndEmpties) {
    registry->scheduleAt("b", 0, "", "", now + 10, "bee");
    // The first byte is 195 when compared unsigned, above the 98 of "b"; a signed comparison would
    // put it first.
    registry->scheduleAt("\xC3\xA9t\xC3\xA9", 0, "", "", now + 10, "summer");  // bytes above 0x7F sort last
    registry->scheduleAt("ab", 0, "", "", now + 10, "prefix after");
    registry->scheduleAt("a", 0, "", "", now + 10, "prefix");
    registry->scheduleAt("", 0, "", "", now + 10, "empty id");
    registry->scheduleAt("due_now", 0, "", "", now, "passed over");
    registry->scheduleAt("due_before", 0, "", "", now - 1, "passed over");
    registry->scheduleAfter("delay_zero", 0, "", "", 0, "passed over");
    registry->flush();
    EXPECT_EQ(posted, (std::vector<std::string>{":empty id", "a:prefix", "ab:prefix after", "b:bee",
                                                "\xC3\xA9t\xC3\xA9:summer"}));
    EXPECT_TRUE(registry->getEntries().empty());
    posted.clear();
    registry->flush();  // nothing left
    EXPECT_TRUE(posted.empty());
    // Usable again after a flush.
    registry->scheduleAfter("again", 0, "", "", 1, "later");
    registry->flush();
    EXPECT_EQ(posted, (std::vector<std::string>{"again:later"}));
}

// With a null poster a flush must not call anything, yet still drops an entry that lies an hour
// ahead.
TEST_F(NotificationRegistryTest, WithoutAPosterTheFlushOnlyEmpties) {
    registry->setPoster(nullptr);
    registry->scheduleAfter("garden", 4, "", "", 3600, "ready");
    registry->flush();
    EXPECT_TRUE(registry->getEntries().empty());
    EXPECT_TRUE(posted.empty());
}

}  // namespace
