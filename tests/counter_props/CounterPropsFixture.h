#pragma once
// The counter props' tests: the shop view's running scene with a fresh profile and the shipped catalogue
// (interior/ShopViewFixture.h), frames registered by hand where a case needs a picture to exist, and a host
// standing in for the counter scene that the tablet reaches.
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "decor/TabletHost.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/RenderTexture.h"
#include "game/SheetHolds.h"
#include "interior/ShopViewFixture.h"

namespace counter_props_test {

// The counter scene as the tablet sees it: records what the tablet asked for.
class FakeTabletHost : public TabletHost {
public:
    std::string getClockText() const override { return "9:00"; }
    engine::RenderTexture* captureScreen() override { return nullptr; }
    engine::Vec2 getMoneyMeterPosition() override { return engine::Vec2(); }
    engine::Vec2 getMeterPositionA() override { return engine::Vec2(); }
    bool openTablet(const std::string& page) override {
        opened.push_back(page);
        return true;
    }
    void openAchievementsApp() override { ++achievementsOpened; }
    void openTabletTimeline() override { ++timelinesOpened; }
    std::vector<uint32_t> getQuestAmounts() const override { return amounts; }

    std::vector<std::string> opened;
    int achievementsOpened = 0;
    int timelinesOpened = 0;
    std::vector<uint32_t> amounts = {0, 0, 0, 0, 0};
};

class CounterPropsTest : public shop_view_test::ShopView {
protected:
    void SetUp() override {
        ShopView::SetUp();
        // The tables the props read: misc lines, flowers and the daily quests.
        CSVManager* tables = CSVManager::getInstance();
        tables->loadLineTables();
        tables->loadFlowerItems();
        tables->loadMyPadQuests();
        tables->loadMyPadPremiumQuests();
    }
    // A shop view of the profile as it is now, built with the configuration the counter uses but for `preview`.
    ShopInteriorController* buildView(bool preview = false, bool withProps = true) {
        ShopInteriorConfig config = ShopInteriorController::configFromProfile();
        config.previewMode = preview ? 1 : 0;
        config.withCounterProps = withProps ? 1 : 0;
        return placeView(config);
    }
    ShopInteriorController* placeView(const ShopInteriorConfig& config) {
        ShopInteriorController* view =
            ShopInteriorController::create(ShopInteriorController::boxColourCodeFromProfile(), 0, config);
        if (view) scene_->addChild(view);
        return view;
    }
    // Takes the view off the scene and lets it go at once.
    static void destroy(ShopInteriorController* view) {
        view->removeFromParent();
        engine::AutoreleasePool::current().drain();
    }
    int sheetUsers(const std::string& sheet) { return SheetHolds::getInstance()->users(sheet); }
};

}  // namespace counter_props_test
