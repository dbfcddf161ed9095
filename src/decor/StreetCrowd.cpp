/*
 * Builds rows of barriers and crowd figures outwards from the shop door and keeps a passer walking
 * into one of the two crowds. Every figure hangs on the background, so the calls that place
 * figures do nothing until that is set. The vectors keep crowds and barriers in order from the
 * door outwards, and positions, barrier visibility and the passers' goals all come from summing
 * widths in that order. A level change adds or removes crowds, then refreshes the barriers and
 * restarts the walk, because its goal depends on the crowd's width. Each walk ends by calling for
 * the next one.
 */
#include "decor/StreetCrowd.h"

#include <cstdio>

#include "core/GeneralUtils.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/render/SpriteFrameCache.h"

namespace street_crowd_detail {

// The shop door spans these shares of the street's width; the crowds line up outwards from its edges.
constexpr float kDoorLeft = 0.46f;
constexpr float kDoorRight = 0.574f;
constexpr float kBarrierY = 0.72f;
constexpr float kCrowdY = 0.727f;
constexpr float kPasserY = 0.7285f;
// The z values layer the street: passers go behind the crowd, and the barriers stand in front of
// it.
constexpr int kPasserZ = 1;
constexpr int kCrowdZ = 2;
constexpr int kBarrierZ = 3;
// Crowd figures overlap a little: each takes 90 % of its width in the line.
constexpr float kCrowdOverlap = 0.9f;
constexpr int kLeftBarriers = 6;
constexpr int kRightBarriers = 5;
constexpr int kPasserCount = 2;
constexpr int kPasserFrames = 8;
constexpr float kPasserFrameDelay = 0.1f;
// Where the passers start (left end, right end), where they vanish short of the crowd, and their pace
// (street widths a second).
constexpr float kPasserStartLeft = 0.2122f;
constexpr float kPasserStartRight = 0.792f;
constexpr float kPasserGoalLeft = 0.48f;
constexpr float kPasserGoalRight = 0.554f;
constexpr float kPasserPace = 0.045f;
constexpr float kPasserFade = 0.5f;
constexpr float kPasserRest = 10.0f;
constexpr float kPasserWaitStep = 0.5f;

// Passer 1, frame 3 gives "people/p1/p1_03". The zero is fixed text, so frame numbers must stay in
// single digits.
std::string passerFrame(int passer, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "people/p%d/p%d_0%d", passer, passer, frame);
    return name;
}

}  // namespace street_crowd_detail

namespace scd = street_crowd_detail;

// The walk's last step calls back into this object, and the sprites may outlive it as children of
// the background. Stopping their actions here keeps that callback from running on a destroyed
// object.
StreetCrowd::~StreetCrowd() {
    for (auto& passer : passers_) passer->stopAllActions();
}

// Needs the background set first, and is to be called once: nothing is cleared, so another call
// would add a second set of barriers and passers.
void StreetCrowd::startStreetPassers() {
    if (!background_) return;
    for (int i = 0; i < scd::kLeftBarriers; ++i) addBarrier(true);
    for (int i = 0; i < scd::kRightBarriers; ++i) addBarrier(false);
    for (int passer = 1; passer <= scd::kPasserCount; ++passer) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(scd::passerFrame(passer, 1));
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0));
        background_->addChild(sprite, scd::kPasserZ);
        std::vector<engine::SpriteFrame*> frames;
        for (int frame = 1; frame <= scd::kPasserFrames; ++frame)
            frames.push_back(
                engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(scd::passerFrame(passer, frame)));
        // This loop carries no tag, so stopping a walk by kWalkTag leaves the legs moving.
        sprite->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, scd::kPasserFrameDelay))));
        passers_.emplace_back(sprite);
    }
    sendNextPasser();
}

// Uses the same 90 % step as lineUpCrowds, so a passer's goal moves outwards exactly as far as the
// line grows.
float StreetCrowd::crowdWidth(bool leftSide) const {
    float width = 0;
    for (engine::Sprite* crowd : getCrowds(leftSide)) width += scd::kCrowdOverlap * crowd->getContentSize().width;
    return width;
}

