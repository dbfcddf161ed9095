/*
 * Runs the diary's lock screen: a picture of the diary with a digit label and an unseen touch zone
 * over each wheel of a DiaryLock. init builds the nodes and hooks up touches; from then on a press
 * goes to onTouchBegan, which finds the zone, turns that wheel in lock_ and calls refreshAndCheck
 * to copy the digits to the labels and play out the solving. lock_ holds the real state and the
 * labels only mirror it, so a wheel must be turned there first.
 */
#include "story/PuzzleDiaryLayer.h"

#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"

namespace puzzlediary_detail {

constexpr const char* kLocked = "DiarySprites/diary_locked";
constexpr const char* kUnlocked = "DiarySprites/diary_unlocked";
const engine::Color3B kInk(79, 23, 29);
// Where the wheels sit on the diary's lock, as shares of the diary's picture.
constexpr float kFirstWheelX = 0.349f;
// Wheel centres fall at 0.349, 0.496 and 0.643 of the width. A zone is 0.128 wide against a step
// of 0.147, so zones cannot overlap and a touch matches at most one wheel.
constexpr float kWheelStep = 0.147f;
constexpr float kWheelY = 0.486f;
constexpr float kZoneWidth = 0.128f;
constexpr float kZoneHeight = 0.182f;

}  // namespace puzzlediary_detail

engine::Scene* PuzzleDiaryLayer::createScene(SolvedCallback onSolved) {
    engine::Scene* scene = engine::Scene::create();
    if (PuzzleDiaryLayer* layer = create(std::move(onSolved))) scene->addChild(layer);
    return scene;
}

PuzzleDiaryLayer* PuzzleDiaryLayer::create(SolvedCallback onSolved) {
    return engine::createAndInit<PuzzleDiaryLayer>(std::move(onSolved));
}

bool PuzzleDiaryLayer::init(SolvedCallback onSolved) {
    namespace d = puzzlediary_detail;
    // Must come first: the frames named below are looked up in the sheets it loads.
    if (!initPuzzle({"DiarySprites", "MyPad_Apps"})) return false;
    setName("diaryPuzzle");
    onSolved_ = std::move(onSolved);
    const engine::Size size = getContentSize();
    addBackButton("DiarySprites/button_back", leftInset());

    diary_ = engine::Sprite::createWithSpriteFrameName(d::kLocked);
    if (diary_) {
        diary_->setPosition(size.width / 2, size.height / 2);
        diary_->setName("diary");
        addChild(diary_, 1);
        const engine::Size book = diary_->getContentSize();
        const std::string font = getFontName(getGameLanguageCode(false), false);
        for (int i = 0; i < DiaryLock::kWheels; ++i) {
            const engine::Vec2 at(book.width * (d::kFirstWheelX + d::kWheelStep * float(i)), book.height * d::kWheelY);
            if (AdvLabel* label = AdvLabel::create(font, "")) {
                label->setColor(d::kInk);
                label->enableWrap(false);
                label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
                label->setPosition(at);
                label->setName("wheel_" + std::to_string(i));
                diary_->addChild(label, 2);
                labels_[i] = label;
            }
            const engine::Size zone(d::kZoneWidth * book.width, d::kZoneHeight * book.height);
            // Alpha 0 keeps the zone out of sight; just its bounding box is used. Half its size is
            // taken off because a layer is placed by its corner, while the label sits on its
            // centre.
            engine::LayerColor* touchZone =
                engine::LayerColor::create(engine::Color4B(128, 0, 0, 0), zone.width, zone.height);
            touchZone->setPosition(at.x - zone.width / 2, at.y - zone.height / 2);
            touchZone->setName("zone_" + std::to_string(i));
            diary_->addChild(touchZone, 1);
            zones_[i] = touchZone;
        }
    }
    for (AdvLabel* label : labels_)
        if (label) label->setString("0");
    addTiledBackground();
    listenToKeys();
    listenToTouches([this](const engine::Vec2& location) { return onTouchBegan(location); });
    return true;
}

bool PuzzleDiaryLayer::onTouchBegan(const engine::Vec2& location) {
    // An open lock refuses touches, so the solving part of refreshAndCheck cannot run again.
    if (lock_.isOpen() || !diary_) return false;
    // The zones are children of the diary, so their boxes are in its space and the touch must be
    // brought there too.
    const engine::Vec2 local = diary_->convertToNodeSpace(location);
    for (int i = 0; i < DiaryLock::kWheels; ++i) {
        if (!zones_[i] || !zones_[i]->getBoundingBox().containsPoint(local)) continue;
        lock_.turn(i);
        refreshAndCheck();
        AudioManager::getInstance()->playEffect("Audio/Button Forward");
        return true;
    }
    return false;
}

void PuzzleDiaryLayer::refreshAndCheck() {
    for (int i = 0; i < DiaryLock::kWheels; ++i)
        if (labels_[i]) labels_[i]->setString(std::to_string(lock_.digit(i)));
    if (!lock_.isOpen()) return;
    FloatingTextLayer::show(CSVManager::getInstance()->getMiscLine("event_card_progress_completed"));
    AudioManager::getInstance()->playEffect("Audio/fanfare banner");
    if (diary_) diary_->setSpriteFrame(puzzlediary_detail::kUnlocked);
    if (onSolved_) onSolved_();
}
