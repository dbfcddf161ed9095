// The garden scene's guides: the first-visit pan over the garden, the lessons' bed hints and the beds they
// ready, the notice of the garden the summer lends, and the chapter-5 stone pieces hidden in empty slots.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/story/StonePieces.h"
#include "garden/CounterGardenLayer.h"
#include "garden/GardenDecorController.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"
#include "ui/AdvButton.h"
#include "core/LanguageUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/CheckBox.h"
#include "ui/AdvLabel.h"
#include "ui/CounterEventButton.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/HUDLayer.h"

namespace garden_guides_detail {

// The layers build on the HUD's 98: the overlay at 99 covers the meters and buttons, the hand at
// 101 points from above the overlay, and the notice at 1000 covers them all.
constexpr int kOverlayZ = 99;
constexpr int kHandZ = 101;
constexpr int kNoticeZ = 1000;
// Makes the hole in the overlay 15 percent larger than the measured target, so the target isn't
// cut at its edges.
constexpr float kCutOutMargin = 1.15f;
constexpr const char* kSummerEnd = "SUMMER_23_END_DATE";
constexpr int32_t kGrowing = 1;
constexpr int32_t kWithered = 3;
constexpr int32_t kGrown = 4;

// A fresh row of the plant table for `seed` in a slot.
GardenPlant freshPlant(int32_t seed) {
    GardenPlant plant = CSVManager::getInstance()->getGardenPlant(seed);
    plant.seedType = seed;
    return plant;
}

// Changes entries that exist already. A seed missing from the list is not added, so the call then
// has no effect.
void setSeedCount(GardenBeds& beds, int32_t seed, int32_t count) {
    for (auto& pair : beds.seeds)
        if (pair.first == seed) pair.second = count;
}

// The beds lie one after another in a single list: with six slots a bed, bed 2 slot 1 is index 13.
// The caller must pass a bed and slot in range, as nothing is checked here.
GardenPlant& slotOf(GardenBeds& beds, int bed, int slot) {
    const size_t index = static_cast<size_t>(bed * GardenBeds::kSlotsPerBed + slot);
    // A stored list that is too short is filled up to full size with empty slots, and what it held
    // stays. Since it grows to full size at once, later calls for valid slots don't resize again
    // and references already handed out stay good.
    if (beds.slots.size() <= index)
        beds.slots.resize(GardenBeds::kBeds * GardenBeds::kSlotsPerBed, garden_picture::emptySlot());
    return beds.slots[index];
}

}  // namespace garden_guides_detail

namespace ggd = garden_guides_detail;

// ---- the lessons' beds ---------------------------------------------------------------------------------------

