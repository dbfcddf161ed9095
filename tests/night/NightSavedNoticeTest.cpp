// The night's "game saved" notice: shown once, at the later of the receipt's end and the save's answer, with
// the not-saved line when the save failed; and the small drop-down notice that carries it.
#include <gtest/gtest.h>

#include <string>

#include "core/CSVManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "night/NightTestSupport.h"
#include "ui/AdvLabel.h"
#include "ui/DropDownPopupManager.h"
#include "ui/SmallNotificationPopup.h"

namespace {

using night_test::Harness;

// Opens a night, posts the save's answer as a custom event and steps frames while recording each
// saved notice that appears in the running scene. A test calls openNightOn() first, because it
// sets the day and starts the clock, and then alternates postSaveAnswer() with watch(). The tally
// kept by watch() runs on through the whole test, so a later check sees earlier notices too. The
// second fixture needs no night: it builds the drop-down notice directly and checks its layout,
// its fading and its passage through the queue.
class SavedNotice : public night_test::NightTest {
protected:
    // The save's answer as the server work posts it: any answer object, or none when the save failed.
    static void postSaveAnswer(bool saved) {
        // Static, so the pointer sent with the event stays valid after the call. Success and
        // failure differ only in whether that pointer is null.
        static int answer = 0;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("SHOW_GAME_SAVED_MESSAGE",
                                                                                   saved ? &answer : nullptr);
    }
    static std::string line(const char* key) { return CSVManager::getInstance()->getMiscLine(key); }

    // Runs the scene without stepping a frame, so start_ is taken before the receipt has played at
    // all and firstAt_ counts from there.
    void openNightOn(int32_t flags) {
        profile()->setDay(4);
        Harness::runScene(NightLayer::createScene(DayReceipt(), flags, "TOPPINGS"));
        start_ = Harness::elapsedSeconds();
    }
    // Steps frame by frame, noting every saved notice that comes on screen (the queue may show other notices
    // of the night before it), its text and when the first came.
    void watch(float seconds) {
        const double end = Harness::elapsedSeconds() + seconds;
        while (Harness::elapsedSeconds() < end) {
            stepFrames(1);
            engine::Node* found = nullptr;
            for (engine::Node* child : Harness::runningScene()->getChildren())
                if (child->getName() == "gameSavedNotice") found = child;
            // A notice stays up for many frames but counts once, when the pointer differs from the
            // previous frame's. After a frame without a notice current_ is null, so the next one
            // counts again.
            if (found && found != current_) {
                ++appearances_;
                auto* notice = dynamic_cast<SmallNotificationPopup*>(found);
                // Two notices would give "first | second", so comparing against one line also
                // catches a repeat. A node with the name but another type adds "?", which matches
                // no line.
                texts_ += (texts_.empty() ? "" : " | ") + (notice ? notice->getLabel()->getString() : "?");
                if (firstAt_ < 0) firstAt_ = Harness::elapsedSeconds() - start_;
            }
            // Kept between calls, so a notice still up when one watch() ends is not counted again
            // by the next.
            current_ = found;
        }
    }

    double start_ = 0;
    // Negative until a notice comes, so the check for at least 4 seconds also fails when none did.
    double firstAt_ = -1;
    int appearances_ = 0;
    std::string texts_;
    // Only compared, never dereferenced, since the node may already be gone by the next frame.
    engine::Node* current_ = nullptr;
};

TEST_F(SavedNotice, AnAnswerBeforeTheReceiptEndsShowsAtItsEndAndASecondShowsNothing) {
    // With an empty line the comparison of texts below would prove nothing.
    ASSERT_FALSE(line("notification_game_saved").empty());
    openNightOn(NightLayer::FLAG_FROM_CALLER);
    watch(0.5f);
    postSaveAnswer(true);
    watch(14.0f);
    EXPECT_EQ(appearances_, 1);
    EXPECT_EQ(texts_, line("notification_game_saved"));
    // The answer came about 0.5 seconds in, so the notice was held back for some 3.5 seconds or
    // more.
    EXPECT_GE(firstAt_, 4.0) << "not before the receipt's total is out";

    // Another answer in the same night shows nothing more.
    postSaveAnswer(true);
    // A failure after a success must not bring up the not-saved line either. The tally is not
    // reset, so it has to stay at 1.
    postSaveAnswer(false);
    watch(8.0f);
    EXPECT_EQ(appearances_, 1);
}

TEST_F(SavedNotice, AnAnswerAfterTheReceiptShowsAndAFailedSaveSaysSo) {
    ASSERT_FALSE(line("notification_game_not_saved_desc").empty());
    openNightOn(NightLayer::FLAG_FROM_CALLER);
    // The same receipt as above has ended well within this time, so from here only the answer is
    // awaited.
    watch(12.0f);
    EXPECT_EQ(appearances_, 0) << "no answer yet, no notice";
    postSaveAnswer(false);
    watch(8.0f);
    EXPECT_EQ(appearances_, 1);
    EXPECT_EQ(texts_, line("notification_game_not_saved_desc"));
}

TEST_F(SavedNotice, AShopScreenHasNoReceiptAndSoNoNotice) {
    // The same answer as in the first test, but with flags that open the night without a receipt.
    openNightOn(11);
    watch(1.0f);
    postSaveAnswer(true);
    watch(8.0f);
    EXPECT_EQ(appearances_, 0);
}

class SmallNotice : public night_test::NightTest {};

TEST_F(SmallNotice, ALongTextStaysOnOneLineShrunkIntoItsBox) {
    const std::string longText(160, 'W');
    SmallNotificationPopup* notice = SmallNotificationPopup::create(longText, nullptr);
    ASSERT_NE(notice, nullptr);
    AdvLabel* label = notice->getLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), longText) << "shown as given";
    EXPECT_EQ(label->getStringNumLines(), 1);
    EXPECT_LT(label->getShrinkScale(), 1.0f);
    const engine::Size panel = notice->getPanel()->getContentSize();
    const float a = notice->getContentSize().height;
    // The margin is half the notice's height, with half a point for rounding. For a panel frame
    // 100 high the panel is 80, the notice 66.4, and the text must stay 33.2 narrower than the
    // panel.
    for (float width : label->getLinesWidth()) EXPECT_LE(width, panel.width - 0.5f * a + 0.5f);

    SmallNotificationPopup* shortOne = SmallNotificationPopup::create("Game saved!", nullptr);
    // Short text keeps its full size, so shrinking sets in only when the text needs it.
    EXPECT_FLOAT_EQ(shortOne->getLabel()->getShrinkScale(), 1.0f);
}

