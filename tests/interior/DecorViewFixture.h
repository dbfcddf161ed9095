#pragma once
// The decoration helpers' tests: a running scene with the player profile in a temporary folder, a catalogue
// over rows held in memory, and a bare shop view (a node of the interior's size with a counter and a door
// frame) standing in for the shop view as the helpers' host. Frames are registered by hand, so a case says
// exactly which pictures exist.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "decor/DecorNodeFactory.h"
#include "decor/DecorViewHost.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "support/MemoryTables.h"
#include "ui/UiTestSupport.h"

namespace decor_view_test {

// The interior's size as a 1366-wide street makes it, and the counter the view stands its props on.
constexpr float kViewWidth = 1366;
constexpr float kViewHeight = 1024.5f;
constexpr float kCounterWidth = 1366;
constexpr float kCounterHeight = 400;

constexpr const char* kItemsHeader =
    "id#category#name#type#sub_type#set#slot#animation#z_order#first_day#hidden#note#price_funds#price_gems#spare#"
    "sprite#own_sheet#spare2#sheets#size#description#number#conditions#extra\n";

// One items.csv line: (id, category, sub-type, set, slot, sprite, sheets) over empty columns (24 in all).
inline std::string itemLine(int id, const std::string& category, const std::string& subType, const std::string& set,
                            const std::string& slot, const std::string& sprite, const std::string& sheets = "") {
    std::vector<std::string> cells(24);
    cells[0] = std::to_string(id);
    cells[1] = category;
    cells[2] = "Item " + std::to_string(id);
    cells[3] = subType;
    cells[4] = subType;
    cells[5] = set;
    cells[6] = slot;
    cells[8] = "0";
    cells[15] = sprite;
    cells[18] = sheets;
    cells[19] = "SMALL";
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) line += (i ? "#" : "") + cells[i];
    return line + "\n";
}

// A record as the catalogue hands it out, with the fields the factory reads.
inline DecorItemInfo record(int id, const std::string& subType, const std::string& sprite, const std::string& slot,
                            const std::string& sheets = "", int frames = 1, int placement = 0) {
    DecorItemInfo item;
    item.id = id;
    item.category = "0_SHOP_ITEM";
    item.type = subType == "TABLES" || subType == "T_ITEM" ? "TABLES" : "DECORATION";
    item.subType = subType;
    item.slot = slot;
    item.spriteName = sprite;
    item.spriteSheets = sheets;
    item.frameCount = frames;
    item.frameDelay = 0.1f;
    item.placement = placement;
    return item;
}

class TestShopView : public DecorViewHost {
public:
    TestShopView() {
        view = engine::Node::create();
        view->setContentSize(engine::Size(kViewWidth, kViewHeight));
        counter = engine::Sprite::create();
        counter->setContentSize(engine::Size(kCounterWidth, kCounterHeight));
        view->addChild(counter.get(), 101);
        doorFrame = engine::Sprite::create();
        view->addChild(doorFrame.get(), 11);
    }
    engine::Node* getDecorView() override { return view.get(); }
    engine::Sprite* getDecorCounter() override { return counter.get(); }
    engine::Sprite* getDecorDoorFrame() override { return doorFrame.get(); }
    bool isDecorPreview() const override { return preview; }
    float getDecorClock() const override { return clock; }
    void onTipJarPlaced(engine::Node*) override { ++tipJarsShown; }
    std::string getFloorTextureFile() const override { return floor; }
    void setFloorTexture(const std::string& file) override { floor = file; }
    std::string getWallTextureFile() const override { return wall; }
    void setWallTexture(const std::string& file) override { wall = file; }
    std::string getBoxSheet() const override { return box; }
    void setBoxSheet(const std::string& sheet) override { box = sheet; }

    engine::RefPtr<engine::Node> view;
    engine::RefPtr<engine::Sprite> counter;
    engine::RefPtr<engine::Sprite> doorFrame;
    bool preview = false;
    float clock = 0;
    int tipJarsShown = 0;
    std::string floor, wall, box;
};

class DecorViewTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        game = GameManager::getInstance();
        profile = PlayerProfile::getInstance();
        decor = DecorManager::getInstance();
        decor->setTableSource(tables_.source());
        tables_.members["itemCategories.csv"] =
            "category#icon#caption#conditions#enabled#tab#tab_icon#tab_caption#tab_conditions#tab_enabled\n"
            "0_SHOP_ITEM#i#Shop##1#DECORATION#t#Decor##1\n";
        shop = std::make_unique<TestShopView>();
        scene_->addChild(shop->view.get());
        factory = std::make_unique<DecorNodeFactory>(*shop);
    }
    void TearDown() override {
        for (engine::EventListenerCustom* listener : listeners_)
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        factory.reset();
        shop->view->removeFromParent();
        shop.reset();
        UiTest::TearDown();
        DecorManager::destroyInstance();
        GameManager::destroyInstance();
    }

    // Registers a plain frame of that size (points) under `name`.
    static void addFrame(const std::string& name, int width = 40, int height = 30) {
        engine::Image image(width, height);
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, float(width), float(height))), name);
    }
    void loadItems(const std::string& rows) {
        tables_.members["items.csv"] = std::string(kItemsHeader) + rows;
        decor->loadData();
    }
    // Writes the event's name into the test's log whenever it is posted.
    void listen(const std::string& event) {
        listeners_.push_back(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            event, [this, event](engine::EventCustom*) { log_.push_back(event); }));
    }
    int users(const std::string& sheet) { return SheetHolds::getInstance()->users(sheet); }
    std::vector<int> placedIds() const {
        std::vector<int> ids;
        for (const PlacedDecor& placed : factory->getPlacedDecor()) ids.push_back(placed.info.id);
        return ids;
    }

    GameManager* game = nullptr;
    PlayerProfile* profile = nullptr;
    DecorManager* decor = nullptr;
    std::unique_ptr<TestShopView> shop;
    std::unique_ptr<DecorNodeFactory> factory;

private:
    test_support::MemoryTables tables_;
    std::vector<engine::EventListenerCustom*> listeners_;
};

}  // namespace decor_view_test
