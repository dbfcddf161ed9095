/*
 * Shows a still register body with a slip sprite on top, and animates only the slip when one of
 * two custom events arrives. Init checks the pictures, builds the slip and registers the
 * listeners, which lead to play() with a fixed list of frame numbers. The destructor removes those
 * same listeners.
 */
#include "decor/AntiqueRegister.h"

#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"

const std::vector<int> AntiqueRegister::kPrintFrames = {1, 2, 3, 4, 5};
// Starts at 5, where printing ends, and finishes on 1, the picture a new slip shows. A repeated
// number holds its picture: 10, 10, 10 lasts three delays.
const std::vector<int> AntiqueRegister::kReceiveFrames = {5,  6,  7,  8,  9,  10, 10, 10, 11,
                                                          10, 11, 10, 11, 10, 12, 13, 14, 1};

AntiqueRegister* AntiqueRegister::create(const DecorItemInfo& record) {
    return engine::autoreleaseIfInit(new AntiqueRegister(),
                                     [&](AntiqueRegister* item) { return item->initWithRecord(record); });
}

bool AntiqueRegister::initWithRecord(const DecorItemInfo& record) {
    record_ = record;
    const std::string base = "sprites/" + record_.spriteName;
    engine::SpriteFrame* body = decor_item::frameNamed(base + "_base");
    engine::SpriteFrame* first = decor_item::frameNamed(base + "01");
    // Both pictures are checked before a listener exists, so a failed init leaves null pointers
    // for the destructor to skip.
    if (!body || !first || !initWithSpriteFrame(body)) return false;
    decor_item::cascade(this);
    slip_ = engine::Sprite::createWithSpriteFrame(first);
    slip_->setAnchorPoint(engine::Vec2(0, 0));
    slip_->setPosition(engine::Vec2(0, 0));
    addChild(slip_);
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    printListener_ = events->addCustomEventListener("REGISTER_PRINT", [this](engine::EventCustom*) { playPrint(); });
    receiveListener_ =
        events->addCustomEventListener("REGISTER_RECIEVE", [this](engine::EventCustom*) { playReceive(); });
    return true;
}

AntiqueRegister::~AntiqueRegister() {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // The listeners hold this sprite's bare pointer, so they must not outlive it.
    if (printListener_) events->removeEventListener(printListener_);
    if (receiveListener_) events->removeEventListener(receiveListener_);
}

void AntiqueRegister::playPrint() { play(kPrintFrames); }
void AntiqueRegister::playReceive() { play(kReceiveFrames); }

void AntiqueRegister::play(const std::vector<int>& numbers) {
    // A second print while the first still runs plays on top of it, as the counter asks for it.
    if (engine::ActionInterval* frames =
            decor_item::playFrames(decor_item::numbered("sprites/" + record_.spriteName, numbers), record_.frameDelay))
        slip_->runAction(frames);
}
