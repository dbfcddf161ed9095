#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Singleton.h"
#include "engine/base/Utils.h"
#include "engine/base/WorkBudget.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/Director.h"
#include "engine/services/Scheduler.h"
#include "engine/testing/HarnessTest.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Scene;
using engine::testing::Harness;

// Writes every lifecycle call as "<name>:<call>" into a shared journal.
class JournalScene : public Scene {
public:
    static JournalScene* create(const std::string& name, std::vector<std::string>* journal) {
        auto* scene = new JournalScene();
        scene->name_ = name;
        scene->journal_ = journal;
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("finish");
    }
    void onExitTransitionDidStart() override {
        note("exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Scene::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Scene::cleanup();
    }

private:
    void note(const std::string& call) { journal_->push_back(name_ + ":" + call); }
    std::vector<std::string>* journal_ = nullptr;
};

class DirectorTest : public engine::testing::HarnessTest {
protected:
    // The fixture keeps the scenes alive across frames, as a caller holding them would.
    JournalScene* make(const std::string& name) {
        held.emplace_back(JournalScene::create(name, &journal));
        return held.back().get();
    }
    void TearDown() override {
        held.clear();
        HarnessTest::TearDown();
    }
    // Runs the scenes as a stack, bottom first, and forgets the calls that took.
    void stackOf(const std::vector<JournalScene*>& scenes) {
        director->runWithScene(scenes.front());
        for (size_t i = 1; i < scenes.size(); ++i) director->pushScene(scenes[i]);
        Harness::stepFrames(1);
        journal.clear();
    }
    using Journal = std::vector<std::string>;
    Journal journal;
    std::vector<engine::RefPtr<JournalScene>> held;
    Director* director = Director::getInstance();
};

TEST_F(DirectorTest, SceneChangesWaitForTheNextFrame) {
    auto* a = make("A");
    director->runWithScene(a);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_TRUE(journal.empty());
    Harness::stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), a);
    EXPECT_EQ(journal, (Journal{"A:enter", "A:finish"}));

    journal.clear();
    auto* b = make("B");
    director->replaceScene(b);
    EXPECT_EQ(director->getRunningScene(), a);
    Harness::stepFrames(1);
    EXPECT_EQ(journal, (Journal{"A:exitStart", "A:exit", "A:cleanup", "B:enter", "B:finish"}));
    EXPECT_EQ(director->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, PushKeepsTheCoveredSceneAndPopShowsItAgain) {
    auto* a = make("A");
    auto* b = make("B");
    stackOf({a});
    int aTicks = 0;
    a->schedule([&](float) { ++aTicks; }, "tick");
    director->pushScene(b);
    Harness::stepFrames(1);
    EXPECT_EQ(journal, (Journal{"A:exitStart", "A:exit", "B:enter", "B:finish"}));
    Harness::stepFrames(5);
    EXPECT_EQ(aTicks, 0);  // covered: its timers wait

    journal.clear();
    director->popScene();
    Harness::stepFrames(1);
    EXPECT_EQ(journal, (Journal{"B:exitStart", "B:exit", "B:cleanup", "A:enter", "A:finish"}));
    EXPECT_EQ(director->getRunningScene(), a);
    EXPECT_GE(aTicks, 1);  // and resume after the pop
}

TEST_F(DirectorTest, PopThenPushInOneFrameCleansUpThePoppedScene) {
    auto* a = make("A");
    auto* b = make("B");
    auto* c = make("C");
    stackOf({a, b});
    director->popScene();
    director->pushScene(c);
    Harness::stepFrames(1);
    EXPECT_EQ(journal, (Journal{"B:exitStart", "B:exit", "B:cleanup", "C:enter", "C:finish"}));
    EXPECT_EQ(director->getRunningScene(), c);
    EXPECT_EQ(director->getSceneStackSize(), 2u);

    journal.clear();
    director->popScene();
    Harness::stepFrames(1);
    EXPECT_EQ(journal, (Journal{"C:exitStart", "C:exit", "C:cleanup", "A:enter", "A:finish"}));
}

