#pragma once
// A shop decoration that plays its tune when tapped (the samba stage, the little band): at rest it shows its
// first frame; while it plays its instrument frames (the third on) loop. A tap on its painted part plays or
// stops it through the view's MusicItemList, which lets one play at a time and refuses taps while the view
// does not allow music decorations. Each kind adds what rises from it and shows it in showPlaying().
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"
#include "decor/MusicItem.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

class MusicDecoration : public engine::Sprite, public MusicItem {
public:
    // The player's tap: plays or stops, and tells the host. False when the host refuses music decorations.
    bool toggle();
    size_t getInstrumentFrameCount() const { return instrumentFrames_.size(); }

protected:
    MusicDecoration() = default;
    // The first frame, the host's track, the tap and the instrument frames; false without the first frame.
    // `view` runs the preview music's fade when the view is look-only.
    bool initMusicDecoration(const DecorItemInfo& record, MusicItemList* host, engine::Node* view, const char* track);
    // Brings the picture in line with `playing`; run whenever the player or the view starts or stops it.
    virtual void showPlaying() = 0;
    // "sprites/<the record's sprite name>": the start of every frame name of the decoration.
    std::string frameBase() const { return "sprites/" + record_.spriteName; }

    DecorItemInfo record_;
    engine::Node* view_ = nullptr;
    std::vector<engine::SpriteFrame*> instrumentFrames_;
};
