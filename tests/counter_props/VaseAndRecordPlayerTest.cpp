// The flower vase on the counter (watering once a day, the bloom given to the customer) and the record player
// that another music decoration stops.
#include <string>
#include <vector>

#include "counter_props/CounterPropsFixture.h"
#include "decor/CounterRecordPlayer.h"
#include "decor/CounterVase.h"
#include "decor/MusicItem.h"
#include "support/Toasts.h"

namespace counter_props_test {
namespace {

// The vase cases write a plant state into the profile, build a shop view from it, tap the vase and
// compare the icons, the floating words and the profile afterwards. The state has to be written
// before the view is built, because the icons are chosen then. The record player cases need no
// shop view: two players share one music list, and through it starting one stops the other.
constexpr int kVaseItem = 317;

// Puts the vase into the shop for every case and collects the words that its taps float.
class VaseOnCounter : public CounterPropsTest {
protected:
    void SetUp() override {
        CounterPropsTest::SetUp();
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->unlockDecor(kVaseItem, WriteMode::Persistent);
        DecorManager::getInstance()->placeShopItem(kVaseItem);
        // Today is day 6 in all cases, so a vase last watered on day 5 is thirsty and one watered
        // on day 6 is not.
        profile->setDay(6);
        // Takes away a message left from the set-up, which would otherwise be counted as the first
        // tap's words.
        test_support::takeToast();
    }
    // Taps the vase and writes down the words it floats.
    void tap(CounterVase* vase) {
        vase->onTap();
        // At most one message is taken after each tap, and a silent tap adds nothing, so the size
        // of floated is the number of taps that spoke.
        if (std::string toast; test_support::takeToast(&toast)) floated.push_back(toast);
    }
    // Gives null when the view has no flower vase or holds one of another type.
    CounterVase* vaseOf(ShopInteriorController* view) { return dynamic_cast<CounterVase*>(view->getFlowerVase()); }
    // Writes the state directly, without the growth rules. Call it before buildView, as a view
    // that already stands keeps the icons it was built with.
    void setVase(uint32_t stage, uint32_t lastWatered, bool frozen) {
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->setPlantState(CounterVase::kPlantName, stage);
        profile->setPlantLastWateredDay(CounterVase::kPlantName, lastWatered);
        profile->setBool("MOTHERS_DAY_23_VASE_FREEZE", frozen, false);
    }
    std::vector<std::string> floated;
};

TEST_F(VaseOnCounter, WateringGrowsTheFlowerOnceADayAndABloomShowsAfterARebuild) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    struct Case {
        const char* name;
        uint32_t stage, lastWatered;
        bool frozen;
        bool waterIcon, readyIcon;  // as built
        uint32_t stageAfterTap;
        size_t floatedWords;  // a bloom tapped with nobody at the counter says so
        bool readyAfterRebuild;
    };
    // Each case taps twice. From stage 0 the first tap waters to 1 and the second finds the vase
    // watered today. From stage 2 the first tap grows the bloom and the second already tries to
    // give it away, which floats one message; a vase that starts as a bloom floats two.
    const Case cases[] = {
        {"stage 0, watered yesterday", 0, 5, false, true, false, 1, 0, false},
        {"stage 1, watered today", 1, 6, false, false, false, 1, 0, false},
        {"stage 2 grows into a bloom", 2, 4, false, true, false, 3, 1, true},
        {"a bloom waits for the customer", 3, 6, false, false, true, 3, 2, true},
        {"a frozen bloom neither shows nor reacts", 3, 6, true, false, false, 3, 0, false},
    };
    for (const Case& c : cases) {
        setVase(c.stage, c.lastWatered, c.frozen);
        ShopInteriorController* view = buildView();
        CounterVase* vase = vaseOf(view);
        ASSERT_NE(vase, nullptr) << c.name;
        EXPECT_EQ(vase->getWaterIcon()->isVisible(), c.waterIcon) << c.name;
        EXPECT_EQ(vase->getReadyIcon()->isVisible(), c.readyIcon) << c.name;
        tap(vase);
        tap(vase);
        EXPECT_EQ(profile->getPlantState(CounterVase::kPlantName), c.stageAfterTap) << c.name;
        advance(0.5f);
        // A flower that bloomed under the taps has reached stage 3 in the profile, but its icon
        // stays hidden in this view.
        EXPECT_FALSE(vase->getReadyIcon()->isVisible() && c.stage < 3) << c.name << ": not before a rebuild";
        EXPECT_EQ(floated.size(), c.floatedWords) << c.name;
        floated.clear();
        // The second view is built from what the taps left in the profile, which is when a new
        // bloom gets its icon.
        destroy(view);
        ShopInteriorController* rebuilt = buildView();
        EXPECT_EQ(vaseOf(rebuilt)->getReadyIcon()->isVisible(), c.readyAfterRebuild) << c.name;
        destroy(rebuilt);
    }
}

TEST_F(VaseOnCounter, TheBloomGoesOnlyToAnOrdinaryCustomerReadyAtTheCounter) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    struct Case {
        const char* name;
        bool entering, served, special;
        int32_t pointsBefore;
        std::string floatedLine;
        bool harvested;
        int32_t pointsAfter;
    };
    // A gift adds 10 points and stops at 100, so 20 becomes 30 and 95 becomes 100. A customer who
    // is walking in or already served is passed over without a word; only the special guest gets a
    // message.
    const Case cases[] = {
        {"still walking in", true, false, false, 0, "", false, 0},
        {"already served", false, true, false, 0, "", false, 0},
        {"a special guest", false, false, true, 0, "This customer doesn't seem to be in the mood for flowers.", false,
         0},
        {"an ordinary customer", false, false, false, 20, "", true, 30},
        {"a good friend already", false, false, false, 95, "", true, 100},
    };
    for (const Case& c : cases) {
        // A gift sets the plant back to stage 0, so each case needs its bloom restored.
        setVase(3, 6, false);
        profile->setRelationshipPoints("Grace", c.pointsBefore);
        // The harvest count keeps growing from case to case, so each case compares against the
        // count it started with.
        const uint32_t harvests = profile->getPlantHarvestCount(CounterVase::kPlantName);
        ShopInteriorController* view = buildView();
        Character* guest = customer("Grace");
        guest->visit.isStoryVisit = c.special;
        guest->entering = c.entering;
        guest->served = c.served;
        // A fifth of the limit of 50 is 10, which takes the time waited from 30 down to 20 when
        // the flower is given.
        guest->patienceLimit = 50;
        guest->waited = 30;
        view->placeQueuedCustomer(guest, false, false, 0);
        tap(vaseOf(view));
        EXPECT_EQ(floated, c.floatedLine.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.floatedLine})
            << c.name;
        floated.clear();
        EXPECT_EQ(profile->getPlantHarvestCount(CounterVase::kPlantName), harvests + (c.harvested ? 1 : 0)) << c.name;
        EXPECT_EQ(profile->getPlantState(CounterVase::kPlantName), c.harvested ? 0u : 3u) << c.name;
        EXPECT_EQ(profile->getRelationshipPoints("Grace"), c.pointsAfter) << c.name;
        EXPECT_FLOAT_EQ(guest->waited, c.harvested ? 20.0f : 30.0f) << c.name << ": a fifth of the patience back";
        destroy(view);
    }
}