void CounterGardenLayer::applyTutorialSetup(int step) {
    // The same five steps are in kEntrySteps in CounterGardenLayer.cpp, which moves the lesson on
    // after this setup. A new step that readies beds needs an entry in both places and a branch
    // below.
    if (step != 23 && step != 27 && step != 45 && step != 54 && step != 66) return;
    // A reference, not a copy: the changes land in the member that is also saved at the end.
    GardenBeds& beds = beds_;
    if (step == 23) {
        ggd::setSeedCount(beds, 8, 0);
        for (int slot : {1, 2}) {
            GardenPlant& plant = ggd::slotOf(beds, 2, slot);
            // A negative seedType marks an empty slot. A plant the player already has there is
            // kept and just made ready, so only a gap is filled with seed 0.
            if (plant.seedType < 0) plant = ggd::freshPlant(0);
            plant.growthTimer = 0;
            plant.plantState = ggd::kGrown;
        }
    } else if (step == 27) {
        // The garlic bed of the first garden lesson: six cloves at several stages, one ready.
        ggd::setSeedCount(beds, 8, 0);
        // Indexed by slot. The 0 belongs to slot 1, the clove marked as grown below.
        constexpr int32_t kTimers[6] = {10800, 0, 43200, 21600, 32400, 43200};
        for (int slot = 0; slot < 6; ++slot) {
            GardenPlant plant = ggd::freshPlant(8);
            plant.growthStage = 1;
            plant.plantState = slot == 1 ? ggd::kGrown : ggd::kGrowing;
            plant.maxGrowth = plant.growthCap;
            plant.growthTimer = kTimers[slot];
            // Replaces the slot whatever grew there, unlike step 23, which keeps the player's
            // plants.
            ggd::slotOf(beds, 2, slot) = plant;
        }
    } else if (step == 45) {
        ggd::setSeedCount(beds, 1, 1);
        for (int slot = 0; slot < 6; ++slot) {
            GardenPlant plant = garden_picture::emptySlot();
            // Slots 0 and 1 get grown plants of seed 1. Slots 2 to 5 are overwritten with the
            // empty slot, so the bed looks the same for each player.
            if (slot < 2) {
                plant = ggd::freshPlant(1);
                plant.growthTimer = 0;
                plant.plantState = ggd::kGrown;
                plant.maxGrowth = plant.growthCap;
            }
            ggd::slotOf(beds, 3, slot) = plant;
        }
    } else if (step == 54) {
        ggd::setSeedCount(beds, 9, 3);
        for (int slot = 0; slot < 3; ++slot) {
            GardenPlant& plant = ggd::slotOf(beds, 3, slot);
            // Whatever is planted in the first three slots stays and is made ready, and an empty
            // one gets seed 1. The other slots of the bed aren't touched.
            if (plant.seedType < 0) plant = ggd::freshPlant(1);
            plant.growthTimer = 0;
            plant.maxGrowth = plant.growthCap;
            plant.plantState = ggd::kGrown;
        }
    } else {
        // Only step 66 can get here, because the check at the top lets just five steps in and the
        // other four have branches of their own.
        ggd::setSeedCount(beds, 10, 30);
        GardenPlant plant = ggd::freshPlant(0);
        plant.growthStage = 1;
        plant.plantState = ggd::kWithered;
        plant.maxGrowth = plant.growthCap;
        // Half of the cap with any fraction dropped: a cap of 7201 gives 3600.
        plant.growthTimer = static_cast<int32_t>(plant.growthCap * 0.5);
        ggd::slotOf(beds, 2, 2) = plant;
    }
    // The next tick ages plants by the time since this stamp. Left at its old value, it would add
    // the player's whole absence to the timers just set.
    beds.lastUpdateTime = static_cast<int32_t>(getServerTime());
    PlayerProfile::getInstance()->saveCounterGarden(beds);
}

// ---- the first-visit pan -------------------------------------------------------------------------------------

void CounterGardenLayer::setControlsEnabled(bool enabled) {
    if (backButton_) backButton_->setEnabled(enabled);
    if (hud_ && hud_->getMenuButton()) hud_->getMenuButton()->setEnabled(enabled);
    if (scrollView_) scrollView_->setTouchEnabled(enabled);
}

