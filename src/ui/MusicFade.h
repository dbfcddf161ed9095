#pragma once
// An action that fades the background music's volume (through AudioManager) to a target over its duration,
// so music fades can sit in action sequences beside visual fades. Its target node is only the clock. The
// volume setting in the player profile is not touched: the scene that starts next restores the music volume.
#include "engine/actions/ActionInterval.h"

class MusicFade : public engine::ActionInterval {
public:
    static MusicFade* create(float duration, float volume);
    bool init(float duration, float volume);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    MusicFade* clone() const override;
    // A fade of the same length back to the volume this one started from.
    MusicFade* reverse() const override;

    float getTargetVolume() const { return targetVolume_; }

protected:
    MusicFade() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    float targetVolume_ = 0;
    float startVolume_ = 0;
};
