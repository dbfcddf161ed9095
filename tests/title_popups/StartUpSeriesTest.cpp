// The start-up series on the title: its popups one after another, the notices after them, and its end.
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "title/TitleScreenPopupHandler.h"
#include "title_popups/TitlePopupsFixture.h"
#include "ui/CustomizedPopupLayer.h"

namespace {

class StartUpSeriesTest : public title_popups_test::TitlePopupsTest {
protected:
    void SetUp() override {
        TitlePopupsTest::SetUp();
        reminder_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            TitleScreenPopupHandler::QUEUE_ENDED_EVENT, [this](engine::EventCustom*) { ++reminders_; });
    }
    void TearDown() override {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(reminder_);
        TitlePopupsTest::TearDown();
    }

    // Closes what the series shows, one popup after another, and names each; stops when the series ends.
    std::string closeEachInTurn() {
        std::string shown;
        for (int guard = 0; guard < 10; ++guard) {
            engine::Node* series = engine::testing::Harness::findByName("titlePopups");
            if (!series) break;
            PopupView* popup = nullptr;
            for (engine::Node* child : series->getChildren())
                if (auto* view = dynamic_cast<PopupView*>(child); view && !view->isClosing()) popup = view;
            if (!popup) break;
            auto* titled = dynamic_cast<TitleScreenPopup*>(popup);
            shown += (shown.empty() ? "" : " ") + (titled ? titled->getPopupInfo().id : popup->getName());
            popup->close(popup, engine::ui::Widget::TouchEventType::ENDED);
            step(0.5f);
        }
        return shown;
    }

    engine::EventListenerCustom* reminder_ = nullptr;
    int reminders_ = 0;
};

TEST_F(StartUpSeriesTest, ShowsThreePopupsThenTheNoticesThenEndsOnceAndSaves) {
    makeReturningPlayer(7);
    profile()->setStarterBundleTime(uint32_t(now_ - 60));
    profile()->setBrindlexId("42");
    profile()->save();
    ASSERT_NE(openTitle(), nullptr);
    auto* series = dynamic_cast<TitleScreenPopupHandler*>(engine::testing::Harness::findByName("titlePopups"));
    ASSERT_NE(series, nullptr);
    // No event reward waits: asking for the quest popup queues nothing.
    const size_t waiting = series->pendingCount();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        TitleScreenPopupHandler::QUEST_POPUP_EVENT);
    EXPECT_EQ(series->pendingCount(), waiting);

    EXPECT_EQ(closeEachInTurn(), "starter_bundle pizzeria_deluxe_bundle cosy_corner_set serverOfflineNotice");
    step(0.5f);
    EXPECT_EQ(engine::testing::Harness::findByName("titlePopups"), nullptr);
    EXPECT_EQ(reminders_, 1);
    // The end of the series saved what it showed.
    profile()->load();
    EXPECT_EQ(profile()->getPopupTitleSeen("cosy_corner_set"), 1);
    EXPECT_TRUE(profile()->getBool("server_connection_popup_seen", false));

    // A second title in the same run shows no series.
    openTitle();
    EXPECT_EQ(engine::testing::Harness::findByName("titlePopups"), nullptr);
    EXPECT_EQ(reminders_, 1);
}

TEST_F(StartUpSeriesTest, NothingDueEndsAtOnceAndLeavesOtherListenersBe) {
    makeReturningPlayer(2);
    int heard = 0;
    auto* outside = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        TitleScreenPopupHandler::NEXT_POPUP_EVENT, [&heard](engine::EventCustom*) { ++heard; });
    ASSERT_NE(openTitle(), nullptr);
    step(0.5f);
    EXPECT_EQ(engine::testing::Harness::findByName("titlePopups"), nullptr);
    EXPECT_EQ(reminders_, 1);
    // The series took only its own listeners with it.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        TitleScreenPopupHandler::NEXT_POPUP_EVENT);
    EXPECT_EQ(heard, 1);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(outside);
}

TEST_F(StartUpSeriesTest, AfterAnUpdateTheGiftComesFirst) {
    makeReturningPlayer(2);
    TitleScreenPopupHandler::raiseVersionFlag();
    ASSERT_NE(openTitle(), nullptr);
    EXPECT_FALSE(TitleScreenPopupHandler::hasVersionRisen());
    EXPECT_NE(engine::testing::Harness::findByName("updateReward"), nullptr);
    // Without notes from the server no release notes show.
    EXPECT_EQ(engine::testing::Harness::findByName("releaseNotes"), nullptr);
    EXPECT_EQ(closeEachInTurn(), "updateReward");
    EXPECT_EQ(profile()->getExtraTipEndedTime(), uint32_t(now_ + 1800));
    EXPECT_EQ(reminders_, 1);
}

}  // namespace