void CounterGardenLayer::runFirstVisitPan(bool withFollowUp) {
    const int step = TutorialSystem::getInstance()->step;
    // At steps 45 and 54 the pan is skipped before the flag is stored, so it is still due on a
    // later visit. busy_ keeps a second pan from starting over a running one.
    if (busy_ || step == 45 || step == 54 || !scrollView_) return;
    const engine::Size view = scrollView_->getContentSize();
    const float inner = scrollView_->getInnerContainerSize().height;
    const garden_picture::PanPlan plan = garden_picture::firstVisitPan(view.width, view.height, inner, withFollowUp);
    // Stored before the pan begins, so leaving the garden half way through doesn't bring it back
    // next time.
    PlayerProfile::getInstance()->setBool(kPannedKey, true, true);
    // A garden that fits the window has nothing to pan over: the visit counts as panned.
    if (!plan.pans) return;
    // From here until finishPan(), bed taps are swallowed without effect. The controls are
    // disabled separately because they don't look at this flag.
    busy_ = true;
    scrollView_->jumpToPercentVertical(100);
    setControlsEnabled(false);
    engine::Node* container = scrollView_->getInnerContainer();
    // Both moves reuse the current x, which keeps the pan strictly vertical.
    const float x = container->getPositionX();
    // The waits and moves run one after another. With a pause of 1 and a duration of 2, that is 1
    // + 3 + 1 + 1.6 + 1 = 7.6 seconds. The last action calls finishPan(), which gives the controls
    // back, so it must stay at the end of the sequence.
    container->runAction(
        engine::Sequence::create(engine::DelayTime::create(plan.pause),
                                 engine::EaseQuadraticActionOut::create(
                                     engine::MoveTo::create(1.5f * plan.duration, engine::Vec2(x, plan.firstStop))),
                                 engine::DelayTime::create(0.5f * plan.duration),
                                 engine::EaseQuadraticActionIn::create(
                                     engine::MoveTo::create(0.8f * plan.duration, engine::Vec2(x, plan.secondStop))),
                                 engine::DelayTime::create(plan.pause),
                                 engine::CallFunc::create([this, withFollowUp] { finishPan(withFollowUp); }), nullptr));
}

void CounterGardenLayer::finishPan(bool withFollowUp) {
    setControlsEnabled(true);
    // Cleared before the lesson moves on, so that the next step finds working controls and could
    // ask for a pan of its own.
    busy_ = false;
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // Only a pan started by a lesson may advance it, and only from these three steps. The ordinary
    // first visit passes false and leaves the step alone.
    if (withFollowUp && (tutorial->step == 28 || tutorial->step == 24 || tutorial->step == 67)) tutorial->nextStep();
}

// The lessons' way into the pan. Passing true changes the plan that is asked for and lets
// finishPan() move the lesson on.
void CounterGardenLayer::scrollGardenView() { runFirstVisitPan(true); }

// ---- the bed hints -----------------------------------------------------------------------------------------------

void CounterGardenLayer::showBedHint(int bed, const std::string& text) {
    // The range check protects the icon lookup on the next line, which uses the bed number as an
    // index.
    if (!picture_ || bed < 0 || bed > 3) return;
    engine::Sprite* icon = picture_->getBedIcons()[bed];
    if (!icon) return;
    std::vector<engine::Node*> hints;
    // The banner attaches itself to the parent it is given, so it isn't added here like the
    // overlay and the hand.
    if (engine::Node* banner = createDialogBanner(this, text)) hints.push_back(banner);
    // The icon's position is relative to its parent inside the scrolled, scaled picture. Going
    // through world space gives the point in this layer, where the overlay and the hand are
    // placed.
    const engine::Vec2 centre = convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition()));
    // The icon's width is scaled twice, by its own scale and by the picture's. For a width of 200,
    // an icon scale of 1 and a picture scale of 0.5, the side is 0.7 * 200 * 0.5 * 1.15 = 80.5.
    const float side =
        0.7f * icon->getContentSize().width * icon->getScale() * picture_->getScale() * ggd::kCutOutMargin;
    if (TutorialOverlay* overlay = TutorialOverlay::create(centre, engine::Size(side, side), nullptr)) {
        addChild(overlay, ggd::kOverlayZ);
        hints.push_back(overlay);
    }
    if (engine::Sprite* hand = showTutorialHand({centre}, 0)) {
        hand->setScale(icon->getScale());
        addChild(hand, ggd::kHandZ);
        hints.push_back(hand);
    }
    // Only the nodes that could be made are in the list, so a missing hand or banner doesn't hold
    // back the rest.
    TutorialSystem::getInstance()->addOverlayNodes(hints);
}

