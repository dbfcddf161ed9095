#pragma once
// The drawer tests' set-up: a fresh game (profile in a temporary folder, the game rules over the shipped
// tables), every sound written down, the real kitchen made with a host that answers the kitchen's questions
// with nothing, and the drawer carrying it on a running scene. The drawer's calls into the kitchen's container
// touches and tutorials are written down as words ("began", "ended"...).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "counter/DrawerLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/loading/GameDataLoad.h"
#include "kitchen/KitchenDelegate.h"
#include "support/QuietKitchenDelegate.h"
#include "kitchen/KitchenLayer.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "ui/UiTestSupport.h"

namespace drawer_test {

// A scene that hosts the kitchen and asks nothing of it.
class QuietKitchenHost : public test_support::QuietKitchenDelegate {
public:
    QuietKitchenHost() { keysOn = false; }
};

// The real kitchen with the drawer's calls into it written down as words ("began", "moved", "ended",
// "tutorials"). It takes no container touch, so the drawer's own panning is what the tests see.
class RecordingKitchen : public KitchenLayer {
public:
    static RecordingKitchen* create(KitchenDelegate* delegate, std::vector<std::string>* calls) {
        RecordingKitchen* kitchen =
            engine::createAndInit<RecordingKitchen>(delegate, std::set<int>{}, KitchenOptions());
        if (kitchen) kitchen->calls_ = calls;
        return kitchen;
    }
    bool containerTouchBegan(engine::Vec2) override {
        calls_->push_back("began");
        return false;
    }
    void containerTouchMoved(engine::Vec2, engine::Vec2) override { calls_->push_back("moved"); }
    void containerTouchEnded(engine::Vec2) override { calls_->push_back("ended"); }
    void checkOrderTutorials() override { calls_->push_back("tutorials"); }

private:
    std::vector<std::string>* calls_ = nullptr;
};

class DrawerTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("drawer"));
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->load();
        profile->setCurrentLanguage("en");
        ASSERT_NO_THROW(GameDataLoad::getInstance()->load());
        profile->setDay(2);
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
        kitchen = RecordingKitchen::create(&host_, &log_);
        ASSERT_NE(kitchen, nullptr);
        size = drawerSize(engine::Director::getInstance()->getVisibleSize());
        drawer = DrawerLayer::create(size, kitchen);
        ASSERT_NE(drawer, nullptr);
        scene_->addChild(drawer, 2);
        closedListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            DrawerLayer::kKitchenClosedEvent, [this](engine::EventCustom*) { ++closedEvents; });
    }
    void TearDown() override {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(closedListener_);
        RunningSceneTest::TearDown();
        folder_.remove();
    }

    // The size the scene gives its drawer: the whole window, as the counter does.
    virtual engine::Size drawerSize(const engine::Size& window) const { return window; }

    // The sounds played so far, joined by " | "; clears the list.
    std::string takeSounds() { return ui_test::takeJournal(*sounds_); }
    // Steps until the drawer's slide has surely ended and the kitchen has come to rest.
    void settle() { step(2.0f); }

    KitchenLayer* kitchen = nullptr;
    DrawerLayer* drawer = nullptr;
    engine::Size size;
    int closedEvents = 0;

private:
    QuietKitchenHost host_;
    test_support::TempWritableFolder folder_;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
    engine::EventListenerCustom* closedListener_ = nullptr;
};

}  // namespace drawer_test