TEST_F(SmallNotice, ThePanelHangsBelowTheTopEdgeAndTheTextStaysCentredWithOrWithoutIcon) {
    const engine::Size frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/beige_panel")->getOriginalSize();
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("ui/beige_panel");
    // Both entries are cast because a braced list in a range-for must have one element type.
    for (engine::Node* withIcon : {static_cast<engine::Node*>(nullptr), static_cast<engine::Node*>(icon)}) {
        SCOPED_TRACE(withIcon ? "with icon" : "without icon");
        SmallNotificationPopup* notice = SmallNotificationPopup::create("Game saved!", withIcon);
        ASSERT_NE(notice, nullptr);
        const engine::Size panel = notice->getPanel()->getContentSize();
        EXPECT_FLOAT_EQ(panel.width, 5 * frame.width);
        EXPECT_FLOAT_EQ(panel.height, 0.8f * frame.height);
        // The node is the part below its top edge; its anchor is that edge's middle.
        EXPECT_FLOAT_EQ(notice->getContentSize().height, 0.83f * panel.height);
        EXPECT_EQ(notice->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
        // The panel starts at the node's lower left corner but is taller than the node, so its top
        // 17 percent stands above the anchored edge.
        EXPECT_EQ(notice->getPanel()->getBoundingBox().origin, engine::Vec2::ZERO);
        // Checked in both passes: the icon must not push the text aside.
        EXPECT_FLOAT_EQ(notice->getLabel()->getPositionX(), 0.5f * panel.width);
        if (withIcon) {
            EXPECT_EQ(icon->getParent(), notice->getPanel());
            EXPECT_FLOAT_EQ(icon->getPositionX(), 0.6f * notice->getContentSize().height);
        }
    }
}

TEST_F(SmallNotice, FadingTheNoticeFadesPanelTextAndIcon) {
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("ui/beige_panel");
    SmallNotificationPopup* notice = SmallNotificationPopup::create("Game saved!", icon);
    ASSERT_NE(notice, nullptr);
    // Displayed opacity is a node's own opacity scaled by its parents', so children at full
    // opacity show exactly 100 once the notice passes its value down.
    notice->setOpacity(100);
    EXPECT_EQ(notice->getPanel()->getDisplayedOpacity(), 100);
    EXPECT_EQ(notice->getLabel()->getDisplayedOpacity(), 100);
    EXPECT_EQ(icon->getDisplayedOpacity(), 100);
}

TEST_F(SmallNotice, TheQueueSlidesItDownFromTheTopAndTakesItAway) {
    SmallNotificationPopup* notice = SmallNotificationPopup::create("Game saved!", nullptr);
    DropDownPopupManager::getInstance()->enqueue(notice);
    // No frame has run since enqueue(), so an idle queue puts the notice into the scene at once.
    ASSERT_EQ(notice->getParent(), Harness::runningScene());
    step(DropDownPopupManager::SLIDE_TIME + 0.1f);
    const float top = Harness::runningScene()->getContentSize().height;
    // The anchor is the middle of the top edge, so the y position is that edge's height.
    EXPECT_NEAR(notice->getPositionY(), (1 - DropDownPopupManager::TOP_GAP_SHARE) * top, 0.5f)
        << "its top edge a little under the scene's top";
    // With the step above this covers the slide in, the stay and the slide out, with 0.3 seconds
    // to spare. The notice itself is not touched afterwards, as the queue has taken it away.
    step(DropDownPopupManager::STAY_TIME + DropDownPopupManager::SLIDE_TIME + 0.2f);
    EXPECT_FALSE(DropDownPopupManager::getInstance()->isShowing());
}

}  // namespace
