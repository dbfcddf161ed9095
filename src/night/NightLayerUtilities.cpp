// Small tools the night menu, its lists and its purchases share: the tutorial hand that shows where to tap,
// mouse-wheel scrolling, the heads-up buttons' actions, the category badges, the end of a seasonal set's
// offer, the "New!" mark and the ceiling's new mark, and a picture of a node for the scenes pushed over
// the night.
#include <algorithm>
#include <cmath>
#include <map>

#include "core/CalendarDates.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/actions/Actions.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "night/NMVItemToppings.h"
#include "night/NMVItemUpgrades.h"
#include "night/NightLayer.h"
#include "night/NightMenuCategoryButtons.h"
#include "ui/AdvButton.h"

namespace night_utilities_detail {

constexpr const char* kHandFrame = "ui/tutorialhand";
// The point of the picture that touches: the fingertip.
const engine::Vec2 kFingertip(0.11f, 0.89f);
// Above the scene's cursor (2), so the hand is never hidden by a popup it points into.
constexpr float kHandGlobalZ = 3.0f;
constexpr int kHandLocalZ = 1000;
constexpr int kSideHandLocalZ = 100;
// The hand starts this share of its height above the target and rises a fifth of that after the tap.
constexpr float kLift = 0.4f;
constexpr float kRebound = 0.2f;
constexpr float kPressedScale = 0.87f;
constexpr float kTiltDegrees = -11.0f;
constexpr float kSideTurnDegrees = -80.0f;
// A slide covers the hand's width in 0.4 s.
constexpr float kSlideSecondsPerWidth = 0.4f;
constexpr int kMotionTag = 0x600f;
// The wheel moves a fifth of the view a notch, in 0.2 s.
constexpr float kWheelShare = 5.0f;
constexpr float kWheelSeconds = 0.2f;
constexpr int32_t kUpgradesBadgeFromNight = 3;

// The two fades of a hand leaving: the second starts 0.05 s later, so the hand is gone after 0.3 s.
engine::FiniteTimeAction* fadeHandOut() {
    return engine::Spawn::create(
        engine::FadeTo::create(0.25f, 0),
        engine::Sequence::create(engine::DelayTime::create(0.05f), engine::FadeTo::create(0.25f, 0), nullptr), nullptr);
}

engine::Sprite* makeHand(engine::Node* parent) {
    if (engine::Node* old = parent->getChildByName(NightLayer::TUTORIAL_FINGER_NAME)) old->removeFromParent();
    engine::Sprite* hand = engine::Sprite::createWithSpriteFrameName(kHandFrame);
    if (!hand) return nullptr;
    hand->setOpacity(0);
    hand->setAnchorPoint(kFingertip);
    hand->setName(NightLayer::TUTORIAL_FINGER_NAME);
    return hand;
}

// Every row of type Row under `node` whose new-item mark shows.
template <class Row>
bool anyRowMarked(const engine::Node* node) {
    if (!node) return false;
    for (engine::Node* child : node->getChildren()) {
        if (const auto* row = dynamic_cast<const Row*>(child); row && row->hasNewMark()) return true;
        if (anyRowMarked<Row>(child)) return true;
    }
    return false;
}

// Moves the view a step in the wheel's direction, never past its ends.
void scrollByWheel(engine::ui::ScrollView* view, float amount, bool vertical) {
    const engine::Size viewSize = view->getContentSize();
    const engine::Size innerSize = view->getInnerContainerSize();
    const float step = NightLayer::wheelStepPercent(vertical ? viewSize.height : viewSize.width,
                                                    vertical ? innerSize.height : innerSize.width);
    const float current = vertical ? view->getScrolledPercentVertical() : view->getScrolledPercentHorizontal();
    float target = current;
    if (amount < 0 && current > 0) target = std::max(0.0f, current - step);
    else if (amount > 0 && current < 100) target = std::min(100.0f, current + step);
    else return;
    if (vertical) view->scrollToPercentVertical(target, kWheelSeconds, true);
    else view->scrollToPercentHorizontal(target, kWheelSeconds, true);
}

}  // namespace night_utilities_detail

namespace nud = night_utilities_detail;

// ---- the tutorial hand ---------------------------------------------------------------------------------------

