/*
 * Moves the music volume in a straight line from the level found when the action starts to the
 * stored target.
 */
#include "ui/MusicFade.h"

#include "core/AudioManager.h"

MusicFade* MusicFade::create(float duration, float volume) {
    return engine::createAndInit<MusicFade>(duration, volume);
}

bool MusicFade::init(float duration, float volume) {
    targetVolume_ = volume;
    return initWithDuration(duration);
}

void MusicFade::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    startVolume_ = AudioManager::getInstance()->getMusicVolume();
}

void MusicFade::update(float t) {
    // Fading from 0.8 to 0.2, t = 0.5 gives (0.2 - 0.8) * 0.5 + 0.8 = 0.5.
    AudioManager::getInstance()->setMusicVolume((targetVolume_ - startVolume_) * t + startVolume_);
}

MusicFade* MusicFade::clone() const { return create(duration_, targetVolume_); }

// Needs an action that has started: startVolume_ is sampled in startWithTarget.
MusicFade* MusicFade::reverse() const { return create(duration_, startVolume_); }