TEST_F(DirectorTest, PushThenPopInOneFrameLeavesTheRunningSceneAlone) {
    auto* a = make("A");
    auto* b = make("B");
    stackOf({a});
    b->runAction(engine::RepeatForever::create(engine::DelayTime::create(1.0f)));
    director->pushScene(b);
    director->popScene();
    Harness::stepFrames(1);
    // B never ran and never will: its actions go, so they do not keep it for the rest of the run.
    EXPECT_EQ(journal, (Journal{"B:cleanup"}));
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(director->getRunningScene(), a);
    EXPECT_EQ(director->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, PopToRootAndToALevel) {
    auto* a = make("A");
    auto* b = make("B");
    auto* c = make("C");
    auto* d = make("D");
    stackOf({a, b, c, d});
    director->popToSceneStackLevel(2);
    Harness::stepFrames(1);
    // The covered C never ran again: cleaned up at once; D leaves through the switch.
    EXPECT_EQ(journal, (Journal{"C:cleanup", "D:exitStart", "D:exit", "D:cleanup", "B:enter", "B:finish"}));
    EXPECT_EQ(director->getSceneStackSize(), 2u);

    journal.clear();
    director->popToRootScene();
    Harness::stepFrames(1);
    EXPECT_EQ(journal, (Journal{"B:exitStart", "B:exit", "B:cleanup", "A:enter", "A:finish"}));
    journal.clear();
    director->popToSceneStackLevel(5);  // deeper than the stack: nothing to do
    director->popToRootScene();
    Harness::stepFrames(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(director->isEndRequested());
    director->popScene();  // the last scene: the game loop ends
    EXPECT_TRUE(director->isEndRequested());
}

TEST_F(DirectorTest, ReplaceOverAPushAskedInTheSameFrame) {
    auto* a = make("A");
    auto* b = make("B");
    auto* c = make("C");
    stackOf({a});
    director->pushScene(b);
    director->replaceScene(c);  // B never runs (its schedules and actions go at once); A stays below
    Harness::stepFrames(1);
    EXPECT_EQ(journal, (Journal{"B:cleanup", "A:exitStart", "A:exit", "C:enter", "C:finish"}));
    EXPECT_EQ(director->getSceneStackSize(), 2u);
}

// A quit from a menu pushed over the day: back to the first scene and on to another in one frame. The scene
// under the menu never runs again, so its actions must not keep it (and its listeners) for the rest of the run.
TEST_F(DirectorTest, PopToRootThenReplaceEndsTheUncoveredSceneForGood) {
    auto* a = make("A");
    auto* b = make("B");
    auto* c = make("C");
    stackOf({a});
    a->runAction(engine::RepeatForever::create(engine::DelayTime::create(1.0f)));
    director->pushScene(b);
    Harness::stepFrames(1);
    journal.clear();
    director->popToRootScene();
    director->replaceScene(c);
    Harness::stepFrames(1);
    EXPECT_EQ(journal, (Journal{"A:cleanup", "B:exitStart", "B:exit", "B:cleanup", "C:enter", "C:finish"}));
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(a->getReferenceCount(), 1u) << "only the test still holds the scene under the menu";
    EXPECT_EQ(director->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, FrameCountersPauseAndSizes) {
    auto* a = make("A");
    stackOf({a});
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, "tick");
    unsigned framesBefore = director->getTotalFrames();
    director->stepFrame(0.25f);
    EXPECT_EQ(director->getTotalFrames(), framesBefore + 1);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.25f);
    director->pause();
    Harness::stepFrames(3);
    EXPECT_EQ(ticks, 1);
    director->resume();
    Harness::stepFrames(1);
    EXPECT_EQ(ticks, 2);

    EXPECT_EQ(director->getWinSize(), engine::Size(1366, 768));
    director->setWinSize(engine::Size(1920, 1080));
    director->setContentScaleFactor(768.0f / 1080.0f);
    EXPECT_EQ(director->getVisibleSize(), engine::Size(1920, 1080));
    EXPECT_EQ(director->getVisibleOrigin(), engine::Vec2::ZERO);
    EXPECT_TRUE(director->getWinSizeInPixels().equals(engine::Size(1920 * 768.0f / 1080.0f, 768)));
    EXPECT_EQ(director->convertToUI(engine::Vec2(10, 80)), engine::Vec2(10, 1000));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), Harness::FRAME_SECONDS);
}

TEST_F(DirectorTest, ResetEndsEveryScene) {
    auto* a = make("A");
    auto* b = make("B");
    stackOf({a, b});
    Harness::reset();
    EXPECT_EQ(journal, (Journal{"B:exitStart", "B:exit", "B:cleanup", "A:cleanup"}));
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getSceneStackSize(), 0u);
}

TEST_F(DirectorTest, ManyNodesComeAndGoWithoutLeaks) {
    expectNoLeaks();
    long before = engine::Ref::liveObjectCount();
    auto* a = JournalScene::create("A", &journal);
    director->runWithScene(a);
    for (int i = 0; i < 200; ++i) {
        auto* layer = engine::Layer::create();
        a->addChild(layer);
        for (int j = 0; j < 10; ++j) {
            Node* node = Node::create();
            node->scheduleOnce([](float) {}, 0.05f * j, "once");
            node->scheduleUpdate();
            layer->addChild(node, j % 3);
        }
    }
    Harness::step(0.5f);
    director->replaceScene(JournalScene::create("B", &journal));
    Harness::stepFrames(2);
    // Only the running scene B is left of what this test made.
    EXPECT_EQ(engine::Ref::liveObjectCount(), before + 1);
}

