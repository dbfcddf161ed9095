#pragma once
// The counter's tutorial answers and its delivery-app orders: the counter scene's fresh game (a new game at noon
// of a summer day over the shipped tables, English, every sound written down); the day's counter built and
// running with its own customers held back, the shared generator seeded, and no tutorial step left over from an
// earlier test. StoryHost lets a test give the counter a tablet device (the shop interior builds none yet), see
// how the pause menu was asked for, and build a counter without its column of event buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterSceneFixture.h"
#include "game/dialogue/DialogueSystem.h"
#include "quests/TutorialOverlay.h"
#include "quests/TutorialSystem.h"
#include "ui/MacroText.h"

namespace tutorial_delivery_test {

using engine::testing::Harness;

// A line of stories.csv as a customer shows it.
inline std::string spoken(const std::string& lineId) {
    return macroText(DialogueSystem::getInstance()->getLine(lineId).text, false);
}

// The day's counter with a tablet device a test may give it (the shop interior builds none yet) and the pause
// menu's requests written down; built with or without its column of event buttons.
class StoryHost : public CounterLayer {
public:
    // The tablet device the counter points at (none unless a test gives one).
    engine::Node* tabletDevice = nullptr;
    // What each request for the pause menu passed: whether the day had not started yet.
    std::vector<bool> pauseMenuRequests;

protected:
    engine::Node* findTabletDevice() const override { return tabletDevice; }
    engine::Node* openPauseMenuForTutorial(bool dayNotStarted) override {
        pauseMenuRequests.push_back(dayNotStarted);
        return CounterLayer::openPauseMenuForTutorial(dayNotStarted);
    }
};

// The same counter whose HUD has no column of event buttons.
class RowlessStoryHost : public StoryHost {
protected:
    CounterEventButtonLayer* makeEventRow() override { return nullptr; }
};

class TutorialDeliveryTest : public counter_test::CounterSceneTest {
protected:
    void SetUp() override {
        resetTutorial();
        CounterSceneTest::SetUp();
    }
    void TearDown() override {
        resetTutorial();
        CounterSceneTest::TearDown();
    }

    static void resetTutorial() {
        TutorialSystem* tutorials = TutorialSystem::getInstance();
        tutorials->clearOverlayNodes();
        tutorials->step = 0;
        tutorials->active = false;
    }

    // The counter of `dayNumber` in a scene of its own, run by the Director and stepped one frame.
    template <class Host = StoryHost>
    Host* openCounter(int dayNumber = 5) {
        Host* counter = CounterSceneTest::openCounter<Host>(dayNumber);
        // The day's own first customer is kept away: each test places the customers it needs.
        if (counter) holdArrivals(counter);
        return counter;
    }

    // A customer standing at the counter; the counter's visit is the same.
    static Character* placeCustomer(StoryHost* counter, CustomerVisit visit = {}) {
        Character* customer = CounterSceneTest::placeCustomer(counter, {}, std::move(visit));
        if (customer) customer->patienceLimit = 1000.0f;
        return customer;
    }

    // The tutorial overlays that are children of this node.
    static std::vector<TutorialOverlay*> overlaysIn(engine::Node* parent) {
        std::vector<TutorialOverlay*> found;
        for (engine::Node* child : parent->getChildren())
            if (auto* overlay = dynamic_cast<TutorialOverlay*>(child)) found.push_back(overlay);
        return found;
    }

    static std::string lastLine(const Character* customer) {
        return customer && !customer->transcript.empty() ? customer->transcript.back() : std::string();
    }
};

}  // namespace tutorial_delivery_test