void CounterGardenLayer::showBackButtonHint() {
    if (!backButton_) return;
    std::vector<engine::Node*> hints;
    const engine::Size size = backButton_->getContentSize() * backButton_->getScale() * ggd::kCutOutMargin;
    // The back button is a direct child of this layer, so its position can be used as it is,
    // without the conversion the bed icons need.
    if (TutorialOverlay* overlay = TutorialOverlay::create(backButton_->getPosition(), size, nullptr)) {
        addChild(overlay, ggd::kOverlayZ);
        hints.push_back(overlay);
    }
    if (engine::Sprite* hand = showTutorialHand({backButton_->getPosition()}, 0)) {
        addChild(hand, ggd::kHandZ);
        hints.push_back(hand);
    }
    TutorialSystem::getInstance()->addOverlayNodes(hints);
}

void CounterGardenLayer::showGarlicChapterHint1(int bed) {
    showBedHint(bed, CSVManager::getInstance()->getMiscLine("garden_tutorial_chapter4_garlic_01"));
}

void CounterGardenLayer::showFirstBedHint(int bed) {
    showBedHint(bed, I18N::translate("Tap on this bed for a closer look at what's growing.",
                                     "Garden Tutorial, telling player to tap the first garden bed."));
}

void CounterGardenLayer::showSecondBedHint(int bed) {
    showBedHint(bed, I18N::translate("Awesome, you’ve unlocked the second bed! And some tomatoes too!",
                                     "Garden Tutorial, telling player to tap the second garden bed."));
}

void CounterGardenLayer::showJalapenoBedHint(int bed) {
    showBedHint(bed, I18N::translate("First, we’ll need to make room in order to plant some jalapenos.",
                                     "Garden Tutorial, telling player to tap the second garden beds."));
}

void CounterGardenLayer::showSummerGardenHint1(int bed) {
    showBedHint(bed, CSVManager::getInstance()->getMiscLine("summer22_garden_tutorial1"));
}

// ---- the lent garden ---------------------------------------------------------------------------------------------

void CounterGardenLayer::addTemporaryAccessButton() {
    // The notice counts down to the same configured date. Change the key in one place for both, or
    // the button and the notice will show different ends.
    const int64_t end = getDateTimeThisYear(getRemoteConfigString(ggd::kSummerEnd));
    CounterEventButton* button = CounterEventButton::createWithCountdown("ui/temporary_access_icon", end);
    if (!button) return;
    button->setName("temporaryAccess");
    button->setBaseScale(getAspectScale() / 0.7f);
    // Under the meters at the top right.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Measured after the base scale is set, since the placing below depends on the final size.
    const engine::Size size = button->getContentSize() * button->getScale();
    // Without a HUD or money meter the height is 0, and the button moves up to the top edge.
    const float hudHeight = hud_ && hud_->getMoneyMeter() ? hud_->getMoneyMeter()->getBoundingBox().size.height : 0;
    // Keeps a margin of 2 percent on both axes. In a window of 1000 by 1600, with a button of 100
    // by 100 and meters 80 high, the centre lands at x = 930 and y = 1438.
    button->setPosition(engine::Vec2(visible.width - size.width / 2 - 0.02f * visible.width,
                                     visible.height - hudHeight - size.height / 2 - 0.02f * visible.height));
    // Opens the notice even for a player who opted out. The opt-out is tested in init() alone and
    // stops just the automatic showing.
    button->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) showTemporaryAccessNotice();
    });
    addChild(button, 98);
}