void StreetCrowd::sendNextPasser() {
    if (passers_.empty() || !background_) return;
    const engine::Size street = background_->getContentSize();
    const engine::Vec2 start(scd::kPasserStartLeft * street.width, scd::kPasserY * street.height);
    for (auto& passer : passers_) {
        // Calls come from level changes as well as from a finished walk. Without this stop, an
        // earlier walk would go on and later send a passer of its own, leaving two chains running.
        passer->stopActionByTag(kWalkTag);
        passer->setPosition(start);
    }
    // On a street 1000 wide with one crowd 100 wide on the left, that crowd spans 360 to 460 and
    // the goal is 480 - 90 = 390, so the passer ends behind the figure, 30 in from its outer edge.
    const engine::Vec2 leftGoal(scd::kPasserGoalLeft * street.width - crowdWidth(true), start.y);
    const engine::Vec2 rightGoal(scd::kPasserGoalRight * street.width + crowdWidth(false), start.y);
    engine::Sprite* passer = passers_[static_cast<size_t>(randomInt(static_cast<uint32_t>(passers_.size())))].get();
    const float pace = scd::kPasserPace * street.width;
    engine::Vec2 goal;
    float walk = 0;
    if (randomInt(100) < 50) {
        passer->setFlippedX(true);
        goal = leftGoal;
        // With no crowd on the left the walk lasts 0.48 / 0.045, about 10.7 s, whatever the
        // street's width. A street without width gives 0 instead of a division by zero.
        walk = pace > 0 ? goal.x / pace : 0;
    } else {
        passer->setPosition(engine::Vec2(scd::kPasserStartRight * street.width, start.y));
        passer->setFlippedX(false);
        goal = rightGoal;
        walk = pace > 0 ? (street.width - goal.x) / pace : 0;
    }
    // The previous walk left this sprite faded out, so it must be made opaque again before it sets
    // off.
    passer->setOpacity(255);
    // Waits from 0 to 9.5 s in half-second steps.
    const float wait = static_cast<float>(randomInt(20)) * scd::kPasserWaitStep;
    // The move and the fade run side by side and end together: for a 10.7 s walk the fade starts
    // at 10.2 s. A walk shorter than the fade starts fading at once.
    engine::Action* stroll = engine::Sequence::create(
        engine::DelayTime::create(wait),
        engine::Spawn::create(
            engine::MoveTo::create(walk, goal),
            engine::Sequence::create(engine::DelayTime::create(std::max(0.0f, walk - scd::kPasserFade)),
                                     engine::FadeOut::create(scd::kPasserFade))),
        engine::DelayTime::create(scd::kPasserRest), engine::CallFunc::create([this] { sendNextPasser(); }));
    stroll->setTag(kWalkTag);
    passer->runAction(stroll);
}

void StreetCrowd::addBarrier(bool leftSide) {
    if (!background_) return;
    std::vector<engine::Sprite*>& barriers = leftSide ? barriersLeft_ : barriersRight_;
    const engine::Size street = background_->getContentSize();
    // The barriers already in the list push the new one outwards. With a street 1000 wide and
    // barriers 100 wide, the third on the left has its right edge at 460 - 200 = 260, and the
    // third on the right its left edge at 574 + 200 = 774.
    float before = 0;
    for (engine::Sprite* barrier : barriers) before += barrier->getContentSize().width;
    engine::Sprite* barrier = engine::Sprite::createWithSpriteFrameName("barrier");
    barrier->setAnchorPoint(engine::Vec2(leftSide ? 1.0f : 0.0f, 0));
    barrier->setPosition(
        engine::Vec2(leftSide ? scd::kDoorLeft * street.width - before : scd::kDoorRight * street.width + before,
                     scd::kBarrierY * street.height));
    background_->addChild(barrier, scd::kBarrierZ);
    barriers.push_back(barrier);
}

