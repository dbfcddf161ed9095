#include "counter/CounterMusic.h"

#include <string>

#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "game/GameManager.h"
#include "game/events/DayMusic.h"
#include "ui/MusicFade.h"

namespace countermusic_detail {
// The music fades out faster when the day starts, so its jingle is not kept waiting.
constexpr float kStartOfDayFadeSeconds = 1.0f;
constexpr float kChangeFadeSeconds = 2.0f;
// A music decoration switched on or off: the shop follows it with a short fade.
constexpr float kDecorationFadeSeconds = 1.0f;
constexpr const char* kStartOfDaySound = "Audio/Start Of The Day";
// The day's counter asks the game for the tune of scene kind 0.
constexpr int kDayCounterMusicKind = 0;
// The music's fades run under this action tag on the scene, so a new change replaces one still fading.
constexpr int kMusicActionTag = 56;

}  // namespace countermusic_detail

namespace {
// The track the counter plays now: the shop's playing music decoration, else `dayTune`.
std::string chooseCounterMusic(const ShopInteriorController* interior, const std::string& dayTune) {
    const std::string decorMusic = interior ? interior->getPlayingMusicTrack() : std::string();
    return decorMusic.empty() ? dayTune : decorMusic;
}

// Fades the music out over `fadeSeconds` under the scene's music tag, then plays `name`, or the shop's own
// decoration music when one plays, at the player's volume.
void switchCounterMusic(engine::Node* scene, int tag, float fadeSeconds, ShopInteriorController* interior,
                        std::string name, bool startOfDay) {
    scene->stopActionByTag(tag);
    auto play = engine::CallFunc::create([interior, name, startOfDay] {
        const std::string track = chooseCounterMusic(interior, name);
        AudioManager* audio = AudioManager::getInstance();
        audio->playMusic(track);
        audio->setMusicVolume(PlayerProfile::getInstance()->getMusicVolume());
        if (startOfDay) audio->playEffect(countermusic_detail::kStartOfDaySound);
    });
    engine::Action* fade = engine::Sequence::create(MusicFade::create(fadeSeconds, 0.0f), play, nullptr);
    fade->setTag(tag);
    scene->runAction(fade);
}
}  // namespace

void CounterMusic::change(bool startOfDay) {
    namespace d = countermusic_detail;
    if (!counter_) return;
    musicName_ = DayMusic(*GameManager::getInstance(), *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
                     .track(d::kDayCounterMusicKind);
    musicChoice_ = chooseCounterMusic(shop_, musicName_);
    switchCounterMusic(counter_, d::kMusicActionTag, startOfDay ? d::kStartOfDayFadeSeconds : d::kChangeFadeSeconds,
                       shop_, musicName_, startOfDay);
}

void CounterMusic::restore(float fadeSeconds) {
    namespace d = countermusic_detail;
    if (!counter_) return;
    if (musicName_.empty())
        musicName_ = DayMusic(*GameManager::getInstance(), *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
                         .track(d::kDayCounterMusicKind);
    musicChoice_ = chooseCounterMusic(shop_, musicName_);
    switchCounterMusic(counter_, d::kMusicActionTag, fadeSeconds, shop_, musicName_, false);
}

void CounterMusic::check() {
    namespace d = countermusic_detail;
    if (!counter_) return;
    if (musicName_.empty())
        musicName_ = DayMusic(*GameManager::getInstance(), *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
                         .track(d::kDayCounterMusicKind);
    // Until the counter has chosen, the day's tune counts as chosen: a check that finds no decoration playing
    // leaves whatever plays (a visitor's theme) alone.
    if (musicChoice_.empty()) musicChoice_ = musicName_;
    const std::string choice = chooseCounterMusic(shop_, musicName_);
    if (choice == musicChoice_) return;
    musicChoice_ = choice;
    switchCounterMusic(counter_, d::kMusicActionTag, d::kDecorationFadeSeconds, shop_, musicName_, false);
}