// A singleton of the test's own that counts how often it was destroyed.
class CountedSingleton : public engine::Singleton<CountedSingleton> {
public:
    static inline int destroyed = 0;

private:
    friend class engine::Singleton<CountedSingleton>;
    CountedSingleton() = default;
    ~CountedSingleton() { ++destroyed; }
};

TEST_F(DirectorTest, ResetDropsTheSingletonsAndHarnessFindsNodes) {
    CountedSingleton::getInstance();
    int before = CountedSingleton::destroyed;
    Harness::reset();
    EXPECT_EQ(CountedSingleton::destroyed, before + 1);
    EXPECT_EQ(CountedSingleton::getExistingInstance(), nullptr);

    auto* scene = make("S");
    Node* root = Node::create();
    root->setName("root");
    Node* panel = Node::create();
    panel->setName("panel");
    Node* ok = Node::create();
    ok->setName("okButton");
    scene->addChild(root);
    root->addChild(panel);
    panel->addChild(ok);
    Harness::runScene(scene);
    EXPECT_EQ(Harness::find("root/panel/okButton"), ok);
    EXPECT_EQ(Harness::find("root/okButton"), nullptr);
    EXPECT_EQ(Harness::find("root/panel/"), panel);
    EXPECT_EQ(Harness::findByName("okButton"), ok);
    EXPECT_EQ(Harness::findByName("nothing"), nullptr);
    const int64_t startMs = engine::utils::getTimeInMilliseconds();
    EXPECT_EQ(Harness::step(1.0f), 90);
    EXPECT_EQ(engine::utils::getTimeInMilliseconds() - startMs, 1000) << "the millisecond clock follows the frames";
    EXPECT_EQ(Harness::step(0.001f), 1);
    EXPECT_NEAR(Harness::elapsedSeconds(), 92.0 / 90.0, 1e-6);  // runScene's frame included
}

// --- transitions ---------------------------------------------------------------------------------------

TEST_F(DirectorTest, AFadeIsTheRunningSceneUntilItHandsOverItsInScene) {
    auto* a = make("A");
    auto* b = make("B");
    stackOf({a});
    auto* fade = engine::TransitionFade::create(1.0f, b);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getOutScene(), a);
    director->replaceScene(fade);
    Harness::stepFrames(1);
    // The old scene starts leaving, the new one comes on stage; both run while the picture changes.
    EXPECT_EQ(director->getRunningScene(), fade);
    EXPECT_EQ(journal, (Journal{"A:exitStart", "B:enter"}));
    // Input is dropped while the picture changes; the game's own messages still arrive.
    EXPECT_FALSE(director->getEventDispatcher()->isInputEnabled());
    int pings = 0;
    director->getEventDispatcher()->addCustomEventListener("PING", [&](engine::EventCustom*) { ++pings; });
    director->getEventDispatcher()->dispatchCustomEvent("PING");
    EXPECT_EQ(pings, 1);
    Harness::step(0.4f);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    Harness::step(0.2f);  // past the black middle
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(director->getRunningScene(), fade);

    journal.clear();
    Harness::step(0.5f);
    EXPECT_EQ(director->getRunningScene(), b);
    // No second enter for the new scene; the old one leaves for good.
    EXPECT_EQ(journal, (Journal{"A:exit", "B:finish", "A:cleanup"}));
    EXPECT_EQ(director->getSceneStackSize(), 1u);
    EXPECT_TRUE(director->getEventDispatcher()->isInputEnabled());
}

TEST_F(DirectorTest, APushedFadeKeepsTheCoveredSceneForThePop) {
    auto* a = make("A");
    auto* b = make("B");
    stackOf({a});
    director->pushScene(engine::TransitionFade::create(0.2f, b));
    Harness::step(0.5f);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(director->getSceneStackSize(), 2u);
    EXPECT_EQ(journal, (Journal{"A:exitStart", "B:enter", "A:exit", "B:finish"}));
    EXPECT_TRUE(a->isVisible());

    journal.clear();
    director->popScene();
    Harness::stepFrames(1);
    EXPECT_EQ(journal, (Journal{"B:exitStart", "B:exit", "B:cleanup", "A:enter", "A:finish"}));
}

