#pragma once
// The one place the game makes sound: effects by name, one looping background music, and the two volumes
// the settings and the player profile control. Sound names are paths without extension ("Audio/countdown");
// the manager adds the extension, applies the volume rules and remembers the current music so it can start
// again after a pause. One instance (getInstance); the launch code sets the volumes from the profile. Both
// volumes act at once: the music's on the music playing, the effects' on the effects still sounding (a voice,
// a jingle) as well as on the next ones.
//
// The sound itself is made by a Player: the engine's audio engine, or a recording stand-in in tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Singleton.h"

class AudioManager : public engine::Singleton<AudioManager> {
public:
    // What plays the sounds. Ids are the engine's audio ids; -1 means nothing plays.
    class Player {
    public:
        virtual ~Player() = default;
        virtual int play(const std::string& file, bool loop, float volume) = 0;
        virtual void stop(int audioId) = 0;
        virtual void pause(int audioId) = 0;
        virtual void setVolume(int audioId, float volume) = 0;
        virtual void preload(const std::string& file) = 0;
        // Whether a play is still going; a player that cannot tell says no, and its effects keep their volume.
        virtual bool isPlaying(int audioId) { return false; }
        // Readies on the side what the first sound needs (nothing for a player with nothing to ready).
        virtual void prepare() {}
        // Whether that is still going on.
        virtual bool isPreparing() { return false; }
    };

    // Effects at or below this volume are not played at all.
    static constexpr float AUDIBLE_VOLUME = 0.01f;
    // How loud a quiet effect is, relative to the effect volume.
    static constexpr float QUIET_EFFECT_FACTOR = 0.4f;

    // Replaces what plays the sounds (nullptr: the engine's audio engine again).
    void setPlayer(std::unique_ptr<Player> player);

    // Plays name + effect extension once at the effect volume; -1 when the effect volume is below 0.01.
    int playEffect(const std::string& name);
    // Plays at clamp(volume, 0, 1) x the effect volume; -1 when that is below 0.01.
    int playEffectWithVolume(const std::string& name, float volume);
    // An effect at 0.4 x the effect volume (so 0.4 at full volume, 0.1 at half volume).
    int playQuietEffect(const std::string& name);
    void stopEffect(int audioId);

    // Stops the music playing and loops name + music extension at the music volume (never gated by volume).
    void playMusic(const std::string& name);
    void stopMusic();
    void pauseMusic();
    // Starts the last music again from its beginning; nothing when no music was ever started.
    void resumeMusic();
    // Takes effect at once on the music playing.
    void setMusicVolume(float volume);
    float getMusicVolume() const { return musicVolume_; }
    // Takes effect at once on the effects still sounding, each at its own share of the effect volume.
    void setEffectVolume(float volume);
    float getEffectVolume() const { return effectVolume_; }
    // The name of the last music started (kept after a stop).
    const std::string& getCurrentMusicName() const { return currentMusicName_; }
    int getCurrentMusicId() const { return currentMusicId_; }

    void setEffectExtension(const std::string& extension) { effectExtension_ = extension; }
    void setMusicExtension(const std::string& extension) { musicExtension_ = extension; }
    const std::string& getEffectExtension() const { return effectExtension_; }
    const std::string& getMusicExtension() const { return musicExtension_; }

    // Loads effects ahead of their first play.
    void preloadEffects(const std::vector<std::string>& names);
    // Readies the sound on the side, ahead of the first preload or play (the player's prepare()).
    void prepare();
    bool isPreparing();

private:
    friend class engine::Singleton<AudioManager>;
    AudioManager();
    Player& player();
    int startEffect(const std::string& name, float share);

    // The effects started lately and their share of the effect volume, for the slider to act on them live.
    struct SoundingEffect {
        int id;
        float share;
    };
    static constexpr size_t kTrackedEffects = 32;

    float effectVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    std::string effectExtension_ = ".mp3";
    std::string musicExtension_ = ".mp3";
    std::string currentMusicName_;
    int currentMusicId_ = -1;
    std::unique_ptr<Player> player_;
    std::vector<SoundingEffect> sounding_;
};
