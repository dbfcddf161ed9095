#pragma once
// The counter's story hooks and customer callbacks under test: the counter scene's fresh game (a new game at noon
// of 15 June 2023 over the shipped tables, English, the log caught) with the sheet the start-up loads, and the
// day's counter of a chosen day built and running with the day's own arrivals held back. RowlessCounter is a
// counter built without its column of event buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterSceneFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/FakeConfigServer.h"

namespace counter_story_hooks_test {

using engine::testing::Harness;

// A counter whose HUD has no column of event buttons.
class RowlessCounter : public CounterLayer {
protected:
    CounterEventButtonLayer* makeEventRow() override { return nullptr; }
};

class CounterStoryHooksTest : public counter_test::CounterSceneTest {
protected:
    void SetUp() override {
        CounterSceneTest::SetUp();
        // The sheet the start-up loads: the banner's paper and the gift frame.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI Sprites#1.ccz");
    }

    // The counter of `day` in a scene of its own, run and stepped once, with the day's arrivals held back.
    template <class Host = CounterLayer>
    Host* openCounter(int day) {
        Host* counter = CounterSceneTest::openCounter<Host>(day);
        if (!counter) return nullptr;
        // No customer of the day's own walks in: the tests place the ones they need.
        holdArrivals(counter);
        counterScene = counter->getScene();
        return counter;
    }

    // A customer in the line (behind any already there) with this visit id.
    static Character* placeCustomer(CounterLayer* counter, const std::string& visitId = "") {
        CustomerVisit visit;
        visit.appearance = "m001";
        visit.characterName = "m001";
        visit.auxText = visitId;
        Character* customer = Character::createWithVisit(visit, counter, 1.0f);
        if (!customer) return nullptr;
        counter->getShopInterior()->placeQueuedCustomer(customer, false, false, 0);
        return customer;
    }

    // The remote switches of the three-day event, with a window around 15 June when `inWindow`.
    static void configureThreeDayEvent(bool enabled, bool inWindow) {
        engine::ValueMap values;
        values["3D_EVENT_NEW_ENABLED"] = engine::Value(enabled);
        values["3D_EVENT_NEW_START_DATE"] = engine::Value(inWindow ? "6/10" : "7/10");
        values["3D_EVENT_NEW_END_DATE"] = engine::Value(inWindow ? "6/20" : "7/20");
        answerRemoteConfigWith(values);
        setServerClockOffset(0);
    }

    static engine::Node* named(const std::string& name) { return Harness::findByName(name); }
    static engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

    engine::Scene* counterScene = nullptr;
};

}  // namespace counter_story_hooks_test
