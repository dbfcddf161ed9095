#pragma once
// The reward and gift popups' tests: the toolkit's running scene, the game-state manager with the shipped
// sheet table, interior reloads written into the test's log, and popups the test holds after they close.
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "ui/UiTestSupport.h"

namespace reward_popups_test {

inline DecorItemInfo giftItem(int32_t id, const std::string& category, const std::string& type = "",
                              const std::string& subType = "", const std::string& slot = "") {
    DecorItemInfo item;
    item.id = id;
    item.category = category;
    item.label = "Gift " + std::to_string(id);
    item.type = type;
    item.subType = subType;
    item.slot = slot;
    item.spriteName = "gift_" + std::to_string(id);
    return item;
}

class RewardPopups : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        manager = GameManager::getInstance();
        manager->readSpriteSheetTable();
        ASSERT_TRUE(manager->hasSpriteSheet("RewardInfo")) << "the shipped sheet table lists it";
        profile = PlayerProfile::getInstance();
        reloads_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "INTERIOR_RELOAD", [this](engine::EventCustom*) { log_.push_back("reload"); });
    }
    void TearDown() override {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(reloads_);
        held_.clear();
        engine::AutoreleasePool::current().drain();
        UiTest::TearDown();
        GameManager::destroyInstance();
    }

    // Adds the popup to the scene; the test keeps a reference so it may ask a popup that has left.
    template <class T>
    T* show(T* popup) {
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        scene_->addChild(popup, 1000);
        held_.emplace_back(popup);
        return popup;
    }
    // Takes the held popups off the scene and lets them go.
    void dropHeld() {
        for (const auto& node : held_) node->removeFromParent();
        held_.clear();
        engine::AutoreleasePool::current().drain();
    }
    static bool sheetLoaded(const std::string& sheet) {
        return engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(sheet + "#0.ccz");
    }
    int users(const std::string& sheet) { return SheetHolds::getInstance()->users(sheet); }

    GameManager* manager = nullptr;
    PlayerProfile* profile = nullptr;

private:
    engine::EventListenerCustom* reloads_ = nullptr;
    std::vector<engine::RefPtr<engine::Node>> held_;
};

}  // namespace reward_popups_test