engine::Sprite* NightLayer::showTutorialFinger(engine::Node* parent, const engine::Vec2& target,
                                               const engine::Vec2& end, float delay) {
    if (!parent) return nullptr;
    engine::Sprite* hand = nud::makeHand(parent);
    if (!hand) return nullptr;
    hand->setGlobalZOrder(nud::kHandGlobalZ);
    parent->addChild(hand, nud::kHandLocalZ);
    // A forever action cannot sit in a sequence: the start delay starts it.
    hand->runAction(engine::Sequence::create(
        engine::DelayTime::create(std::max(0.0f, delay)), engine::CallFunc::create([this, hand, target, end] {
            hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::DelayTime::create(0.5f),
                engine::CallFunc::create([this, hand, target, end] { playTutorialFingerMotion(hand, target, end); }),
                engine::DelayTime::create(2.0f), nullptr)));
        }),
        nullptr));
    return hand;
}

void NightLayer::playTutorialFingerMotion(engine::Sprite* hand, const engine::Vec2& target, const engine::Vec2& end) {
    const float h = nud::kLift * hand->getContentSize().height;
    const engine::Vec2 start(target.x, target.y + h);
    const engine::Vec2 rebound(target.x, target.y + nud::kRebound * h);
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::Spawn::create(engine::Place::create(start), engine::ScaleTo::create(0.01f, 1.0f),
                                          engine::RotateTo::create(0.01f, 0.0f), nullptr));
    steps.push_back(engine::Spawn::create(
        engine::FadeIn::create(0.3f), engine::EaseSineIn::create(engine::RotateTo::create(0.5f, nud::kTiltDegrees)),
        engine::ScaleTo::create(0.5f, nud::kPressedScale),
        engine::Sequence::create(engine::EaseSineIn::create(engine::MoveTo::create(0.5f, target)),
                                 engine::EaseSineOut::create(engine::MoveTo::create(0.15f, rebound)), nullptr),
        nullptr));
    steps.push_back(engine::DelayTime::create(0.15f));
    if (!end.equals(target)) {
        const float width = std::max(1.0f, hand->getContentSize().width);
        const float seconds = nud::kSlideSecondsPerWidth * end.distance(target) / width;
        steps.push_back(engine::EaseSineIn::create(engine::MoveTo::create(seconds, end)));
    }
    steps.push_back(nud::fadeHandOut());
    hand->stopActionByTag(nud::kMotionTag);
    engine::Action* motion = engine::Sequence::create(steps);
    motion->setTag(nud::kMotionTag);
    hand->runAction(motion);
}

engine::Sprite* NightLayer::showSideTutorialFinger(engine::Node* parent, const engine::Vec2& target) {
    if (!parent) return nullptr;
    engine::Sprite* hand = nud::makeHand(parent);
    if (!hand) return nullptr;
    parent->addChild(hand, nud::kSideHandLocalZ);
    auto cycle = engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::CallFunc::create([this, hand, target] { playSideTutorialFingerMotion(hand, target); }),
        engine::DelayTime::create(2.0f), nullptr);
    hand->runAction(engine::RepeatForever::create(cycle));
    return hand;
}

void NightLayer::playSideTutorialFingerMotion(engine::Sprite* hand, const engine::Vec2& target) {
    const float h = nud::kLift * hand->getContentSize().height;
    const engine::Vec2 start(target.x, target.y + h);
    const engine::Vec2 rebound(target.x, target.y + nud::kRebound * h);
    hand->stopActionByTag(nud::kMotionTag);
    engine::Action* motion = engine::Sequence::create(
        engine::Spawn::create(engine::Place::create(start), engine::ScaleTo::create(0.01f, 1.0f),
                              engine::RotateTo::create(0.01f, nud::kSideTurnDegrees), nullptr),
        engine::Spawn::create(
            engine::FadeIn::create(0.3f), engine::ScaleTo::create(0.5f, nud::kPressedScale),
            engine::Sequence::create(engine::EaseSineIn::create(engine::MoveTo::create(0.5f, target)),
                                     engine::EaseSineOut::create(engine::MoveTo::create(0.15f, rebound)), nullptr),
            nullptr),
        engine::DelayTime::create(0.15f), nud::fadeHandOut(), nullptr);
    motion->setTag(nud::kMotionTag);
    hand->runAction(motion);
}

