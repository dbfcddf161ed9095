/*
 * Runs the telephone as a small cycle of timer, ringing and answer. The timer starts the ringing
 * loop, which lasts until a tap; the tap plays the answer and sets the timer again. The state
 * decides whether a tap counts, and each stage stops the previous one's actions before starting
 * its own.
 */
#include "decor/Telephone.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "game/GameManager.h"
#include "game/dialogue/CustomerVoices.h"
#include "game/orders/OrderSpecParser.h"

Telephone* Telephone::create(const DecorItemInfo& record) {
    return engine::autoreleaseIfInit(new Telephone(), [&](Telephone* phone) { return phone->initWithRecord(record); });
}

bool Telephone::initWithRecord(const DecorItemInfo& record) {
    record_ = record;
    engine::SpriteFrame* first = decor_item::frameNamed(base() + "01");
    if (!first || !initWithSpriteFrame(first)) return false;
    decor_item::cascade(this);
    decor_item::listenForTouches(this, true, [this](engine::Touch* touch) {
        // The hit test uses the first frame whatever frame is showing. A tap on a quiet telephone
        // still counts as handled, since answer() does its own state check.
        if (!decor_item::touchOnFrame(this, base() + "01", touch)) return false;
        answer();
        return true;
    });
    scheduleRing();
    return true;
}

void Telephone::scheduleRing() {
    // Gives a whole number of seconds from 10 to 19.
    scheduleOnce([this](float) { ring(); }, kFirstRing + float(randomInt(10)), kRingKey);
}

// Sets no new timer, so an unanswered telephone rings on.
void Telephone::ring() {
    stopAllActions();
    state_ = State::Ringing;
    if (engine::ActionInterval* frames =
            decor_item::playFrames(decor_item::numberedRange(base(), 1, record_.frameCount), record_.frameDelay))
        runAction(engine::RepeatForever::create(frames));
}

void Telephone::answer() {
    if (state_ != State::Ringing) return;
    state_ = State::Answered;
    stopAllActions();
    std::vector<engine::SpriteFrame*> pickUp = decor_item::numbered(base() + "_1_", {1, 2});
    // Hanging up plays the pick-up frames backwards, 2 then 1, and ends on the resting picture.
    std::vector<engine::SpriteFrame*> hangUp(pickUp.rbegin(), pickUp.rend());
    if (engine::SpriteFrame* first = decor_item::frameNamed(base() + "01")) hangUp.push_back(first);
    std::vector<engine::FiniteTimeAction*> run;
    if (engine::ActionInterval* frames = decor_item::playFrames(pickUp, record_.frameDelay)) run.push_back(frames);
    run.push_back(engine::CallFunc::create([] {
        const std::string voice = expandRandomIndex(CustomerVoices::getInstance()->nextTalkSound(randomInt(2) == 0));
        AudioManager::getInstance()->playQuietEffect(voice);
    }));
    run.push_back(engine::DelayTime::create(2.0f));
    if (engine::ActionInterval* frames = decor_item::playFrames(hangUp, record_.frameDelay)) run.push_back(frames);
    runAction(engine::Sequence::create(run));
    // The next wait counts from the tap, not from the end of the call.
    scheduleRing();
}
