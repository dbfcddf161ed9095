#pragma once
// The samba stage: tapped, its instruments play and notes rise while the shop plays the samba; tapped again
// (or when another music decoration starts) it falls quiet. A music decoration of the view's MusicItemList,
// which lets one play at a time; taps are refused while the view does not allow music decorations.
#include <vector>

#include "core/DecorItemInfo.h"
#include "decor/MusicDecoration.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"

class CarnivalInstruments : public MusicDecoration {
public:
    // `view` runs the preview music's fade when the view is look-only.
    static CarnivalInstruments* create(const DecorItemInfo& record, MusicItemList* host, engine::Node* view);

    engine::Sprite* getNote() const { return note_; }

    static constexpr const char* kTrack = "Audio/Samba Solo Stage";

protected:
    CarnivalInstruments() = default;
    bool initWithRecord(const DecorItemInfo& record, MusicItemList* host, engine::Node* view);

private:
    void showPlaying() override;

    std::vector<engine::SpriteFrame*> noteFrames_;
    engine::Sprite* note_ = nullptr;
};
