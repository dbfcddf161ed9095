#pragma once
// The title tests' set-up: the start-up fixture (temporary folder, fixed clock, loaded profile, a server that
// never answers), the game rules ready, and every sound written down. openTitle() runs a new title scene.
#include "app/AppTestSupport.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/GameManager.h"
#include "game/title/TitleRunFlags.h"
#include "game/loading/GameDataLoad.h"
#include "title/IntroLayer.h"
#include "ui/UiTestSupport.h"

namespace title_test {

class TitleTest : public app_test::StartUpTest {
protected:
    void SetUp() override {
        StartUpTest::SetUp();
        GameDataLoad::getInstance()->load();
        // These titles come later in the run: the start-up series of popups has its own suite (title_popups).
        TitleRunFlags::getInstance().titlePopupsShown = true;
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
    }

    static PlayerProfile* profile() { return PlayerProfile::getInstance(); }

    // A player of 30 who has seen the intro: no age gate, no first play.
    void makeReturningPlayer(uint32_t day) {
        profile()->setPlayerBirthDate(int32_t(now_ - 30 * 365 * 86400LL));
        profile()->setIntroCompleted(true);
        profile()->setDay(day);
        profile()->save();
    }

    IntroLayer* openTitle() {
        engine::testing::Harness::runScene(IntroLayer::createScene());
        stepFrames(1);
        return dynamic_cast<IntroLayer*>(engine::testing::Harness::findByName("intro"));
    }

    // The sounds played so far, " | "-separated; clears the list.
    std::string takeSounds() { return ui_test::takeJournal(*sounds_); }

    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace title_test
