#pragma once
// The play driver's hands in the garden, as a careful player tends it once the story has given it: once a day,
// when the garden button at the counter calls (its badge: a ripe plant, or every bed bare) or the farmer's
// harvest count runs, and there is something to do there (a ripe plant, a weed, a free slot and seeds to fill
// it), the player opens the garden, each open bed in turn: the ripe plants picked, the weeds pulled (their
// reward taken), the free slots planted with the crop the story asks for first, then back to the counter. While
// the farmer's count runs, the nights buy his jalapeno seeds and garlic seeds from the garden shop's regular
// stock when the money covers them. The garden's own lessons are the guide's (PlayDriverLate).
//
//     test_support::PlayDriverGarden garden;
//     garden.beginDay();
//     hands.playUntilNight(day, {garden.handler()});
//     ...  // at night, after the receipt:
//     garden.buySeeds(reserve);
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/GardenBeds.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/CounterEventButtonLayer.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/garden/GardenBedRules.h"
#include "game/garden/GardenShop.h"
#include "garden/CounterGardenLayer.h"
#include "garden/GardenBedLayer.h"
#include "garden/GardenDecorController.h"
#include "garden/GardenPictureRules.h"
#include "night/NMVItem.h"
#include "support/PlayDriver.h"
#include "support/PlayDriverLate.h"
#include "support/NodeBounds.h"
#include "ui/AdvButton.h"

namespace test_support {

class PlayDriverGarden {
public:
    using Handler = PlayDriver::Handler;

    // The seed types the story asks the garden for, most wanted first: the farmer's jalapenos, then garlic.
    static constexpr int kJalapeno = 9;
    static constexpr int kGarlic = 8;

    // A new day: the garden may be visited once more.
    void beginDay() { visitedToday_ = false; }

    // The handler asked at the counter beside the day's own.
    Handler handler() {
        return [this] { return tendGarden(); };
    }

    // One visit of the garden when it calls and the counter is free of lessons; false when the player stays.
    bool tendGarden() {
        if (visitedToday_ || !PlayDriver::onScreen("counter") || PlayDriverLate::shownGuide() ||
            PlayDriver::onScreen("tapOverlay"))
            return false;
        engine::Node* button = PlayDriver::shown("gardenButton");
        if (!button || !gardenCalls(button)) return false;
        visitedToday_ = true;
        ++visits;
        EXPECT_TRUE(PlayDriver::tap(button)) << "the garden button";
        CounterGardenLayer* garden = nullptr;
        const bool opened = PlayDriver::waitUntil(
            [&] {
                garden = PlayDriver::shownOfKind<CounterGardenLayer>();
                return garden && !garden->isPanning();
            },
            10.0f);
        if (!opened) {
            ADD_FAILURE() << "the garden opens; the screen shows " << PlayDriver::screenOutline(4);
            return true;
        }
        PlayerProfile* profile = PlayerProfile::getInstance();
        for (int bed = 0; bed < GardenBeds::kBeds; ++bed) {
            if (!profile->isCounterGardenBedUnlocked(bed) || !bedWantsTheHand(bed)) continue;
            tendBed(bed);
            if (::testing::Test::HasFatalFailure()) return true;
        }
        garden = PlayDriver::shownOfKind<CounterGardenLayer>();
        EXPECT_TRUE(garden && PlayDriver::tap(garden->getBackButton())) << "the garden's back button";
        EXPECT_TRUE(PlayDriver::waitFor("counter", 5.0f)) << "back at the counter";
        return true;
    }

