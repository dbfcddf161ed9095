// The day's music at the counter and the clock's text that other scenes show.
#include "core/AudioManager.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/scene/Label.h"
#include "game/GameManager.h"
#include "ui/MusicFade.h"

namespace countermusic_detail {
// The music fades out faster when the day starts, so its jingle is not kept waiting.
constexpr float kStartOfDayFadeSeconds = 1.0f;
constexpr float kChangeFadeSeconds = 2.0f;
constexpr const char* kStartOfDaySound = "Audio/Start Of The Day";
// The day's counter asks the game for the tune of scene kind 0.
constexpr int kDayCounterMusicKind = 0;
// The music's fades run under this action tag on the scene, so a new change replaces one still fading.
constexpr int kMusicActionTag = 56;

}  // namespace countermusic_detail

namespace {
// Fades the music out over `fadeSeconds` under the scene's music tag, then plays `name`, or the shop's own
// decoration music when one plays, at the player's volume.
void switchCounterMusic(engine::Node* scene, int tag, float fadeSeconds, ShopInteriorController* interior,
                        std::string name, bool startOfDay) {
    scene->stopActionByTag(tag);
    auto play = engine::CallFunc::create([interior, name, startOfDay] {
        std::string track = name;
        if (interior) {
            const std::string decorMusic = interior->getPlayingMusicTrack();
            if (!decorMusic.empty()) track = decorMusic;
        }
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
    hold_.musicName = GameManager::getInstance()->getBackgroundMusic(d::kDayCounterMusicKind);
    switchCounterMusic(this, d::kMusicActionTag, startOfDay ? d::kStartOfDayFadeSeconds : d::kChangeFadeSeconds,
                       shopInterior, hold_.musicName, startOfDay);
}

void CounterLayer::restoreMusic(float fadeSeconds) {
    namespace d = countermusic_detail;
    if (hold_.musicName.empty())
        hold_.musicName = GameManager::getInstance()->getBackgroundMusic(d::kDayCounterMusicKind);
    switchCounterMusic(this, d::kMusicActionTag, fadeSeconds, shopInterior, hold_.musicName, false);
}

std::string CounterLayer::getClockText() const {
    std::string text = hud_.clockLabel ? hud_.clockLabel->getString() : std::string();
    if (hud_.meridiemLabel && !usesTwentyFourHourClock(getGameLanguageCode(false)))
        text += hud_.meridiemLabel->getString();
    return text;
}
