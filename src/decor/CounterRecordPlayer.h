#pragma once
// The record player on the counter: a tap starts its own tune and the record spins; another tap, or another
// music decoration starting, stops it where it stands. The shop's background music follows the playing item
// (a music decoration of the view's list).
#include <vector>

#include "core/DecorItemInfo.h"
#include "decor/MusicItem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {
class SpriteFrame;
}

class CounterRecordPlayer : public engine::Sprite, public MusicItem {
public:
    // `view` runs the preview music's fade when the view is look-only. Null without its first picture.
    static CounterRecordPlayer* create(const DecorItemInfo& item, MusicItemList* host, engine::Node* view);

    // The player's tap: plays or stops, and tells the view. False when the view refuses music decorations.
    bool toggle();
    size_t getFrameCount() const { return frames_.size(); }

    static constexpr const char* kTrack = "Audio/BigDataZuzuz";

protected:
    CounterRecordPlayer() = default;
    bool initWithItem(const DecorItemInfo& item, MusicItemList* host, engine::Node* view);

private:
    void showPlaying();

    DecorItemInfo item_;
    engine::Node* view_ = nullptr;
    std::vector<engine::SpriteFrame*> frames_;
};
