/*
 * Sets up what tapped music decorations share: first frame, place in the music list, touch
 * handling and instrument frames.
 */
#include "decor/MusicDecoration.h"

#include "decor/DecorItemFrames.h"

bool MusicDecoration::initMusicDecoration(const DecorItemInfo& record, MusicItemList* host, engine::Node* view,
                                          const char* track) {
    const std::string base = "sprites/" + record.spriteName;
    engine::SpriteFrame* first = decor_item::frameNamed(base + "01");
    if (!first || !initWithSpriteFrame(first)) return false;
    registerWithInterior(track, host);
    // Despite its name, onStop also runs on starting, so showPlaying must check `playing`.
    onStop = [this] { showPlaying(); };
    record_ = record;
    view_ = view;
    decor_item::cascade(this);
    decor_item::listenForTouches(this, true, [this, base](engine::Touch* touch) {
        return mayPlay() && decor_item::touchOnFrame(this, base + "01", touch) && toggle();
    });
    // A count of 5 loops frames 3, 4 and 5; below 3 the list stays empty.
    if (record_.frameCount >= 3) instrumentFrames_ = decor_item::numberedRange(base, 3, record_.frameCount);
    return true;
}

bool MusicDecoration::toggle() { return toggleByPlayer(view_); }
