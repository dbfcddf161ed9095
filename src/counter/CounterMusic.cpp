// The day's music at the counter and the clock's text that other scenes show.
#include "core/AudioManager.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/scene/Label.h"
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

void CounterLayer::changeMusic(bool startOfDay) {
    namespace d = countermusic_detail;
    hold_.musicName = DayMusic(*GameManager::getInstance(), *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
                          .track(d::kDayCounterMusicKind);
    hold_.musicChoice = chooseCounterMusic(shopInterior, hold_.musicName);
    switchCounterMusic(this, d::kMusicActionTag, startOfDay ? d::kStartOfDayFadeSeconds : d::kChangeFadeSeconds,
                       shopInterior, hold_.musicName, startOfDay);
}

void CounterLayer::restoreMusic(float fadeSeconds) {
    namespace d = countermusic_detail;
    if (hold_.musicName.empty())
        hold_.musicName =
            DayMusic(*GameManager::getInstance(), *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
                .track(d::kDayCounterMusicKind);
    hold_.musicChoice = chooseCounterMusic(shopInterior, hold_.musicName);
    switchCounterMusic(this, d::kMusicActionTag, fadeSeconds, shopInterior, hold_.musicName, false);
}

void CounterLayer::onBgmCheck() {
    namespace d = countermusic_detail;
    if (hold_.musicName.empty())
        hold_.musicName =
            DayMusic(*GameManager::getInstance(), *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
                .track(d::kDayCounterMusicKind);
    // Until the counter has chosen, the day's tune counts as chosen: a check that finds no decoration playing
    // leaves whatever plays (a visitor's theme) alone.
    if (hold_.musicChoice.empty()) hold_.musicChoice = hold_.musicName;
    const std::string choice = chooseCounterMusic(shopInterior, hold_.musicName);
    if (choice == hold_.musicChoice) return;
    hold_.musicChoice = choice;
    switchCounterMusic(this, d::kMusicActionTag, d::kDecorationFadeSeconds, shopInterior, hold_.musicName, false);
}

std::string CounterLayer::getClockText() const {
    std::string text = hud_.clockLabel ? hud_.clockLabel->getString() : std::string();
    if (hud_.meridiemLabel && !usesTwentyFourHourClock(getGameLanguageCode(false)))
        text += hud_.meridiemLabel->getString();
    return text;
}