// ---- the mouse wheel -----------------------------------------------------------------------------------------

float NightLayer::wheelStepPercent(float viewExtent, float innerExtent) {
    if (innerExtent <= viewExtent) return 0.0f;
    return std::trunc(viewExtent / nud::kWheelShare) * 100.0f / (innerExtent - viewExtent);
}

void NightLayer::takeOverWheel() {
    if (receiptView) receiptView->setWheelScrollEnabled(false);
    for (const auto& [key, panel] : panels)
        if (auto* list = dynamic_cast<engine::ui::ScrollView*>(panel)) list->setWheelScrollEnabled(false);
}

void NightLayer::onMouseScroll(float scrollY) {
    takeOverWheel();
    // Only with the game's own cursor on screen (a window the pointer has entered).
    if (!getCursorSprite()) return;
    if (receiptNode && receiptNode->isVisible()) {
        if (receiptView) nud::scrollByWheel(receiptView, scrollY, true);
        return;
    }
    for (const auto& [key, panel] : panels) {
        auto* list = dynamic_cast<engine::ui::ScrollView*>(panel);
        if (!list || !list->isVisible()) continue;
        nud::scrollByWheel(list, scrollY, false);
        return;
    }
}

// ---- heads-up buttons ----------------------------------------------------------------------------------------

void NightLayer::registerHudButtonActions(int32_t back, int32_t menu, int32_t addCoin, int32_t addMoney) {
    hudActions.clear();
    hudActions["back"] = back;
    hudActions["menu"] = menu;
    hudActions["AddCoinButton"] = addCoin;
    hudActions["AddMoneyButton"] = addMoney;
}

void NightLayer::onHudButtonTouched(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    if (auto* button = dynamic_cast<AdvButton*>(sender)) onHudButtonTouched(button->getName());
}

void NightLayer::returnToCategories() {
    if (categoryColumn) {
        categoryColumn->setVisible(true);
        categoryColumn->clearSelection();
    }
    for (const auto& [key, panel] : panels)
        if (panel) panel->setVisible(false);
    currentPanelKey.clear();
    const std::string key = categoryButtons.count("TOPPINGS") ? "TOPPINGS" : "GARDEN_SEEDS";
    const auto found = categoryButtons.find(key);
    if (found != categoryButtons.end() && found->second && categoryColumn) {
        found->second->holdPressed();
        categoryColumn->selectCategory(key);  // its "SHOW_PANEL" opens the panel
    }
    if (currentPanelKey != key && panels.count(key)) showPanel(key);
}

// ---- badges and marks ----------------------------------------------------------------------------------------

void NightLayer::refreshToppingsBadge() {
    const auto button = categoryButtons.find("TOPPINGS");
    if (button == categoryButtons.end() || !button->second) return;
    const auto panel = panels.find("TOPPINGS");
    if (panel != panels.end() && nud::anyRowMarked<NMVItemToppings>(panel->second))
        button->second->setNotifyBadge(true);
}

void NightLayer::refreshUpgradesBadge() {
    if (nightDay < nud::kUpgradesBadgeFromNight) return;
    const auto button = categoryButtons.find("UPGRADES");
    if (button == categoryButtons.end() || !button->second) return;
    const auto panel = panels.find("UPGRADES");
    if (panel != panels.end() && nud::anyRowMarked<NMVItemUpgrades>(panel->second))
        button->second->setNotifyBadge(true);
}

