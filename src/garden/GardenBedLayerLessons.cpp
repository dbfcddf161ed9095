// The garden lessons in the bed close-up: each step darkens the close-up but for the thing to press (a slot,
// a seed bag, the shovel, Back, the bubble's timer or its gem button), taps it with the hand and says what to
// do on a paper banner. The next step takes the hint away.
#include <algorithm>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/garden/GardenBedRules.h"
#include "garden/CounterGardenLayer.h"
#include "garden/GardenBedLayer.h"
#include "garden/GardenPlantStatusPopup.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"
#include "ui/AdvButton.h"

namespace garden_bed_lessons_detail {

// The three layers stack in this order so the darkening lies under both the banner and the hand; a
// banner or hand below 99 would be dimmed with the rest.
constexpr int kOverlayZ = 99;
constexpr int kBannerZ = 100;
constexpr int kHandZ = 101;
constexpr float kHandDelay = 0.1f;
// A button's hole is a little larger than the button, so one 100 wide gets a hole 115 wide, while
// a slot's hole is a little smaller than the slot.
constexpr float kButtonHole = 1.15f;
constexpr float kSlotHole = 0.95f;
// After the summer lesson's last tap the close-up stays closed a moment, so the tap does not reach the bed.
constexpr float kSummerBlockerLinger = 0.1f;

// Neither pointer may be null, as both are read at once. Empty text means no banner, text without
// a comment is a key into the misc lines, and text with a comment goes through translation.
std::string hintText(const garden_bed::LessonHint& hint) {
    if (!*hint.text) return "";
    if (!*hint.comment) return CSVManager::getInstance()->getMiscLine(hint.text);
    return I18N::translate(hint.text, hint.comment);
}

// Half the content size is the middle in the node's own space, whatever its anchor point, so a 200
// by 100 node gives the world position of its (100, 50).
engine::Vec2 centreOf(const engine::Node* node) {
    return node->convertToWorldSpace(engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
}

// Multiplies the scales from the node up to the root, so a part scaled 0.5 inside a parent scaled
// 0.8 gives 0.4. A null node gives 1.
float worldScale(const engine::Node* node) {
    float scale = 1.0f;
    for (const engine::Node* at = node; at; at = at->getParent()) scale *= at->getScale();
    return scale;
}

}  // namespace garden_bed_lessons_detail

namespace gbn = garden_bed_lessons_detail;

// Finds the hint by name, measures its target in world space, then builds the banner, tap action,
// darkening and hand. The exits for an unknown name or an absent target come before anything is
// created, so no half-built hint is left on screen.
void GardenBedLayer::showLessonHint(const char* slotName, int slot) {
    const garden_bed::LessonHint* hint = garden_bed::lessonHint(slotName);
    if (!hint) return;
    using T = garden_bed::HintTarget;
    const float bedScale = bedNode_ ? bedNode_->getScale() : 1.0f;
    engine::Vec2 centre;
    engine::Size hole;
    float handScale = bedScale;
    bool withHand = true;
    switch (hint->target) {
    case T::Slot:
    case T::SlotWithPlant: {
        engine::Node* node = getPlantNode(slot);
        // getPlantNode gives null for a slot outside the bed, so a wrong number shows no hint.
        if (!node) return;
        const engine::Size scaled = slotSize_ * node->getScale() * bedScale;
        centre = slotOnScreen(slot);
        hole = scaled * gbn::kSlotHole;
        // The hole has to take in a plant that rises above its slot. With a scaled slot height of
        // 100 and a plant top 120 above the middle, the hole is 170 high and its centre moves up
        // by 35, while the lower edge stays where it was.
        if (hint->target == T::SlotWithPlant) {
            float height = scaled.height;
            if (engine::Sprite* picture = getPlantSprite(slot); picture && picture->isVisible()) {
                // The part of the picture above its anchor, added to the anchor's position: y -20,
                // height 150 and anchor 0.2 give a top at 100.
                const float top =
                    picture->getPosition().y + picture->getContentSize().height * (1.0f - picture->getAnchorPoint().y);
                height = std::max(0.0f, top * bedScale + 0.5f * scaled.height);
            }
            const float bottom = centre.y - 0.5f * scaled.height;
            hole = engine::Size(gbn::kSlotHole * scaled.width, height);
            centre = engine::Vec2(centre.x, bottom + 0.5f * height);
        }
        break;
    }
    case T::SeedButton: {
        AdvButton* button = findSeedButton(hint->seedType);
        if (!button) return;
        centre = gbn::centreOf(button);
        hole = button->getContentSize() * button->getScale() * bedScale;
        break;
    }
    case T::Shovel:
    case T::Back: {
        AdvButton* button = hint->target == T::Shovel ? shovelButton_.get() : backButton_.get();
        if (!button) return;
        centre = gbn::centreOf(button);
        hole = button->getContentSize() * button->getScale() * gbn::kButtonHole;
        // The hand is sized by Back's scale for both buttons, so pointing at the shovel also
        // depends on Back.
        handScale = backButton_ ? backButton_->getScale() : 1.0f;
        break;
    }
    case T::PopupTimer:
    case T::PopupSkip: {
        if (!statusPopup_) return;
        engine::Node* part = hint->target == T::PopupTimer ? static_cast<engine::Node*>(statusPopup_->getBarOutline())
                                                           : static_cast<engine::Node*>(statusPopup_->getSkipButton());
        if (!part) return;
        centre = gbn::centreOf(part);
        // The bubble's parts sit inside scaled parents, so their size on screen needs the scales
        // of the whole chain and not just their own.
        hole = part->getContentSize() * gbn::worldScale(part);
        // The timer is lit without a hand; the hand appears just for the gem button.
        withHand = hint->target == T::PopupSkip;
        handScale = statusPopup_->getScale() * bedScale;
        break;
    }
    case T::WholeScreen: withHand = false; break;
    }

    engine::Node* banner = nullptr;
    const std::string text = gbn::hintText(*hint);
    if (!text.empty()) {
        banner = CounterGardenLayer::createDialogBanner(this, text);
        if (banner) banner->setLocalZOrder(gbn::kBannerZ);
    }
    TutorialOverlay::Callback onTap;
    // The step is captured by value and compared when the tap comes. If this hint waits on step 12
    // and a second tap finds the tutorial at 13, nothing is skipped.
    if (hint->tapStep > 0) {
        const int waitStep = hint->tapStep;
        timerLessonStep_ = waitStep;
        onTap = [waitStep] {
            TutorialSystem* tutorial = TutorialSystem::getInstance();
            if (tutorial->step == waitStep) tutorial->nextStep();
        };
    }
    // The listener claims and swallows each touch it is offered, and this tap action replaces the
    // one set above. The pointer is kept in summerBlocker_ because finishSummerGardenTutorial has
    // to remove the listener later.
    if (hint->target == T::WholeScreen) {
        summerBlocker_ = engine::EventListenerTouchOneByOne::create();
        summerBlocker_->setSwallowTouches(true);
        summerBlocker_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(summerBlocker_, this);
        onTap = [this] { finishSummerGardenTutorial(); };
        centre = engine::Vec2::ZERO;
        hole = engine::Size::ZERO;
    }
    // Up to here the centre is in world space; the darkening and the hand are children of this
    // layer and need its own coordinates.
    TutorialOverlay* overlay = TutorialOverlay::create(convertToNodeSpace(centre), hole, onTap);
    engine::Sprite* hand = nullptr;
    if (withHand) {
        hand = showTutorialHand({convertToNodeSpace(centre)}, gbn::kHandDelay);
        if (hand) {
            hand->setScale(handScale);
            addChild(hand, gbn::kHandZ);
        }
    }
    std::vector<engine::Node*> nodes;
    if (overlay) nodes.push_back(overlay);
    if (hand) nodes.push_back(hand);
    if (banner) nodes.push_back(banner);
    TutorialSystem::getInstance()->addOverlayNodes(nodes);
    if (overlay) addChild(overlay, gbn::kOverlayZ);
}

// The check on the step lets repeated taps advance the lesson just once.
void GardenBedLayer::finishSummerGardenTutorial() {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    if (tutorial->step == 77) tutorial->nextStep();
    runAction(engine::Sequence::create(engine::DelayTime::create(gbn::kSummerBlockerLinger),
                                       engine::CallFunc::create([this] {
                                           // Two taps within the 0.1 seconds queue two removals;
                                           // the second finds the pointer cleared and stops here.
                                           if (!summerBlocker_) return;
                                           getEventDispatcher()->removeEventListener(summerBlocker_);
                                           summerBlocker_ = nullptr;
                                       }),
                                       nullptr));
}

// The string in each of these methods is the key for the hint lookup, so it must match the rules'
// entry exactly; a mismatch shows nothing and reports nothing. Methods without a slot pass 0,
// which matters only if their hint is aimed at a slot.
void GardenBedLayer::showGarlicChapterHint2(int slot) { showLessonHint("showGarlicChapterHint2", slot); }
void GardenBedLayer::showRemovePlantHint() { showLessonHint("showRemovePlantHint", 0); }
void GardenBedLayer::showBedSlotHint(int slot) { showLessonHint("showBedSlotHint", slot); }
void GardenBedLayer::showGarlicSeedHint() { showLessonHint("showGarlicSeedHint", 0); }
void GardenBedLayer::showPlantGarlicHint() { showLessonHint("showPlantGarlicHint", 0); }
void GardenBedLayer::showGarlicInfoHint(int slot) { showLessonHint("showGarlicInfoHint", slot); }
void GardenBedLayer::showPlantTimerHint() { showLessonHint("showPlantTimerHint", 0); }
void GardenBedLayer::showSpeedUpHint() { showLessonHint("showSpeedUpHint", 0); }
void GardenBedLayer::showHarvestGarlicHint(int slot) { showLessonHint("showHarvestGarlicHint", slot); }
void GardenBedLayer::showHarvestPlantHint(int slot) { showLessonHint("showHarvestPlantHint", slot); }
void GardenBedLayer::showBedBackHint() { showLessonHint("showBedBackHint", 0); }
void GardenBedLayer::showTomatoSeedHint() { showLessonHint("showTomatoSeedHint", 0); }
void GardenBedLayer::showPlantTomatoHint(int slot) { showLessonHint("showPlantTomatoHint", slot); }
void GardenBedLayer::showHarvestTomatoHint(int slot) { showLessonHint("showHarvestTomatoHint", slot); }
void GardenBedLayer::showClearForJalapenoHint(int slot) { showLessonHint("showClearForJalapenoHint", slot); }
void GardenBedLayer::showJalapenoSeedHint() { showLessonHint("showJalapenoSeedHint", 0); }
void GardenBedLayer::showPlantJalapenoHint(int slot) { showLessonHint("showPlantJalapenoHint", slot); }
void GardenBedLayer::showSummerGardenHint2() { showLessonHint("showSummerGardenHint2", 0); }
void GardenBedLayer::showSummerGardenHint3() { showLessonHint("showSummerGardenHint3", 0); }
void GardenBedLayer::showSummerGardenHint4(int slot) { showLessonHint("showSummerGardenHint4", slot); }
void GardenBedLayer::showSummerGardenHint5() { showLessonHint("showSummerGardenHint5", 0); }
void GardenBedLayer::showSummerGardenHint6() { showLessonHint("showSummerGardenHint6", 0); }
void GardenBedLayer::showSummerGardenHint7(int slot) { showLessonHint("showSummerGardenHint7", slot); }
void GardenBedLayer::showSummerGardenHint8() { showLessonHint("showSummerGardenHint8", 0); }