    // At night, while the farmer's count runs: seeds of the crops the story asks for, bought from the garden shop's regular stock with the row's
    // buy button and the card's pay button while the money covers them over `reserve`; what they cost.
    int32_t buySeeds(int32_t reserve) {
        PlayerProfile* profile = PlayerProfile::getInstance();
        if (!profile->isChapter4FarmerQuestStarted() || !PlayDriver::onScreen("GARDEN")) return 0;
        int32_t spent = 0;
        EXPECT_TRUE(PlayDriver::tap("GARDEN")) << "the night's garden tab";
        PlayDriver::pass(1.0f);
        // The garden's tab opens on its seed sale, or on the regular stock when the sale is not open yet.
        if (!PlayDriver::onScreen("panel_GARDEN_SEEDS_REGULAR")) {
            engine::Node* tab = PlayDriver::shown("GARDEN_SEEDS_REGULAR");
            if (tab && bringIntoView(tab)) PlayDriver::tap(tab);
            PlayDriver::pass(1.0f);
        }
        engine::Node* panel = PlayDriver::shown("panel_GARDEN_SEEDS_REGULAR");
        if (!panel) {
            ADD_FAILURE() << "the garden shop's seeds show; the screen shows " << PlayDriver::screenOutline(4);
            return 0;
        }
        const GardenShop shop(*CSVManager::getInstance(), *GameManager::getInstance(), *RemoteConfig::getInstance(),
                              *profile);
        const PlayerProfile::GardenStoreStock stock = shop.regularStock();
        for (const int seedType : {kJalapeno, kGarlic}) {
            const std::string plant = CSVManager::getInstance()->getGardenPlant(seedType).name;
            for (engine::Node* row : PlayDriver::shownWithPrefix("gardenSeedRow", panel)) {
                const int32_t slot = row->getTag();
                if (slot < 0 || slot >= int32_t(stock.size()) || stock[size_t(slot)].first) continue;
                const GardenStoreItem item = shop.item(stock[size_t(slot)].second);
                if (item.plantName != plant || !item.adMark.empty() || item.number5 > profile->getFunds() - reserve)
                    continue;
                auto* offer = dynamic_cast<NMVItem*>(row);
                engine::Node* buy = offer ? offer->getBuyButton() : nullptr;
                if (!buy || !PlayDriver::showing(buy) || !bringIntoView(row)) continue;
                const int32_t seedsBefore = profile->getCounterGardenSeed(seedType);
                EXPECT_TRUE(PlayDriver::tap(buy));
                PlayDriver::pass(0.5f);
                PlayDriverNightCard::pay();
                EXPECT_EQ(profile->getCounterGardenSeed(seedType), seedsBefore + item.amount)
                    << item.plantName << " seeds bought";
                spent += item.number5;
                break;
            }
        }
        return spent;
    }

    int visits = 0;     // garden visits over the whole play
    int harvested = 0;  // plants picked
    int planted = 0;    // seeds planted
    int weeds = 0;      // weeds pulled

private:
    // The purchase card's pay button, as the night's hands press it.
    struct PlayDriverNightCard {
        static void pay() {
            if (!PlayDriver::waitFor("purchasePreview", 2.0f)) return;
            engine::Node* card = PlayDriver::shown("purchasePreview");
            engine::Node* pay = PlayDriver::shown("priceButton", card);
            if (!pay) pay = PlayDriver::shown("buyButton", card);
            EXPECT_TRUE(PlayDriver::tap(pay)) << "the purchase card's pay button";
            PlayDriver::pass(1.0f);
        }
    };

