/*
 * Joins a sprite to the shop's music items: a tap goes through toggle to the shared music code,
 * and the onStop callback brings the result back to showPlaying, which sets the picture in motion
 * or halts it according to the playing flag.
 */
#include "decor/CounterRecordPlayer.h"

#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"

CounterRecordPlayer* CounterRecordPlayer::create(const DecorItemInfo& item, MusicItemList* host, engine::Node* view) {
    return engine::autoreleaseIfInit(
        new CounterRecordPlayer(), [&](CounterRecordPlayer* player) { return player->initWithItem(item, host, view); });
}

bool CounterRecordPlayer::initWithItem(const DecorItemInfo& item, MusicItemList* host, engine::Node* view) {
    const std::string base = "sprites/" + item.spriteName;
    engine::SpriteFrame* first = decor_item::frameNamed(base + "01");
    if (!first || !initWithSpriteFrame(first)) return false;
    registerWithInterior(kTrack, host);
    onStop = [this] { showPlaying(); };
    item_ = item;
    view_ = view;
    decor_item::cascade(this);
    // The order matters: toggle runs only when playing is allowed and the touch lies on the
    // resting picture's frame.
    decor_item::listenForTouches(this, true, [this, base](engine::Touch* touch) {
        return mayPlay() && decor_item::touchOnFrame(this, base + "01", touch) && toggle();
    });
    // The record starts and ends on its resting picture, so a spin never jumps.
    frames_.push_back(first);
    for (engine::SpriteFrame* frame : decor_item::numberedRange(base, 1, item.frameCount)) frames_.push_back(frame);
    frames_.push_back(first);
    return true;
}

bool CounterRecordPlayer::toggle() { return toggleByPlayer(view_); }

// Stopping all actions leaves the current picture in place. The bounce follows for both start and
// stop; it changes only the scale, so it runs beside the spin, and ends at 1 even if an earlier
// bounce was cut short.
void CounterRecordPlayer::showPlaying() {
    stopAllActions();
    if (playing && item_.frameDelay > 0)
        runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames_, item_.frameDelay))));
    runAction(engine::Sequence::create(engine::EaseInOut::create(engine::ScaleTo::create(0.125f, 0.86f, 0.95f), 1.0f),
                                       engine::EaseInOut::create(engine::ScaleTo::create(0.125f, 1.0f), 1.0f)));
}