TEST_F(DirectorTest, ReplacingAFadeHalfwayEndsBothItsScenes) {
    auto* a = make("A");
    auto* b = make("B");
    auto* c = make("C");
    stackOf({a});
    director->replaceScene(engine::TransitionFade::create(1.0f, b));
    Harness::step(0.3f);
    journal.clear();
    director->replaceScene(c);
    Harness::stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), c);
    EXPECT_EQ(journal, (Journal{"A:exit", "A:cleanup", "B:exitStart", "B:exit", "B:cleanup", "C:enter", "C:finish"}));
    EXPECT_TRUE(director->getEventDispatcher()->isInputEnabled());
}

TEST_F(DirectorTest, ResetInTheMiddleOfAFadeEndsBothScenes) {
    auto* a = make("A");
    auto* b = make("B");
    stackOf({a});
    director->replaceScene(engine::TransitionFade::create(1.0f, b));
    Harness::step(0.3f);
    journal.clear();
    Harness::reset();
    EXPECT_EQ(journal, (Journal{"A:exit", "A:cleanup", "B:exitStart", "B:exit", "B:cleanup"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
}

// Pixels still being decoded on the side until `ready`.
struct DecodingPixels : engine::Texture2D::PendingPixels {
    bool ready = false;
    bool isReady() const override { return ready; }
    engine::Texture2D::SharedPixels take() override {
        return std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>(4 * 4 * 4, 0xFF));
    }
};

// In the game a new scene waits behind the one it covers until the pictures asked for are in, and input waits
// with it: the frame that takes the last of them draws it out of sight, and the next brings it on stage. A scene
// uncovered by a pop shows at once, and pictures that never come hold a new scene back for a bounded time only.
TEST_F(DirectorTest, InTheGameANewSceneComesOnStageOnceItsPicturesAreIn) {
    auto* a = make("A");
    auto* b = make("B");
    auto* c = make("C");
    stackOf({a});
    engine::work_budget::setWaitsForSideWork(false);  // as the game runs
    auto pixels = std::make_shared<DecodingPixels>();
    engine::RefPtr<engine::Texture2D> picture(engine::Texture2D::createPending(4, 4, pixels));
    engine::EventDispatcher* input = director->getEventDispatcher();
    director->pushScene(b);
    Harness::stepFrames(5);
    EXPECT_EQ(director->getRunningScene(), a) << "the scene came before its pictures";
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(input->isInputEnabled()) << "the covered scene still hears taps";
    pixels->ready = true;
    Harness::stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), a);
    EXPECT_FALSE(picture->isPending());
    Harness::stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(journal, (Journal{"A:exitStart", "A:exit", "B:enter", "B:finish"}));
    EXPECT_TRUE(input->isInputEnabled());

    // A picture that never arrives: the pop does not wait for it, a push waits a bounded time.
    auto stuck = std::make_shared<DecodingPixels>();
    engine::RefPtr<engine::Texture2D> stuckPicture(engine::Texture2D::createPending(4, 4, stuck));
    director->popScene();
    Harness::stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), a);
    director->pushScene(c);
    Harness::stepFrames(10);
    EXPECT_EQ(director->getRunningScene(), a);
    Harness::stepFrames(60);
    EXPECT_EQ(director->getRunningScene(), c);
    EXPECT_TRUE(stuckPicture->isPending());
    EXPECT_TRUE(input->isInputEnabled());

    // A scene taken back while it waits gives input back too.
    auto* d = make("D");
    director->pushScene(d);
    Harness::stepFrames(2);
    EXPECT_FALSE(input->isInputEnabled());
    director->popScene();
    Harness::stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), c);
    EXPECT_TRUE(input->isInputEnabled());
}

}  // namespace

namespace {

class DirectorEventsTest : public engine::testing::HarnessTest {};

TEST_F(DirectorEventsTest, NodeListenersFollowTheSceneLifecycle) {
    auto* below = Scene::create();
    engine::RefPtr<Scene> above(Scene::create());
    Harness::runScene(below);
    Node* listenerOwner = Node::create();
    below->addChild(listenerOwner);
    int heard = 0;
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create("PING", [&](engine::EventCustom*) { ++heard; }), listenerOwner);
    dispatcher->dispatchCustomEvent("PING");
    EXPECT_EQ(heard, 1);

    // Covered by a pushed scene: silent, and heard again once the pop shows it.
    Director::getInstance()->pushScene(above);
    Harness::stepFrames(1);
    dispatcher->dispatchCustomEvent("PING");
    EXPECT_EQ(heard, 1);
    Director::getInstance()->popScene();
    Harness::stepFrames(1);
    dispatcher->dispatchCustomEvent("PING");
    EXPECT_EQ(heard, 2);

    // Cleaned up: gone for good, even when the node comes back.
    engine::RefPtr<Node> keep(listenerOwner);
    listenerOwner->removeFromParent();
    below->addChild(listenerOwner);
    dispatcher->dispatchCustomEvent("PING");
    EXPECT_EQ(heard, 2);
}

}  // namespace