void CounterGardenLayer::showTemporaryAccessNotice() {
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return;
    popup->setName("temporaryGardenNotice");
    // If the frame isn't loaded, the popup keeps the minimum width it was created with.
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui/frames/frame_erase"))
        popup->minimumWidth = static_cast<int>(1.8f * frame->getOriginalSize().width);
    CSVManager* lines = CSVManager::getInstance();
    popup->setTitle(lines->getPopupLine("temporary_garden_title"));
    popup->addText(engine::TextHAlignment::CENTER, lines->getPopupLine("temporary_garden_body1"));
    popup->addCountdown(getDateTimeThisYear(getRemoteConfigString(ggd::kSummerEnd)), 0.4f);
    popup->addText(engine::TextHAlignment::CENTER, lines->getPopupLine("temporary_garden_body2"));
    // Read from the profile each time the notice opens, so the box starts with the stored choice.
    warningOptedOut_ = PlayerProfile::getInstance()->getBool(kOptOutKey, false);
    if (auto* box = engine::ui::CheckBox::create("ui/checkbox_privacy", "ui/small-green-check-mark",
                                                 engine::ui::Widget::TextureResType::PLIST)) {
        box->setName("optOut");
        box->setSelected(warningOptedOut_);
        // Flips the member instead of asking the box for its state. That works because both start
        // from the same value above. The choice is saved with each tap, not when the notice
        // closes.
        box->addEventListener([this](engine::Ref*, engine::ui::CheckBox::EventType) {
            warningOptedOut_ = !warningOptedOut_;
            PlayerProfile::getInstance()->setBool(kOptOutKey, warningOptedOut_, true);
        });
        std::vector<engine::Node*> row = {box};
        if (AdvLabel* caption = AdvLabel::create(getFontName(getGameLanguageCode(false), false),
                                                 lines->getMiscLine("do_not_show_again2")))
            row.push_back(caption);
        popup->addContentRow(row);
    }
    // The button's callback has no touch of its own to pass on, so close() is handed ENDED, as if
    // a touch had just finished.
    popup->addGreenButton(I18N::translate("Okay!", "Button to close the lent-garden notice"),
                          [popup] { popup->close(nullptr, engine::ui::Widget::TouchEventType::ENDED); });
    // Called once the title, texts, countdown, box and button are all in, so that the arrangement
    // takes in every row.
    popup->layout();
    addChild(popup, ggd::kNoticeZ);
}

// ---- the stone pieces ----------------------------------------------------------------------------------------------

void CounterGardenLayer::placeStonePieces() {
    StonePieces::getInstance().checkStonePieceHarvests(*PlayerProfile::getInstance());
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Slots given out during this run. The stored beds are checked for plants only, so a piece
    // just placed wouldn't show up there.
    std::vector<std::pair<int, int>> taken;
    StonePieces::getInstance().forEachUnplacedStonePiece(*PlayerProfile::getInstance(), [&](int32_t piece) {
        const GardenBeds beds = profile->loadCounterGarden();
        std::vector<std::pair<int, int>> empty;
        for (int bed = 0; bed < GardenBeds::kBeds; ++bed) {
            // Pieces go only into beds the player has opened, where they can be reached.
            if (!profile->isCounterGardenBedUnlocked(bed)) continue;
            for (int slot = 0; slot < GardenBeds::kSlotsPerBed; ++slot) {
                const size_t index = static_cast<size_t>(bed * GardenBeds::kSlotsPerBed + slot);
                // A slot past the end of a short stored list counts as empty, and the size test
                // keeps it from being read.
                const bool planted = index < beds.slots.size() && beds.slots[index].seedType >= 0;
                const bool pieceThere = std::find(taken.begin(), taken.end(), std::make_pair(bed, slot)) != taken.end();
                if (!planted && !pieceThere) empty.emplace_back(bed, slot);
            }
        }
        // Leaves the callback for this piece only. With no empty slot, the piece stays unplaced
        // and can be tried again the next time the garden is built.
        if (empty.empty()) return;
        const auto [bed, slot] = empty[static_cast<size_t>(randomInt(static_cast<uint32_t>(empty.size())))];
        // Noted before the next piece is handled. With (0, 3) and (2, 5) empty and the first piece
        // put in (0, 3), the second can only go to (2, 5).
        taken.emplace_back(bed, slot);
        StonePieces::getInstance().placeStonePiece(*PlayerProfile::getInstance(), bed, slot, piece);
    });
}