TEST_F(VaseOnCounter, APreviewVaseWritesNothing) {
    // Watered yesterday, this vase would show its water icon and grow on a tap in the real shop,
    // so an unchanged stage and day are due to the preview alone.
    setVase(1, 5, false);
    PlayerProfile* profile = PlayerProfile::getInstance();
    ShopInteriorController* view = buildView(true);
    CounterVase* vase = vaseOf(view);
    ASSERT_NE(vase, nullptr);
    EXPECT_FALSE(vase->getWaterIcon()->isVisible());
    vase->onTap();
    EXPECT_EQ(profile->getPlantState(CounterVase::kPlantName), 1u);
    EXPECT_EQ(profile->getPlantLastWateredDay(CounterVase::kPlantName), 5u);
}

// Adds nothing to the common fixture; its own name keeps these cases free of the vase set-up.
class RecordPlayers : public CounterPropsTest {};

TEST_F(RecordPlayers, AnotherMusicDecorationStopsTheRecordWhereItStands) {
    // The pictures are numbered 01 to 04 and must be registered before the players are created
    // from them.
    for (int i = 1; i <= 4; ++i) registerFrame("sprites/record_player0" + std::to_string(i), 60, 60);
    DecorItemInfo item;
    item.id = 53;
    item.spriteName = "record_player";
    item.frameCount = 4;
    item.frameDelay = 0.1f;
    // Both players get the same list, which is how one learns that the other has started.
    MusicItemList list;
    CounterRecordPlayer* first = CounterRecordPlayer::create(item, &list, scene_);
    CounterRecordPlayer* second = CounterRecordPlayer::create(item, &list, scene_);
    ASSERT_TRUE(first && second);
    scene_->addChild(first);
    scene_->addChild(second);
    EXPECT_EQ(first->getFrameCount(), 6u) << "the resting picture, four, the resting picture";

    first->toggle();
    // At 0.1 s a picture, 0.35 s stops in the middle of the animation, so the second player
    // interrupts a record that is really turning.
    advance(0.35f);
    EXPECT_TRUE(first->playing);
    EXPECT_EQ(list.getPlayingMusicTrack(), CounterRecordPlayer::kTrack);
    second->toggle();
    // The first player is marked as stopped within the same call, before any time passes; its
    // actions are checked after a further 0.5 s.
    EXPECT_FALSE(first->playing);
    EXPECT_TRUE(second->playing);
    advance(0.5f);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u) << "stopped, not spinning";
    // Toggling the player that is playing switches it off and leaves the list without a track.
    second->toggle();
    EXPECT_EQ(list.getPlayingMusicTrack(), "");
    // The players sit in the scene, which outlives the local list they were given, so they are
    // removed before the list goes.
    first->removeFromParent();
    second->removeFromParent();
}

}  // namespace
}  // namespace counter_props_test
