#pragma once
// The pause menu's tests: a fresh game (its profile in a temporary folder, the shipped tables, English) with an
// empty scene running under the menu, and the night shop and title scenes written down instead of built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "support/CaptionedButton.h"
#include "support/FreshCounterGame.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"
#include "ui/AdvButton.h"
#include "ui/ExpandMenuButton.h"
#include "ui/PauseMenuLayer.h"
#include "ui/PhotoDelegate.h"

namespace pause_menu_test {

using engine::testing::Harness;

// A scene below the menu that counts its photos.
struct CountingCamera : PhotoDelegate {
    void onPhotoTaken() override { ++photos; }
    int photos = 0;
};

class PauseMenuTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("pause-menu"));
        ASSERT_NO_THROW(test_support::openFreshGame());
        profile = PlayerProfile::getInstance();
        links_.slots.nightShopScene = [this](int flags, const std::string& tab) {
            shopsOpened.push_back(std::to_string(flags) + " " + tab);
            return engine::Scene::create();
        };
        links_.slots.titleScene = [this] {
            ++titlesOpened;
            return engine::Scene::create();
        };
        links_.apply();
    }
    void TearDown() override {
        test_support::closeFreshGame();
        RunningSceneTest::TearDown();
        folder_.remove();
    }

    // The menu in `mode` pushed over the running scene and entered, its column open at once.
    PauseMenuLayer* pushMenu(PauseMenuMode mode, PhotoDelegate* photo = nullptr) {
        PauseMenuLayer* menu = PauseMenuLayer::create(nullptr, false, engine::Vec2(1300, 760), mode, photo);
        if (!menu) return nullptr;
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(menu);
        engine::Director::getInstance()->pushScene(scene);
        stepFrames(1);
        return menu;
    }

    // The sub-button named `name` when the open column shows it, else nullptr.
    static AdvButton* shownButton(PauseMenuLayer* menu, const std::string& name) {
        auto* button = dynamic_cast<AdvButton*>(Harness::findByName(menu, name));
        return button && button->isVisible() ? button : nullptr;
    }

    // The names of the sub-buttons the open column shows, top to bottom.
    static std::string column(PauseMenuLayer* menu) {
        std::string names;
        for (const char* name :
             {PauseMenuLayer::SETTINGS_BUTTON, PauseMenuLayer::COLLECTION_BUTTON, PauseMenuLayer::RECIPE_BOOK_BUTTON,
              PauseMenuLayer::PHOTO_BUTTON, PauseMenuLayer::SHOP_BUTTON, PauseMenuLayer::HOME_BUTTON})
            if (shownButton(menu, name)) names += (names.empty() ? "" : " ") + std::string(name);
        return names;
    }

    static bool badgeShown(PauseMenuLayer* menu, const std::string& name) {
        engine::Node* button = Harness::findByName(menu, name);
        engine::Node* badge = button ? button->getChildByTag(PauseMenuLayer::BADGE_TAG) : nullptr;
        return badge && badge->isVisible();
    }

    PlayerProfile* profile = nullptr;
    std::vector<std::string> shopsOpened;
    int titlesOpened = 0;

private:
    test_support::TempWritableFolder folder_;
    test_support::ScopedScreenLinks links_;
};

}  // namespace pause_menu_test
