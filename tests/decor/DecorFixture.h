#pragma once
// A fresh catalogue over tables held in memory, with a loaded (empty) player profile in a temporary folder and
// the engine log captured; the tables' rows are written with decor/DecorRows.h.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "decor/DecorRows.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "game/decor/DecorManager.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/MemoryTables.h"
#include "support/WiredLayers.h"

namespace decor_test {

class DecorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("decor"));
        engine::resetLogOnce();
        log_.start();
        profile = PlayerProfile::getInstance();
        profile->load();
        decor = DecorManager::getInstance();
        decor->setTableSource(tables_.source());
        tables_.members["itemCategories.csv"] =
            std::string(kCategoriesHeader) + "0_SHOP_ITEM#i#Shop##1#DECORATION#t#Decor##1\n";
    }
    void TearDown() override {
        fresh_.end();
        log_.stop();
        // No frame runs in these tests, so what they autoreleased (event listeners) is released here.
        engine::AutoreleasePool::current().drain();
    }

    // Loads the catalogue from these items.csv rows.
    void loadItems(const std::string& rows) {
        tables_.members["items.csv"] = std::string(kItemsHeader) + rows;
        decor->loadData();
    }
    // A condition that holds on a new profile (the story starts in chapter 1) and one that fails there.
    static constexpr const char* kHolds = "current_chapter<2";
    static constexpr const char* kFails = "current_chapter>1";

    PlayerProfile* profile = nullptr;
    DecorManager* decor = nullptr;
    test_support::CapturedLog log_;
    test_support::MemoryTables tables_;

private:
    test_support::FreshSingletons fresh_;
};

}  // namespace decor_test
