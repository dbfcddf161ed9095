// The volume rules and the music memory of the AudioManager, with the sounds written down instead of played.
// No scene: the manager is a plain object over its player.
#include <set>

#include "UiTestSupport.h"
#include "support/FreshSingletons.h"

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("audio"));
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
    }
    void TearDown() override { fresh_.end(); }

    // The sounds played so far, " | "-separated; clears the list.
    std::string takeSounds() { return ui_test::takeJournal(*sounds_); }

    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
    test_support::FreshSingletons fresh_;
};

TEST_F(AudioManagerTest, EffectsBelowTheAudibleVolumeAreNotPlayed) {
    AudioManager* audio = AudioManager::getInstance();
    struct Case {
        const char* name;
        float effectVolume;
        std::function<int()> play;
        std::string heard;
    };
    const Case cases[] = {
        {"muted effects", 0.005f, [&] { return audio->playEffect("Audio/ding"); }, ""},
        {"just audible", 0.01f, [&] { return audio->playEffect("Audio/ding"); }, "play Audio/ding.mp3 0.01"},
        {"a volume above 1 is 1", 0.5f, [&] { return audio->playEffectWithVolume("Audio/ding", 2.0f); },
         "play Audio/ding.mp3 0.5"},
        {"a negative volume is silence", 0.5f, [&] { return audio->playEffectWithVolume("Audio/ding", -1.0f); }, ""},
        {"quiet at full volume", 1.0f, [&] { return audio->playQuietEffect("Audio/phone"); },
         "play Audio/phone.mp3 0.4"},
        {"quiet at half volume", 0.5f, [&] { return audio->playQuietEffect("Audio/phone"); },
         "play Audio/phone.mp3 0.1"},
        {"quiet at 0.15 is below audible", 0.15f, [&] { return audio->playQuietEffect("Audio/phone"); }, ""},
    };
    for (const Case& c : cases) {
        audio->setEffectVolume(c.effectVolume);
        const int id = c.play();
        EXPECT_EQ(takeSounds(), c.heard) << c.name;
        EXPECT_EQ(id < 0, c.heard.empty()) << c.name;
    }
}

TEST_F(AudioManagerTest, MusicLoopsFollowsItsVolumeAndStartsAgainAfterAPauseOrStop) {
    AudioManager* audio = AudioManager::getInstance();
    audio->resumeMusic();  // no music ever started: nothing
    audio->stopMusic();
    EXPECT_EQ(takeSounds(), "");

    audio->setMusicVolume(0.0f);  // music is never gated by its volume
    audio->playMusic("Audio/Title");
    audio->setMusicVolume(0.6f);
    audio->pauseMusic();
    audio->resumeMusic();  // from the beginning
    EXPECT_EQ(takeSounds(),
              "play Audio/Title.mp3 loop 0 | volume 0 0.6 | pause 0 | stop 0 | play Audio/Title.mp3 loop 0.6");
    audio->stopMusic();
    audio->setMusicVolume(0.5f);  // nothing playing: no call
    audio->resumeMusic();
    EXPECT_EQ(audio->getCurrentMusicName(), "Audio/Title");
    EXPECT_EQ(takeSounds(), "stop 1 | play Audio/Title.mp3 loop 0.5");

    audio->setEffectExtension(".ogg");
    audio->preloadEffects({"Audio/Painting toppings 01", "Audio/Painting toppings 02"});
    audio->stopEffect(-1);  // nothing to stop
    audio->stopEffect(7);
    EXPECT_EQ(takeSounds(), "preload Audio/Painting toppings 01.ogg | preload Audio/Painting toppings 02.ogg | stop 7");
}

// A player whose plays all go on, except the ones it was told have ended.
class SoundingAudioPlayer : public ui_test::RecordingAudioPlayer {
public:
    using RecordingAudioPlayer::RecordingAudioPlayer;
    bool isPlaying(int id) override { return ended.count(id) == 0; }
    std::set<int> ended;
};

TEST_F(AudioManagerTest, TheEffectVolumeActsOnTheEffectsStillSounding) {
    auto owned = std::make_unique<SoundingAudioPlayer>(sounds_);
    SoundingAudioPlayer* player = owned.get();
    AudioManager* audio = AudioManager::getInstance();
    audio->setPlayer(std::move(owned));
    audio->setEffectVolume(1.0f);
    const int voice = audio->playEffect("Audio/Female 01");
    const int soft = audio->playEffectWithVolume("Audio/bubble", 0.5f);
    const int ended = audio->playEffect("Audio/countdown");
    const int stopped = audio->playEffect("Audio/countdown");
    audio->stopEffect(stopped);
    player->ended.insert(ended);
    takeSounds();

    audio->setEffectVolume(0.5f);  // each at its own share of the new volume; the ended and stopped ones alone
    EXPECT_EQ(takeSounds(), "volume " + std::to_string(voice) + " 0.5 | volume " + std::to_string(soft) + " 0.25");
    audio->setEffectVolume(0.0f);
    EXPECT_EQ(takeSounds(), "volume " + std::to_string(voice) + " 0 | volume " + std::to_string(soft) + " 0");
}

}  // namespace
