#pragma once
// The counter scene's tests: a fresh game (profile in a temporary folder, a fixed calendar clock, the game rules
// over the shipped tables, English, the shared generator seeded), every sound written down and the log caught.
// openCounter() builds the day's counter as goToCounterScene does and runs it; a test that watches one of the
// counter's hooks builds its own host class instead. The days' lengths and the visit table can be set before the
// counter is built, as the tables would give them, so a test reaches closing time or a quiet day the way the game
// does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "core/RemoteConfig.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "game/visits/QuestSystem.h"
#include "support/CaptionedButton.h"
#include "support/CapturedLog.h"
#include "support/FreshCounterGame.h"
#include "support/MemoryTables.h"
#include "support/NodeBounds.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/UiTestSupport.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace counter_test {

using engine::testing::Harness;

// The visit table's header; rows follow its 21 columns, '#' between fields.
inline constexpr const char* kVisitTableHeader =
    "id#visit_count#days#chance#story_key#story_value#story_lock#conditions#timing#character#voice#dialogue#"
    "orders#value1#value2#value3#reaction_bad#reaction_mediocre#reaction_good#flag#number\n";

// A row of the visit table: a visit of `character` on `days` at `timing` ("pre", "day", "post"), holding when
// `conditions` hold, opening with `dialogue` and without an order.
inline std::string visitRow(const std::string& id, const std::string& days, const std::string& timing,
                            const std::string& conditions = "", const std::string& character = "m001",
                            const std::string& dialogue = "new_d1_1st_customer") {
    return id + "##" + days + "#####" + conditions + "#" + timing + "#" + character + "#m#" + dialogue + "#########\n";
}

class CounterSceneTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("counter"));
        ASSERT_NO_THROW(test_support::openFreshGame());
        profile = PlayerProfile::getInstance();
        manager = GameManager::getInstance();
        profile->resetProgress(true);  // a new game over the loaded catalogue: the shop's default tip jar
        DecorManager::getInstance()->resetShopSkinsToDefault();
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
        setRandomSeed(20230615);  // the same customers every run
        log.start();
    }
    void TearDown() override {
        test_support::closeFreshGame();
        log.stop();
        RunningSceneTest::TearDown();
        folder_.remove();
    }

    // The counter of `day` (the profile's day when 0) in a scene of its own, run by the Director and stepped one
    // frame. `Host` is the counter itself or a test's host that watches one of its hooks.
    template <class Host = CounterLayer>
    Host* openCounter(int day = 0, bool robbed = false, bool infested = false) {
        if (day > 0) profile->setDay(static_cast<uint32_t>(day));
        engine::Scene* scene = engine::Scene::create();
        Host* counter = engine::createAndInit<Host>(robbed, infested);
        if (!counter) return nullptr;
        scene->addChild(counter);
        Harness::runScene(scene);
        stepFrames(1);
        return counter;
    }

    // The shop has had its tablet for long and nothing bought waits for the delivery man, so no delivery man
    // opens the day and its first customer starts the clock.
    void ownTheTablet() {
        PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).buy(WriteMode::Active, "MyPad");
        profile->setString(PlayerProfile::kRecentlyPurchasedKey, "", false);
    }

    // No customer of the day's own walks in: the test places the ones it needs.
    static void holdArrivals(CounterLayer* counter) { counter->stopAllActionsByTag(CounterLayer::kArrivalActionTag); }

    // A customer standing in the line (behind any already there) who said these lines when ordering; its visit
    // (an "m001" without an order unless given) is the counter's.
    static Character* placeCustomer(CounterLayer* counter, const std::vector<std::string>& lines,
                                    CustomerVisit visit = {}) {
        if (visit.appearance.empty()) visit.appearance = visit.characterName.empty() ? "m001" : visit.characterName;
        if (visit.characterName.empty()) visit.characterName = visit.appearance;
        Character* customer = Character::createWithVisit(visit, counter, 1.0f);
        if (!customer) return nullptr;
        customer->transcript = lines;
        counter->getShopInterior()->placeQueuedCustomer(customer, false, false, 0);
        counter->setPendingVisit(visit);
        return customer;
    }

    // The days' lengths in seconds from day 1 on; days past the list last as long as its last.
    void useDayLengths(const std::vector<int>& seconds) {
        std::string table = "day#seconds#spare\n";
        for (size_t i = 0; i < seconds.size(); ++i)
            table += std::to_string(i + 1) + "#" + std::to_string(seconds[i]) + "#0\n";
        tables_.members["dayLengths.csv"] = table;
        manager->setTableSource(tables_.source());
        manager->loadDayLengths();
        manager->setTableSource(nullptr);
    }

    // The visit table the scheduler reads, in place of the shipped one (visitRow() makes a row).
    void useVisitTable(const std::string& rows) {
        tables_.members["quests.csv"] = std::string(kVisitTableHeader) + rows;
        QuestSystem* scheduler = QuestSystem::getInstance();
        scheduler->setVisitTableSource(tables_.source());
        scheduler->loadVisits("quests.csv");
        scheduler->setVisitTableSource(nullptr);
    }

    // Steps `every` seconds at a time until the test holds, at most `seconds`: in one large frame a time when
    // `every` is the harness's large step or more, else in the game's own frames.
    bool stepUntil(const std::function<bool()>& test, float seconds,
                   float every = engine::testing::Harness::ADVANCE_STEP_SECONDS) {
        for (float t = 0; t < seconds; t += every) {
            if (test()) return true;
            if (every >= engine::testing::Harness::ADVANCE_STEP_SECONDS) advance(every, every);
            else step(every);
        }
        return test();
    }
    // Steps frame by frame until the day's clock runs (the first customer of the day is on the way).
    bool stepUntilTheClockRuns(CounterLayer* counter, float seconds = 10.0f) {
        for (int frames = 0; frames < static_cast<int>(seconds * 90.0f); ++frames) {
            if (counter->isClockRunning()) return true;
            stepFrames(1);
        }
        return counter->isClockRunning();
    }

    // The centre of a node's box on screen.
    static engine::Vec2 screenCentre(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
    // A finger pressed at `from`, moved to `to` in `moves` steps (a frame each) and lifted there.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int moves = 8) {
        input().touchDown(from);
        stepFrames(1);
        for (int i = 1; i <= moves; ++i) {
            input().touchMove(from + (to - from) * (float(i) / float(moves)));
            stepFrames(1);
        }
        input().touchUp(to);
        stepFrames(1);
    }
    // The player drags the boxes on the counter (once they have come to rest) onto the customer, which serves
    // the order.
    void dropBoxesOn(CounterLayer* counter, Character* customer, int moves = 8) {
        const auto& boxes = counter->getShopInterior()->getCounterBoxes();
        ASSERT_FALSE(boxes.empty());
        ASSERT_TRUE(boxes.front()->isVisible());
        drag(screenCentre(boxes.front().get()), screenCentre(customer->body.get()), moves);
    }

    // The shown answer of that kind of the customer's bubble; nullptr until it shows.
    static engine::Node* answerOfKind(Character* customer, int kind) {
        if (!customer || !customer->getBubble()) return nullptr;
        for (engine::Node* child : customer->getBubble()->getChildren())
            if (child->getName().rfind("answer_", 0) == 0 && child->getTag() == kind && child->isVisible())
                return child;
        return nullptr;
    }

    // Whether the node is on screen: it and all its parents visible.
    static bool shownOnScreen(const engine::Node* node) { return test_support::shownOnScreen(node); }

    // The first button under `root` captioned `caption`, depth first.
    static AdvButton* buttonCaptioned(engine::Node* root, const std::string& caption) {
        return test_support::buttonCaptioned(root, caption);
    }
    // Every label's text under `root`, depth first.
    static std::vector<std::string> textsUnder(engine::Node* root) {
        std::vector<std::string> texts;
        for (engine::Node* child : root->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
            for (const std::string& text : textsUnder(child)) texts.push_back(text);
        }
        return texts;
    }

    std::string fileIn(const std::string& name) const { return folder_.path(name); }
    std::string takeSounds() { return ui_test::takeJournal(*sounds_); }

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;
    test_support::CapturedLog log;

private:
    test_support::TempWritableFolder folder_;
    test_support::MemoryTables tables_;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace counter_test