void StreetCrowd::addCrowd(const std::string& frame, bool leftSide) {
    if (!background_) return;
    engine::Sprite* crowd = engine::Sprite::createWithSpriteFrameName(frame);
    crowd->setAnchorPoint(engine::Vec2(leftSide ? 1.0f : 0.0f, 0));
    crowd->setFlippedX(!leftSide);
    background_->addChild(crowd, scd::kCrowdZ);
    (leftSide ? crowdsLeft_ : crowdsRight_).push_back(crowd);
    lineUpCrowds(leftSide);
}

// The front crowd is the one nearest the door. Lining up again afterwards moves the others in to
// close the gap.
void StreetCrowd::removeFrontCrowd(bool leftSide) {
    std::vector<engine::Sprite*>& crowds = leftSide ? crowdsLeft_ : crowdsRight_;
    if (crowds.empty()) return;
    crowds.front()->removeFromParent();
    crowds.erase(crowds.begin());
    lineUpCrowds(leftSide);
}

// Recomputes the whole side from the door, so it suits both adding and removing. On a street 1000
// wide, left crowds 100 wide get their right edges at 460, 370 and 280.
void StreetCrowd::lineUpCrowds(bool leftSide) {
    if (!background_) return;
    const engine::Size street = background_->getContentSize();
    float before = 0;
    for (engine::Sprite* crowd : getCrowds(leftSide)) {
        crowd->setPosition(
            engine::Vec2(leftSide ? scd::kDoorLeft * street.width - before : scd::kDoorRight * street.width + before,
                         scd::kCrowdY * street.height));
        before += scd::kCrowdOverlap * crowd->getContentSize().width;
    }
}

void StreetCrowd::updateBarrierVisibility(bool leftSide) {
    int reach = 0;
    for (engine::Sprite* crowd : getCrowds(leftSide))
        reach += static_cast<int>(scd::kCrowdOverlap * crowd->getContentSize().width);
    int before = 0;
    for (engine::Sprite* barrier : getBarriers(leftSide)) {
        const int own = static_cast<int>(barrier->getContentSize().width);
        // A barrier shows while its inner edge lies no more than its own width beyond the crowd.
        // With barriers 100 wide and a reach of 150, those starting at 0, 100 and 200 show and the
        // one at 300 hides; with no crowd at all, the first two still show.
        barrier->setVisible(before <= reach + own);
        before += own;
    }
}

void StreetCrowd::setCrowdLevel(int level) {
    // Loops rather than removing a single crowd, so a jump over several levels still ends at the
    // right size. A side already small enough is left alone.
    auto thinTo = [this](bool leftSide, size_t most) {
        while (getCrowds(leftSide).size() > most) removeFrontCrowd(leftSide);
    };
    // The size checks run in order and each addition can satisfy the next, so level 3 on an empty
    // street gives three crowds left and two right in one call. Repeating a level adds nothing.
    if (level == 12 || level <= 3) {
        if (crowdsLeft_.empty()) addCrowd("crowd3", true);
        if (crowdsRight_.empty()) addCrowd("crowd1", false);
        if (level <= 3 && crowdsLeft_.size() == 1) addCrowd("crowd4", true);
        if (level >= 2 && level <= 3 && crowdsRight_.size() == 1) addCrowd("crowd2", false);
        if (level == 3 && crowdsLeft_.size() == 2) addCrowd("crowd5", true);
    } else if (level == 4) {
        // Only the left side shrinks at this level; the right keeps what it had.
        thinTo(true, 2);
    } else if (level == 5) {
        thinTo(true, 2);
        thinTo(false, 1);
    } else if (level == 6) {
        thinTo(true, 1);
        thinTo(false, 1);
    } else if (level == 7) {
        thinTo(true, 1);
        thinTo(false, 0);
    } else {
        thinTo(true, 0);
        thinTo(false, 0);
    }
    updateBarrierVisibility(true);
    updateBarrierVisibility(false);
    sendNextPasser();
}
