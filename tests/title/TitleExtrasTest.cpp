// The title's extras on screen: the delivery car crossing the street, what stands in the street, the event
// links that open their greetings, the locked chapter's hint, the Mother's-day dress of the play row and the
// portrait that follows a saved avatar.
#include <cmath>

#include "TitleTestSupport.h"
#include "core/CalendarDates.h"
#include "engine/base/Value.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "game/EventStory.h"
#include "social/SocialAvatarViewItem.h"
#include "support/FakeConfigServer.h"
#include "ui/ChapterButton.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/PromptLayer.h"

namespace {

using engine::testing::Harness;
using title_test::TitleTest;

// Plays the title's decorations and side paths in a running scene and checks a few of their rules
// directly through static functions. Tests that depend on events first call switchOn and only then
// open the title, since a stored link is answered during the entry. The car tests let time pass in
// steps and watch the same sprite, because its start times and durations vary within ranges. The
// remaining tests seed a player, open the title and press or dress what stands on it.
class TitleExtrasTest : public TitleTest {
protected:
    // Switches the named events on from three days ago to ten days ahead.
    void switchOn(std::initializer_list<const char*> events) {
        constexpr int64_t kDay = 86400;
        engine::ValueMap values;
        for (const char* event : events) {
            const std::string name(event);
            values[name + "_ENABLED"] = engine::Value(true);
            // The window is laid around the test's own clock: with now_ on the 20th of a month it
            // runs from the 17th to the 30th. Today is thus inside it, whatever date the clock
            // starts from.
            values[name + "_START_DATE"] = engine::Value(formatMonthDay(now_ - 3 * kDay));
            values[name + "_END_DATE"] = engine::Value(formatMonthDay(now_ + 10 * kDay));
        }
        answerRemoteConfigWith(values);
        // With no offset the server's time equals the local one, so the window is judged by the
        // same clock it was built from.
        setServerClockOffset(0);
    }
    // Counts the node itself and everything below it, and gives 0 for null. A search by name stops
    // being enough where a second node of the same name would be the error.
    static int countNamed(engine::Node* node, const std::string& name) {
        if (!node) return 0;
        int count = node->getName() == name ? 1 : 0;
        for (engine::Node* child : node->getChildren()) count += countNamed(child, name);
        return count;
    }
};

TEST_F(TitleExtrasTest, TheCarIsBuiltOnceAndSetsOffSevenToElevenSecondsIn) {
    makeReturningPlayer(5);
    IntroLayer* title = openTitle();
    ASSERT_NE(title, nullptr);
    engine::Sprite* car = title->getStreetCar();
    ASSERT_NE(car, nullptr);
    // A second call must leave the first car in place. The pointer shows that it was not replaced,
    // and the count that no other one was added to the scene.
    title->buildStreetCar();
    EXPECT_EQ(title->getStreetCar(), car);
    EXPECT_EQ(countNamed(Harness::runningScene(), "streetCar"), 1);

    const engine::Vec2 parked = car->getPosition();
    advance(6.8f);
    EXPECT_EQ(car->getPosition(), parked) << "no pass before 7 s";
    // 6.8 + 4.4 = 11.2 seconds, just past the latest start at 11, while the check before it ends
    // just short of the earliest at 7.
    advance(4.4f);
    EXPECT_NE(car->getPosition(), parked) << "the first pass has begun by 11 s";
    EXPECT_GT(title->getStreetCarSpeed(), 0.0f);
}

TEST_F(TitleExtrasTest, EveryPassTakesFourOrFiveSecondsInANewTint) {
    makeReturningPlayer(5);
    IntroLayer* title = openTitle();
    ASSERT_NE(title, nullptr);
    engine::Sprite* car = title->getStreetCar();
    ASSERT_NE(car, nullptr);
    ASSERT_GT(title->getStreetCarSpan(), 0.0f);
    // Past the latest first start, so the passes begun by hand below do not meet the scheduled
    // one.
    advance(11.5f);  // the first pass has set off
    // The duration and the tint vary from pass to pass, so one pass would prove little; eight are
    // started, each without waiting for the last to end.
    for (int pass = 0; pass < 8; ++pass) {
        title->startStreetCarPass();
        // Distance over speed gives the time: a span of 1200 at a speed of 300 takes 4 seconds.
        const float seconds = title->getStreetCarSpan() / title->getStreetCarSpeed();
        EXPECT_TRUE(std::fabs(seconds - 4) < 0.01f || std::fabs(seconds - 5) < 0.01f) << seconds;
        EXPECT_TRUE(car->isVisible());
        ASSERT_EQ(car->getChildrenCount(), 2u) << "the body and the driver's shirt";
        // Each channel of both parts has to lie between 167 and 185, which keeps every tint a pale
        // grey close to the others.
        for (engine::Node* part : car->getChildren())
            for (uint8_t channel : {part->getColor().r, part->getColor().g, part->getColor().b}) {
                EXPECT_GE(channel, 167);
                EXPECT_LE(channel, 185);
            }
    }
    // Off the street on the left it hides, and comes again 10 to 19 s later.
    float seconds = 0;
    // A pass takes 5 seconds at most, so the limit of 12 only ends the loop for a car that never
    // leaves.
    for (; car->isVisible() && seconds < 12; seconds += 0.25f) advance(0.25f);
    ASSERT_FALSE(car->isVisible()) << "the pass has not ended";
    for (seconds = 0; !car->isVisible() && seconds < 25; seconds += 0.25f) advance(0.25f);
    // The car is looked at every quarter second, so the measured pause can be off by up to 0.25
    // either way, and 10 to 19 becomes 9.75 to 19.25.
    EXPECT_GE(seconds, 9.75f);
    EXPECT_LE(seconds, 19.25f);
}

TEST_F(TitleExtrasTest, TheStreetShowsTheCarOrThePlushByItsPicture) {
    using Extra = IntroLayer::StreetExtra;
    struct Case {
        bool firstPlay;
        const char* suffix;
        bool plush;
        Extra shows;
    };
    // The picture's suffix decides whether the street holds anything: "_autumn" shows nothing even
    // with the plush on. Where there is room, the plush takes the car's place, and a first play
    // leaves the street empty.
    for (const Case& c : {Case{false, "", false, Extra::Car}, Case{false, "", true, Extra::Plush},
                          Case{false, "_winter", false, Extra::Car}, Case{false, "_dracula", true, Extra::Plush},
                          Case{false, "_garden", false, Extra::None}, Case{false, "_autumn", true, Extra::None},
                          Case{true, "", false, Extra::None}})
        EXPECT_EQ(IntroLayer::streetExtraFor(c.firstPlay, c.suffix, c.plush), c.shows)
            << c.firstPlay << " '" << c.suffix << "' " << c.plush;

    // A first play's title has no car in its street.
    profile()->setPlayerBirthDate(int32_t(now_ - 30 * 365 * 86400LL));
    // Only the birth date is known and no intro is finished, so this entry counts as a first play.
    IntroLayer* title = openTitle();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->isFirstPlay());
    EXPECT_EQ(title->getStreetCar(), nullptr);
}