int64_t NightLayer::getSetOfferEndTime(const std::string& setKey) {
    // Each season's sets share the end date of the season's latest offer.
    static const std::map<std::string, const char*> endDateKeys = {
        {"VALENTINE", "VALENTINES_23_END_DATE"},
        {"VALENTINE_20", "VALENTINES_23_END_DATE"},
        {"VALENTINE_21", "VALENTINES_23_END_DATE"},
        {"VALENTINES_22", "VALENTINES_23_END_DATE"},
        {"VALENTINES_23", "VALENTINES_23_END_DATE"},
        {"HALLOWEEN_OLD", "HALLOWEEN_22_END_DATE"},
        {"HALLOWEEN", "HALLOWEEN_22_END_DATE"},
        {"HALLOWEEN_20", "HALLOWEEN_22_END_DATE"},
        {"HALLOWEEN_21", "HALLOWEEN_22_END_DATE"},
        {"HALLOWEEN_22", "HALLOWEEN_22_END_DATE"},
        {"HALLOWEEN_23", "HALLOWEEN_22_END_DATE"},
        {"CHRISTMAS", "WINTER_22_END_DATE"},
        {"CHRISTMAS_20", "WINTER_22_END_DATE"},
        {"WINTER_21", "WINTER_22_END_DATE"},
        {"WINTER_22", "WINTER_22_END_DATE"},
        {"GOLDEN_ANIMAL", "LUNAR_23_END_DATE"},
        {"GOLDEN_SET", "GOLDEN_SET_END_DATE"},
        {"CARNIVAL_23", "CARNIVAL_23_END_DATE"},
        {"STPATRICKS_21", "ST_PATRICKS_23_END_DATE"},
        {"STPATRICKS_22", "ST_PATRICKS_23_END_DATE"},
        {"STPATRICKS_23", "ST_PATRICKS_23_END_DATE"},
        {"EARTH_21", "EARTH_23_END_DATE"},
        {"EARTH_22", "EARTH_23_END_DATE"},
        {"EARTH_23", "EARTH_23_END_DATE"},
        {"MOTHER_DAY", "MOTHERS_DAY_23_END_DATE"},
        {"MOTHERS_DAY_21", "MOTHERS_DAY_23_END_DATE"},
        {"MOTHERS_DAY_22", "MOTHERS_DAY_23_END_DATE"},
        {"MOTHERS_DAY_23", "MOTHERS_DAY_23_END_DATE"},
        {"CHILDRENS_DAY_23", "CHILDRENS_DAY_23_END_DATE"},
        {"SUMMER_SET", "SUMMER_23_END_DATE"},
        {"SUMMER_21", "SUMMER_23_END_DATE"},
        {"SUMMER_22", "SUMMER_23_END_DATE"},
        {"SUMMER_23", "SUMMER_23_END_DATE"},
        {"AUTUMN_21", "AUTUMN_22_END_DATE"},
        {"AUTUMN_22", "AUTUMN_22_END_DATE"},
        {"WOODEN_SET", "WOODEN_SET_END_DATE"},
        {"EASTER_23", "EASTER_23_END_DATE"},
    };
    const auto found = endDateKeys.find(setKey);
    if (found == endDateKeys.end()) return 0;
    return getNextOccurrenceTime(getRemoteConfigString(found->second));
}

std::string NightLayer::getNewMarkText(const DecorItemInfo& item) const {
    if (item.owned) return "";
    if (std::find(activeEventSets.begin(), activeEventSets.end(), item.setName) == activeEventSets.end()) return "";
    return I18N::translate("New!", "mark on newly unlocked character");
}

bool NightLayer::isEidLanternsNew(const std::string& subCategoryKey) {
    return subCategoryKey == "CEILING" && GameManager::getInstance()->isArabicEventActive() &&
           !PlayerProfile::getInstance()->getBool("HAS_SEEN_EID_LANTERNS", false);
}

// ---- a picture of a node -------------------------------------------------------------------------------------

engine::RenderTexture* NightLayer::captureSceneTexture(engine::Node* node) {
    if (!node) return nullptr;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    engine::RenderTexture* picture =
        engine::RenderTexture::create(int(size.width), int(size.height), engine::RenderTexture::PixelFormat::RGBA8888,
                                      engine::RenderTexture::DepthStencilFormat::DEPTH24_STENCIL8);
    if (!picture) return nullptr;
    engine::Renderer* renderer = director->getRenderer() ? director->getRenderer() : engine::Renderer::getCurrent();
    picture->begin();
    if (renderer) {
        const engine::Node* above = node->getParent();
        renderer->visitTree(node, above ? above->getNodeToWorldTransform() : engine::AffineTransform::IDENTITY);
    }
    // Ending draws everything deferred: the picture is complete here.
    picture->end();
    return picture;
}
