#pragma once
// The seasonal events' scene tests: a fresh game at noon on 15 June 2023 (UTC) over the shipped tables, the
// engine running an empty scene, and a remote configuration that switches events on around today.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "support/FakeConfigServer.h"
#include "support/FreshCounterGame.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"

namespace events_seasonal_test {

class SeasonalSceneTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("events_seasonal"));
        ASSERT_NO_THROW(test_support::openFreshGame());
        profile = PlayerProfile::getInstance();
    }
    void TearDown() override {
        engine::AutoreleasePool::current().drain();
        test_support::closeFreshGame();
        RunningSceneTest::TearDown();
        folder_.remove();
    }
    // The configuration with these events on from 6/12 to 6/20.
    void switchOn(const std::vector<std::string>& prefixes) {
        engine::ValueMap values;
        for (const std::string& prefix : prefixes) {
            values[prefix + "_ENABLED"] = engine::Value(true);
            values[prefix + "_START_DATE"] = engine::Value(std::string("6/12"));
            values[prefix + "_END_DATE"] = engine::Value(std::string("6/20"));
        }
        RemoteConfig* config = RemoteConfig::getInstance();
        config->clearValues();
        config->setTransport(std::make_unique<FakeConfigServer>(values));
        config->request([](bool) {});
    }
    static engine::Node* named(const std::string& name) { return engine::testing::Harness::findByName(name); }
    static void step(float seconds) { engine::testing::Harness::advance(seconds); }
    // A tap at the centre of the node, as the player would make it.
    static void tapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        input().tap(node->convertToWorldSpace(engine::Vec2(size.width, size.height) * 0.5f));
    }

    PlayerProfile* profile = nullptr;

private:
    test_support::TempWritableFolder folder_;
};

}  // namespace events_seasonal_test