TEST_F(TitleExtrasTest, EventLinksOpenTheirGreetings) {
    struct Case {
        const char* link;
        const char* event;  // switched on
        const char* popup;  // nullptr: nothing opens
    };
    // A link needs its own event: "grandpi1" opens nothing while only the winter event is on. The
    // two names need not share a year, as "vday22" goes with VALENTINES_23, and "halloween23"
    // opens none of these greetings even with its event on.
    const Case cases[] = {
        {"winter22", "WINTER_22", "winterStartPopup"},
        {"vday22", "VALENTINES_23", "valentinesStartPopup"},
        {"grandpi1", "STEAM_1_RECURRING_EVENT", "grandPiStartPopup"},
        {"grandpi1", "WINTER_22", nullptr},
        {"halloween23", "HALLOWEEN_23", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        switchOn({c.event});
        makeReturningPlayer(5);
        profile()->setString("deep_link", c.link, false);
        openTitle();
        step(0.5f);
        // All three names are looked up in every case, so a wrong greeting fails as well as a
        // missing one. Where the row has no popup, none of them may be there.
        for (const char* popup : {"winterStartPopup", "valentinesStartPopup", "grandPiStartPopup"})
            EXPECT_EQ(Harness::findByName(popup) != nullptr, c.popup && std::string(c.popup) == popup) << popup;
        // The link is used up even when it opened nothing, so it does not come back on the next
        // entry.
        EXPECT_EQ(profile()->getString("deep_link", "?"), "");
    }
}

// The other events' links open their rows of the title-popup table over the title.
TEST_F(TitleExtrasTest, EventLinksOpenTheirTitlePopupRows) {
    struct Case {
        const char* link;
        const char* event;
        bool opens;
    };
    // The last row repeats a working link with another event on, which shows that the link alone
    // does not open the popup.
    const Case cases[] = {
        {"stpatricks23", "ST_PATRICKS_23", true},
        {"autumn22", "AUTUMN_22", true},
        {"easter23", "EASTER_23", true},
        {"easter23", "AUTUMN_22", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        switchOn({c.event});
        makeReturningPlayer(5);
        profile()->setString("deep_link", c.link, false);
        openTitle();
        step(0.5f);
        EXPECT_EQ(Harness::findByName("titlePopup") != nullptr, c.opens);
    }
}

TEST_F(TitleExtrasTest, AGreetingsOkayClosesIt) {
    switchOn({"WINTER_22"});
    makeReturningPlayer(5);
    IntroLayer* title = openTitle();
    ASSERT_NE(title, nullptr);
    title->showWinterStartPopup();
    auto* popup = dynamic_cast<CustomizedPopupLayer*>(Harness::findByName("winterStartPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->getTitleLabel(), nullptr);
    // Searches the window depth first for a visible button other than the closing cross and takes
    // the first one as Okay. A button that does not fit is not the end of its branch; its children
    // are searched too.
    std::function<AdvButton*(engine::Node*)> okay = [&](engine::Node* node) -> AdvButton* {
        if (auto* button = dynamic_cast<AdvButton*>(node))
            if (button != popup->getCloseButton() && button->isVisible()) return button;
        for (engine::Node* child : node->getChildren())
            if (AdvButton* found = okay(child)) return found;
        return nullptr;
    };
    AdvButton* button = okay(popup->getWindow());
    ASSERT_NE(button, nullptr);
    input().tapNode(button);
    advance(1.0f);
    EXPECT_EQ(Harness::findByName("winterStartPopup"), nullptr);
}

TEST_F(TitleExtrasTest, ALockedChapterExplainsHowToUnlockIt) {
    // The argument is the chapter before the locked one: 1 speaks of chapter 2, 2 of chapter 3 and
    // 3 of chapter 4.
    EXPECT_EQ(IntroLayer::chapterLockedHintText(1),
              "Complete Chapter 1 to unlock Chapter 2 for new story and toppings!");
    EXPECT_EQ(IntroLayer::chapterLockedHintText(2),
              "Unlock all the toppings and pass all steward challenges to reach Chapter 3!");
    EXPECT_EQ(IntroLayer::chapterLockedHintText(3),
              "Complete Chapter 3 to unlock Chapter 4 for new story and toppings!");

    // Day 60 in chapter 2: "Day 60" beside the chapter-3 teaser, whose press brings the hint.
    makeReturningPlayer(60);
    profile()->setChapter1Progress(22);
    profile()->setChapter2StartedDay(31);
    profile()->setChapter2Progress(20);
    // Marks the chapter-2 migration as done, so that the entry leaves step 20 as seeded instead of
    // working it out again from the festivals.
    profile()->setBool("HAS_MIGRATED_TO_SHORTER_CHAPTER_2", true, false);
    IntroLayer* title = openTitle();
    ASSERT_NE(title, nullptr);
    ChapterButton* teaser = nullptr;
    // Hidden buttons can be locked as well, so the teaser has to be both visible and locked.
    for (const auto& button : title->getPlayRow())
        if (button->isVisible() && button->isLocked()) teaser = button.get();
    ASSERT_NE(teaser, nullptr);
    EXPECT_EQ(teaser->getTag(), 3);
    input().tapNode(teaser);
    step(0.5f);
    auto* prompt = dynamic_cast<PromptLayer*>(Harness::findByName("chapterLockedHint"));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getDeclineButton(), nullptr) << "one button, Okay";
    EXPECT_NE(Harness::findByName("intro"), nullptr) << "the title stays";
}

TEST_F(TitleExtrasTest, MothersDayDressesThePlayRow) {
    EventStory story;
    // The look needs a story that has started and is not yet over; no story at all counts as off.
    EXPECT_FALSE(IntroLayer::mothersDayLookShows(nullptr));
    EXPECT_FALSE(IntroLayer::mothersDayLookShows(&story)) << "not started";
    story.started = true;
    EXPECT_TRUE(IntroLayer::mothersDayLookShows(&story));
    story.over = true;
    EXPECT_FALSE(IntroLayer::mothersDayLookShows(&story));

    makeReturningPlayer(60);
    profile()->setChapter2Progress(20);
    profile()->setBool("HAS_MIGRATED_TO_SHORTER_CHAPTER_2", true, false);
    IntroLayer* title = openTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(countNamed(title, "mothersDayFlowers"), 0) << "off outside the story";
    // Called by hand because the entry, with no such story running, has left the row plain.
    title->dressPlayRowForMothersDay();
    for (const auto& button : title->getPlayRow()) {
        // The expectation is worked out for each button, so a locked or hidden one must have
        // neither flowers nor portrait, and a dressed one must have both.
        const bool dressed = !button->isLocked() && button->isVisible();
        EXPECT_EQ(button->getChildByName("mothersDayFlowers") != nullptr, dressed) << button->getName();
        EXPECT_EQ(button->getChildByName("mothersDayPortrait") != nullptr, dressed) << button->getName();
    }
}

TEST_F(TitleExtrasTest, TheOwnPortraitFollowsASavedAvatar) {
    makeReturningPlayer(12);
    profile()->setBool("rizevad_unlocked", true, false);
    profile()->setAvatarString("1,2,3,4,5,6,7,8,9,10");
    openTitle();
    auto* portrait = dynamic_cast<SocialAvatarViewItem*>(Harness::findByName("own_avatar"));
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->getAvatarString(), "1,2,3,4,5,6,7,8,9,10");
    profile()->setAvatarString("premium");
    // The new string is already in the profile; the event tells the portrait to take it over. The
    // same portrait object is checked again, so the change has to happen without opening the title
    // anew.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("AVATAR_CHANGED");
    EXPECT_EQ(portrait->getAvatarString(), "premium");
}

}  // namespace