    // Drags the list a node lies in (a seed bag low in the bed's list, a row low in the garden shop's) until the
    // node lies whole inside the list's window; false when it never does.
    static bool bringIntoView(engine::Node* node) {
        engine::ui::ScrollView* list = nullptr;
        for (engine::Node* up = node ? node->getParent() : nullptr; up && !list; up = up->getParent())
            list = dynamic_cast<engine::ui::ScrollView*>(up);
        if (!list) return PlayDriver::showing(node);
        const bool across = list->getDirection() == engine::ui::ScrollView::Direction::HORIZONTAL;
        const auto inside = [&] {
            const engine::Rect window = worldBox(list);
            const engine::Rect box = worldBox(node);
            return across ? box.getMinX() >= window.getMinX() && box.getMaxX() <= window.getMaxX()
                          : box.getMinY() >= window.getMinY() && box.getMaxY() <= window.getMaxY();
        };
        for (int drags = 0; drags < 8 && PlayDriver::showing(node) && !inside(); ++drags) {
            const engine::Vec2 centre = PlayDriver::middleOf(list);
            const engine::Vec2 gap = centre - PlayDriver::middleOf(node);
            const engine::Size window = worldBox(list).size;
            const engine::Vec2 move =
                across ? engine::Vec2(std::clamp(gap.x, -0.4f * window.width, 0.4f * window.width), 0)
                       : engine::Vec2(0, std::clamp(gap.y, -0.4f * window.height, 0.4f * window.height));
            PlayDriver::drag(centre, centre + move, 12);
            PlayDriver::pass(0.5f);
        }
        return PlayDriver::showing(node) && inside();
    }

    static engine::Rect worldBox(const engine::Node* node) { return test_support::worldBox(node); }

    // The seed type the player plants next: the story's crops first, then any seed in store; -1 for none.
    static int nextSeed() {
        PlayerProfile* profile = PlayerProfile::getInstance();
        for (const int seed : {kJalapeno, kGarlic})
            if (profile->getCounterGardenSeed(seed) > 0) return seed;
        for (const auto& [seed, count] : profile->getCounterGardenSeeds())
            if (count > 0) return seed;
        return -1;
    }

    // What the garden button says, and whether the player has something to do there: its badge shows (a ripe
    // plant, or every bed bare) or the farmer's count runs, and an open bed holds a ripe plant, a weed, or a free
    // slot for the seeds in store.
    static bool gardenCalls(engine::Node* button) {
        const engine::Node* badge = button->getChildByTag(CounterEventButtonLayer::kBadgeTag);
        PlayerProfile* profile = PlayerProfile::getInstance();
        if (!(badge && PlayDriver::showing(badge)) && !profile->isChapter4FarmerQuestStarted()) return false;
        for (int bed = 0; bed < GardenBeds::kBeds; ++bed)
            if (profile->isCounterGardenBedUnlocked(bed) && bedWantsTheHand(bed)) return true;
        return false;
    }

    // A bed holds a ripe plant, a weed, or a free slot the seeds in store can fill.
    static bool bedWantsTheHand(int bed) {
        PlayerProfile* profile = PlayerProfile::getInstance();
        for (int slot = 0; slot < GardenBeds::kSlotsPerBed; ++slot) {
            const GardenPlant plant = profile->getGardenBed(bed, slot);
            if (!garden_bed::isPlanted(plant)) {
                if (nextSeed() >= 0) return true;
            } else if (plant.plantState == garden_bed::kGrown || plant.weedCount > 0) {
                return true;
            }
        }
        return false;
    }

    // Where the bed is tapped in the garden: the middle of its tap area, scrolled into the window first.
    static engine::Vec2 bedPoint(CounterGardenLayer* garden, int bed) {
        GardenDecorController* picture = garden->getPicture();
        const engine::Rect area = garden_picture::tapRectangle(picture->bedOutlineInNode(bed));
        engine::Vec2 point = picture->convertToWorldSpace(engine::Vec2(area.getMidX(), area.getMidY()));
        const engine::Size window = engine::Director::getInstance()->getVisibleSize();
        const float margin = 0.15f * window.height;
        if (point.y < margin || point.y > window.height - margin) {
            // Dragged so the bed comes to the middle of the window.
            const engine::Vec2 middle(window.width / 2, window.height / 2);
            PlayDriver::drag(middle, middle + engine::Vec2(0, window.height / 2 - point.y), 12);
            PlayDriver::pass(1.0f);
            point = picture->convertToWorldSpace(engine::Vec2(area.getMidX(), area.getMidY()));
        }
        return point;
    }

