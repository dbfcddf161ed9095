#pragma once
// The visit scenes' suites: a fresh game over the shipped tables (the counter's fixture), with helpers that push
// Keh's or Revovure's shop as the investigation app does, tap what the player sees, and walk a talk through.
#include <string>

#include "counter/CounterSceneFixture.h"
#include "engine/ui/ScrollView.h"
#include "game/story/SealingSession.h"
#include "quests/TutorialSystem.h"
#include "story/SceneKehShop.h"
#include "story/SceneRevovureShop.h"
#include "ui/CoinMeter.h"

namespace visits_test {

class VisitSceneTest : public counter_test::CounterSceneTest {
protected:
    void SetUp() override {
        CounterSceneTest::SetUp();
        TutorialSystem::getInstance()->step = 0;
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI Sprites#1.ccz");
    }
    void TearDown() override {
        TutorialSystem::getInstance()->step = 0;
        CounterSceneTest::TearDown();
    }

    // The shop pushed over the running scene and stepped in; nullptr when it could not be built.
    template <class Shop>
    Shop* openShop(const std::string& visitId, bool investigation) {
        engine::Scene* scene = Shop::createScene(visitId, investigation);
        if (!scene || scene->getChildren().empty()) return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        step(0.1f);
        return dynamic_cast<Shop*>(scene->getChildren().front());
    }
    SceneKehShop* openKeh(const std::string& visitId = sealing::kFirstVisit, bool investigation = true) {
        return openShop<SceneKehShop>(visitId, investigation);
    }

    // A point on the host standing in the picture, low on his right side, clear of the props around him.
    static engine::Vec2 onFigure(VisitingScene* visit) {
        engine::Node* figure = visit->getFullBodyFigure();
        const engine::Rect box = figure->getBoundingBox();
        return figure->getParent()->convertToWorldSpace(
            engine::Vec2(box.getMaxX() - 0.06f * box.size.width, box.getMinY() + 0.2f * box.size.height));
    }
    // A tap on the centre of a node of the picture.
    void tapOn(const engine::Node* node) {
        input().tap(screenCentre(node));
        step(0.05f);
    }
    // A tap on the picture where nothing lies: the top-left corner of the screen.
    void tapNothing() {
        input().tap(engine::Vec2(30, engine::Director::getInstance()->getVisibleSize().height - 150));
        step(0.05f);
    }
    // Taps the host standing in the picture and waits until the talk has started (busy state 2).
    bool talkTo(VisitingScene* visit) {
        if (!visit->getFullBodyFigure()) return false;
        input().tap(onFigure(visit));
        return stepUntil([visit] { return visit->getBusyState() == VisitingScene::kInDialogue; }, 5.0f);
    }
    // The answer captioned `caption` in the bubble of `figure`, tapped once the line is typed out and the
    // answers show.
    bool answer(Character* figure, const std::string& caption) {
        if (!figure) return false;
        AdvButton* button = nullptr;
        if (!stepUntil(
                [&] {
                    button = figure->getBubble() ? buttonCaptioned(figure->getBubble(), caption) : nullptr;
                    return button && shownOnScreen(button);
                },
                10.0f))
            return false;
        input().tapNode(button);
        step(0.1f);
        return true;
    }
    static std::string meterText(VisitingScene* visit) {
        return visit->getHappinessLabel() ? visit->getHappinessLabel()->getString() : "";
    }
};

}  // namespace visits_test
