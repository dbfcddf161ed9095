// A music decoration in play: bought at night from the decorations list as the player buys it, it waits for the
// next day's delivery man; standing in the day's shop, the counter's music follows it while it plays and goes
// back to the day's tune when it stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/PlayerProfile.h"
#include "core/ProfileWriteMode.h"
#include "core/RemoteConfig.h"
#include "counter/CounterSceneFixture.h"
#include "decor_items/DecorItemsFixture.h"
#include "decor/LuckyLittleEnsamble.h"
#include "engine/ui/ScrollView.h"
#include "game/events/DayMusic.h"
#include "night/NMVItemDecorations.h"
#include "night/NightLayer.h"
#include "ui/InteriorPreviewLayer.h"

namespace bought_decor_test {
namespace {

using engine::testing::Harness;

constexpr int kBandId = 510;
constexpr uint32_t kNightOfDay = 12;  // the band is sold from day 12
constexpr int32_t kBandPrice = 30000;

class BoughtDecorInPlay : public counter_test::CounterSceneTest {
protected:
    // The decoration the shop view placed for the item, or nullptr.
    template <class T>
    static T* placedPiece(CounterLayer* counter, int id) {
        for (const PlacedDecor& item : counter->getShopInterior()->getPlacedDecor())
            if (item.info.id == id) return dynamic_cast<T*>(item.node);
        return nullptr;
    }
    // Brings the row into the list's view, then taps its buy button as the player does.
    bool tapBuy(NMVItemDecorations* row) {
        auto* list = dynamic_cast<engine::ui::ScrollView*>(row->getParent() ? row->getParent()->getParent() : nullptr);
        if (!list) return false;
        const float room = list->getInnerContainerSize().width - list->getContentSize().width;
        if (room > 0)
            list->jumpToPercentHorizontal(100.0f * std::clamp(row->getPositionX() - 20.0f, 0.0f, room) / room);
        stepFrames(1);
        if (!test_support::shownOnScreen(row->getBuyButton())) return false;
        input().tapNode(row->getBuyButton());
        stepFrames(2);
        return true;
    }
    static std::string music() { return AudioManager::getInstance()->getCurrentMusicName(); }

    // Taps the band on and off as the player does: the shop's music fades over to its tune, its notes fly,
    // and the day's tune comes back when it stops. A check with nothing changed leaves the music as it is.
    void expectMusicFollows(LuckyLittleEnsamble* band, const std::string& dayTune) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("BGM_CHECK");
        step(1.5f);
        EXPECT_EQ(music(), dayTune);

        const engine::Vec2 at = decor_items_test::paintOnScreen(band, "sprites/lucky_little_ensemble01");
        input().tap(at);
        EXPECT_TRUE(band->playing) << "a tap starts the band";
        step(0.5f);
        EXPECT_EQ(music(), dayTune) << "the day's tune fades out first";
        step(1.0f);
        EXPECT_EQ(music(), LuckyLittleEnsamble::kTrack) << "then the shop plays the band's tune";
        ASSERT_FALSE(band->getParticles().empty());
        step(2.0f);
        for (engine::Sprite* particle : band->getParticles()) EXPECT_EQ(particle->getTag(), 1) << "its notes fly";

        input().tap(at);
        EXPECT_FALSE(band->playing);
        step(1.5f);
        EXPECT_EQ(music(), dayTune) << "the day's tune comes back";
    }
};

// The band is on sale from its first day: its row's buy button opens the preview, whose button pays the price
// and owns it; it is delivered the next day, so the row waits for the delivery and the next day's counter
// opens with the delivery man.
TEST_F(BoughtDecorInPlay, TheBandBoughtAtNightWaitsForTheNextDaysDelivery) {
    ownTheTablet();
    profile->setDay(kNightOfDay);
    constexpr int32_t kFunds = 4000000;
    profile->setFunds(kFunds);
    Harness::runScene(
        NightLayer::createScene(DayReceipt(), NightLayer::FLAG_SHOP_ONLY | NightLayer::FLAG_FROM_CALLER, "DECORATION"));
    stepFrames(2);
    auto* panel = dynamic_cast<engine::ui::ScrollView*>(Harness::findByName("panel_DECORATION"));
    ASSERT_NE(panel, nullptr);
    NMVItemDecorations* row = nullptr;
    for (engine::Node* child : panel->getInnerContainer()->getChildren())
        if (auto* candidate = dynamic_cast<NMVItemDecorations*>(child); candidate && candidate->getTag() == kBandId)
            row = candidate;
    ASSERT_NE(row, nullptr) << "the band is on sale on day " << kNightOfDay;
    ASSERT_TRUE(tapBuy(row));
    auto* preview = dynamic_cast<InteriorPreviewLayer*>(Harness::findByName("interiorPreview"));
    ASSERT_NE(preview, nullptr) << "the band is shown in the shop before it is bought";
    input().tapNode(preview->getButton());
    step(1.0f);
    EXPECT_TRUE(profile->isDecorUnlocked(kBandId));
    EXPECT_EQ(profile->getFunds(), kFunds - kBandPrice);
    EXPECT_TRUE(row->awaitingDelivery) << "it comes with the next day's delivery";

    CounterLayer* counter = openCounter(int(kNightOfDay) + 1);
    ASSERT_NE(counter, nullptr);
    Character* first = nullptr;
    ASSERT_TRUE(
        stepUntil([&] { return (first = counter->getShopInterior()->getCurrentCustomer()) != nullptr; }, 20.0f));
    EXPECT_EQ(first->getVisit().characterName, "DeliveryMan") << "the day opens with the delivery";
}

// The shop's music follows the band while it plays and goes back to the day's tune when it stops; a check
// that changes nothing leaves the music alone.
TEST_F(BoughtDecorInPlay, TheCountersMusicFollowsTheBandAndComesBack) {
    ownTheTablet();
    profile->unlockDecor(kBandId, WriteMode::Active);
    DecorManager::getInstance()->placeShopItem(kBandId);
    CounterLayer* counter = openCounter(int(kNightOfDay) + 1);
    ASSERT_NE(counter, nullptr);
    holdArrivals(counter);
    auto* band = placedPiece<LuckyLittleEnsamble>(counter, kBandId);
    ASSERT_NE(band, nullptr);
    const std::string dayTune =
        DayMusic(*manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance()).track(0);
    AudioManager::getInstance()->playMusic(dayTune);
    expectMusicFollows(band, dayTune);
}

}  // namespace
}  // namespace bought_decor_test