    // One bed's close-up: ripe plants picked, weeds pulled, free slots planted, Back.
    void tendBed(int bed) {
        SCOPED_TRACE("garden bed " + std::to_string(bed));
        CounterGardenLayer* garden = PlayDriver::shownOfKind<CounterGardenLayer>();
        ASSERT_NE(garden, nullptr) << "the garden shows; the screen shows " << PlayDriver::screenOutline(4);
        PlayDriver::tapAt(bedPoint(garden, bed));
        GardenBedLayer* closeUp = nullptr;
        ASSERT_TRUE(PlayDriver::waitUntil(
            [&] {
                closeUp = PlayDriver::shownOfKind<GardenBedLayer>();
                return closeUp != nullptr;
            },
            5.0f))
            << "bed " << bed << " opens; the screen shows " << PlayDriver::screenOutline(4);
        // The beds grow on the close-up's first second.
        PlayDriver::pass(1.2f);
        PlayerProfile* profile = PlayerProfile::getInstance();
        for (int slot = 0; slot < GardenBeds::kSlotsPerBed; ++slot) {
            const GardenPlant plant = profile->getGardenBed(bed, slot);
            if (!garden_bed::isPlanted(plant) || plant.plantState != garden_bed::kGrown) continue;
            PlayDriver::tapAt(closeUp->slotOnScreen(slot));
            PlayDriver::pass(1.5f);
            EXPECT_FALSE(garden_bed::isPlanted(profile->getGardenBed(bed, slot))) << "slot " << slot << " is picked";
            ++harvested;
        }
        for (int slot = 0; slot < GardenBeds::kSlotsPerBed; ++slot) pullWeeds(closeUp, bed, slot);
        for (int slot = 0; slot < GardenBeds::kSlotsPerBed; ++slot) {
            if (garden_bed::isPlanted(profile->getGardenBed(bed, slot))) continue;
            const int seed = nextSeed();
            if (seed < 0) break;
            if (closeUp->getSelectedSeed() != seed) {
                AdvButton* bag = closeUp->findSeedButton(seed);
                if (!bag || !bringIntoView(bag)) break;
                // The list's plaque is a frame round the whole list, open where the bags lie: the bag is pressed
                // where it shows.
                PlayDriver::tapAt(PlayDriver::middleOf(bag));
                PlayDriver::pass(0.3f);
                if (closeUp->getSelectedSeed() != seed) break;
            }
            PlayDriver::tapAt(closeUp->slotOnScreen(slot));
            PlayDriver::pass(0.5f);
            if (!garden_bed::isPlanted(profile->getGardenBed(bed, slot))) continue;  // a stone piece lies there
            ++planted;
        }
        ASSERT_TRUE(PlayDriver::tap(closeUp->getBackButton())) << "the bed's back button";
        ASSERT_TRUE(PlayDriver::waitUntil([] { return PlayDriver::shownOfKind<GardenBedLayer>() == nullptr; }, 3.0f))
            << "the bed closes";
        PlayDriver::pass(0.5f);
    }

    // The weeds shown on a slot, each tapped once.
    void pullWeeds(GardenBedLayer* closeUp, int bed, int slot) {
        engine::Node* weedsNode = closeUp->getWeedNode(slot);
        if (!weedsNode) return;
        for (int pulls = 0; pulls < 3; ++pulls) {
            engine::Node* weed = nullptr;
            for (engine::Node* child : weedsNode->getChildren())
                if (child->getTag() == GardenBedLayer::kWeedTag && PlayDriver::showing(child)) weed = child;
            if (!weed) return;
            const int32_t before = PlayerProfile::getInstance()->getGardenBed(bed, slot).weedCount;
            PlayDriver::tapAt(PlayDriver::middleOf(weed));
            PlayDriver::pass(0.5f);
            if (PlayerProfile::getInstance()->getGardenBed(bed, slot).weedCount >= before) return;
            ++weeds;
        }
    }

    bool visitedToday_ = false;
};

}  // namespace test_support
