/*
 * Plays effects and one looping piece of music through a replaceable player, which is created when
 * first needed. The effect methods settle the volume and meet in startEffect(), which records each
 * started sound with its share of the effect volume. setEffectVolume() later uses that record to
 * adjust the sounds still going. Music is tracked apart, by id and name: the id tells whether
 * there is something to stop, and the name outlives a stop so that the music can be started again.
 */
#include "core/AudioManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/services/AudioEngine.h"

namespace audio_manager_detail {

// The engine's audio engine.
class EnginePlayer : public AudioManager::Player {
public:
    int play(const std::string& file, bool loop, float volume) override {
        return engine::AudioEngine::play2d(file, loop, volume);
    }
    void stop(int audioId) override { engine::AudioEngine::stop(audioId); }
    void pause(int audioId) override { engine::AudioEngine::pause(audioId); }
    void setVolume(int audioId, float volume) override { engine::AudioEngine::setVolume(audioId, volume); }
    void preload(const std::string& file) override { engine::AudioEngine::preload(file); }
    void prepare() override { engine::AudioEngine::openLibrariesAhead(); }
    bool isPreparing() override { return engine::AudioEngine::isOpeningLibraries(); }
    // Any state but ERROR counts as playing, so a sound that is not audible at the moment is still
    // kept in the list.
    bool isPlaying(int audioId) override {
        return engine::AudioEngine::getState(audioId) != engine::AudioEngine::AudioState::ERROR;
    }
};

}  // namespace audio_manager_detail

AudioManager::AudioManager() { engine::log("AudioEngine: %s", "Modern"); }

void AudioManager::setPlayer(std::unique_ptr<Player> player) {
    player_ = std::move(player);
    // The recorded ids belong to the player just replaced and mean nothing to the new one.
    sounding_.clear();
}

AudioManager::Player& AudioManager::player() {
    if (!player_) player_ = std::make_unique<audio_manager_detail::EnginePlayer>();
    return *player_;
}

int AudioManager::startEffect(const std::string& name, float share) {
    const int id = player().play(name + effectExtension_, false, share * effectVolume_);
    // A failed start has no id to adjust later, so it is returned without being recorded.
    if (id < 0) return id;
    // At 32 entries the oldest is forgotten: it plays on, but no longer follows volume changes.
    if (sounding_.size() >= kTrackedEffects) sounding_.erase(sounding_.begin());
    sounding_.push_back(SoundingEffect{id, share});
    return id;
}

int AudioManager::playEffect(const std::string& name) {
    // A muted effect costs no engine call; callers take -1 as "nothing to stop".
    if (effectVolume_ < AUDIBLE_VOLUME) return -1;
    return startEffect(name, 1.0f);
}

int AudioManager::playEffectWithVolume(const std::string& name, float volume) {
    const float share = std::clamp(volume, 0.0f, 1.0f);
    const float v = share * effectVolume_;
    // Written as a negation so that a volume that is not a number is refused too. The product
    // serves only for this test; startEffect() takes the share and multiplies it itself.
    if (!(v >= AUDIBLE_VOLUME)) return -1;
    return startEffect(name, share);
}

void AudioManager::setEffectVolume(float volume) {
    effectVolume_ = volume;
    std::vector<SoundingEffect> still;
    for (const SoundingEffect& effect : sounding_) {
        if (!player().isPlaying(effect.id)) continue;
        // The share is applied to the new volume, not to the last one, so a sound turned down to 0
        // can come back: a share of 0.5 at volume 0.8 plays at 0.4.
        player().setVolume(effect.id, effect.share * volume);
        still.push_back(effect);
    }
    sounding_.swap(still);
}

int AudioManager::playQuietEffect(const std::string& name) {
    // The effect volume enters twice, here and in startEffect(): at 0.5 the share is 0.4 x 0.5 =
    // 0.2, played at 0.2 x 0.5 = 0.1.
    return playEffectWithVolume(name, QUIET_EFFECT_FACTOR * effectVolume_);
}

void AudioManager::stopEffect(int audioId) {
    // Lets callers pass on the -1 of a muted effect without checking it.
    if (audioId < 0) return;
    player().stop(audioId);
    sounding_.erase(std::remove_if(sounding_.begin(), sounding_.end(),
                                   [audioId](const SoundingEffect& e) { return e.id == audioId; }),
                    sounding_.end());
}

void AudioManager::playMusic(const std::string& name) {
    // The old loop must end before its id is overwritten, or nothing could stop it any more.
    stopMusic();
    currentMusicName_ = name;
    currentMusicId_ = player().play(name + musicExtension_, true, musicVolume_);
}

void AudioManager::stopMusic() {
    if (currentMusicId_ < 0) return;
    player().stop(currentMusicId_);
    currentMusicId_ = -1;
}

void AudioManager::pauseMusic() {
    // The id is kept, so the paused music can still be stopped, which resumeMusic() does through
    // playMusic().
    if (currentMusicId_ >= 0) player().pause(currentMusicId_);
}

void AudioManager::resumeMusic() {
    // The name is passed as a reference to the member itself, which works because stopMusic()
    // leaves it untouched.
    if (!currentMusicName_.empty()) playMusic(currentMusicName_);
}

void AudioManager::setMusicVolume(float volume) {
    // Stored even when nothing plays, for the next playMusic() to use.
    musicVolume_ = volume;
    if (currentMusicId_ >= 0) player().setVolume(currentMusicId_, volume);
}

void AudioManager::preloadEffects(const std::vector<std::string>& names) {
    for (const std::string& name : names) player().preload(name + effectExtension_);
}

void AudioManager::prepare() { player().prepare(); }

bool AudioManager::isPreparing() { return player().isPreparing(); }
