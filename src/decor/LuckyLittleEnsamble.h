#pragma once
// The little band: tapped, it plays and shamrocks and notes drift up from the fiddle while the shop plays its
// tune; tapped again (or when another music decoration starts) it falls quiet. A music decoration of the
// view's MusicItemList, which lets one play at a time; taps are refused while the view does not allow music
// decorations.
#include <vector>

#include "core/DecorItemInfo.h"
#include "decor/MusicDecoration.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"

class LuckyLittleEnsamble : public MusicDecoration {
public:
    // `view` runs the preview music's fade when the view is look-only.
    static LuckyLittleEnsamble* create(const DecorItemInfo& record, MusicItemList* host, engine::Node* view);

    const std::vector<engine::Sprite*>& getParticles() const { return particles_; }

    static constexpr const char* kTrack = "Audio/LuckyLittleEnsemble";
    static constexpr int kParticleCount = 5;
    // Seconds between the particles' first flights.
    static constexpr float kParticleStagger = 0.66f;

protected:
    LuckyLittleEnsamble() = default;
    bool initWithRecord(const DecorItemInfo& record, MusicItemList* host, engine::Node* view);

private:
    void showPlaying() override;
    void startParticles();
    void stopParticles();
    void fly(int index);
    engine::SpriteFrame* randomParticleFrame() const;

    std::vector<engine::SpriteFrame*> particleFrames_;
    std::vector<engine::Sprite*> particles_;
};
