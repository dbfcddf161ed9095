#pragma once
// The kitchen props' set-up: the pizza tests' fresh game and running scene, with the kitchen's own sheets held
// as the kitchen holds them ("Kitchen Sprites" for bins and spots, "Zuzuz Warmer Sprites" for the warmer), and
// a small warmer catalogue (a default, a golden and a wooden skin) served from memory.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "kitchen/KitchenFixture.h"
#include "kitchen/ToppingContainer.h"
#include "kitchen/ZuzuzSpot.h"
#include "kitchen/ZuzuzWarmer.h"
#include "support/MemoryTables.h"

namespace kitchen_props_test {

constexpr int kGarlic = 18;  // carries the stock-only flag
constexpr int kDefaultWarmer = 402;
constexpr int kGoldenWarmer = 403;
constexpr int kWoodenWarmer = 404;

// One WARMER row of items.csv over empty columns.
inline std::string warmerRow(int id, const std::string& set, const std::string& sprite) {
    std::vector<std::string> cells(24);
    cells[0] = std::to_string(id);
    cells[1] = "0_SHOP_ITEM";
    cells[2] = "Warmer " + std::to_string(id);
    cells[3] = "KITCHEN";
    cells[4] = "WARMER";
    cells[5] = set;
    cells[6] = "WARMER";
    cells[8] = "0";
    cells[15] = sprite;
    cells[19] = "SMALL";
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) line += (i ? "#" : "") + cells[i];
    return line + "\n";
}

class KitchenPropsTest : public kitchen_test::KitchenTest {
protected:
    void SetUp() override {
        KitchenTest::SetUp();
        DecorManager* decor = DecorManager::getInstance();
        decor->setTableSource(catalogue_.source());
        catalogue_.members["itemCategories.csv"] =
            "category#icon#caption#conditions#enabled#tab#tab_icon#tab_caption#tab_conditions#tab_enabled\n"
            "0_SHOP_ITEM#i#Shop##1#DECORATION#t#Decor##1\n";
        catalogue_.members["items.csv"] =
            "id#category#name#type#sub_type#set#slot#animation#z_order#first_day#hidden#note#price_funds#price_gems#"
            "spare#sprite#own_sheet#spare2#sheets#size#description#number#conditions#extra\n" +
            warmerRow(kDefaultWarmer, "DEFAULT", "warmer_default") +
            warmerRow(kGoldenWarmer, "GOLDEN_SET", "warmer_golden") +
            warmerRow(kWoodenWarmer, "WOODEN_SET", "warmer_wooden");
        decor->loadData();
        for (const char* sheet : kHeldSheets) SheetHolds::getInstance()->load(sheet);
    }
    void TearDown() override {
        for (const char* sheet : kHeldSheets) SheetHolds::getInstance()->unload(sheet);
        KitchenTest::TearDown();
        DecorManager::destroyInstance();
    }

    // A bin on stage whose actions write "<action>:<topping>" into the log.
    ToppingContainer* bin(int toppingId, bool withBar = true, const std::string& frame = "sprites/container_default") {
        ToppingContainer* container =
            ToppingContainer::create(toppingId, withBar, frame, [this](ToppingContainer* from, auto action) {
                const char* word = action == ToppingContainer::ContainerAction::ToppingRanOut ? "ranout"
                                   : action == ToppingContainer::ContainerAction::AddTopping  ? "add"
                                                                                              : "remove";
                actions_.push_back(std::string(word) + ":" + std::to_string(from->toppingId));
            });
        EXPECT_NE(container, nullptr);
        if (container) scene_->addChild(container);
        return container;
    }
    ZuzuzWarmer* warmer() {
        ZuzuzWarmer* made = ZuzuzWarmer::create();
        EXPECT_NE(made, nullptr);
        if (made) scene_->addChild(made);
        return made;
    }
    // Wears that warmer; the default one is owned too, or a new warmer would put it on.
    void wearWarmer(int id) {
        profile->unlockDecor(kDefaultWarmer, WriteMode::Active);
        profile->unlockDecor(id, WriteMode::Active);
        profile->setCurrentZuzuzWarmer(id, WriteMode::Active);
    }
    // A pizza at a station of the kitchen, on stage.
    Zuzuz* pizzaAt(int stage) {
        Zuzuz* pizza = fromCodes("[tms, ch, pe]");
        if (pizza) pizza->stage = stage;
        return pizza;
    }
    static engine::SpriteFrame* frameNamed(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    int users(const std::string& sheet) { return SheetHolds::getInstance()->users(sheet); }
    // The bins' actions so far, space-separated; clears the list.
    std::string takeActions() {
        std::string joined;
        for (const std::string& word : actions_) joined += (joined.empty() ? "" : " ") + word;
        actions_.clear();
        return joined;
    }
    std::vector<std::string> actions_;

    static constexpr const char* kHeldSheets[] = {"Kitchen Sprites", "Zuzuz Warmer Sprites"};

private:
    test_support::MemoryTables catalogue_;
};

}  // namespace kitchen_props_test
