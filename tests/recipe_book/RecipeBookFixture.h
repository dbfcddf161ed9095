#pragma once
// The recipe book tests' set-up: fresh singletons in a temporary folder, the profile loaded and the game rules
// ready, silent sound, and a running scene. openBook() pushes the book the way the night menu does and answers
// the book; the helpers press what the player would press and read what the pages show.
#include <gtest/gtest.h>

#include <string>

#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/loading/GameDataLoad.h"
#include "kitchen/RecipeBook.h"
#include "quests/TutorialSystem.h"
#include "support/FreshSingletons.h"
#include "support/NodeBounds.h"
#include "support/RunningSceneTest.h"
#include "support/SilentAudioPlayer.h"
#include "support/WiredLayers.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace recipe_book_test {

using engine::testing::Harness;

class RecipeBookTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(fresh_.begin("recipe-book"));
        engine::resetLogOnce();
        PlayerProfile::getInstance()->load();
        GameDataLoad::getInstance()->load();
        AudioManager::getInstance()->setPlayer(std::make_unique<test_support::SilentAudioPlayer>());
    }
    void TearDown() override {
        Harness::reset();
        fresh_.end();
        RunningSceneTest::TearDown();
    }

    static PlayerProfile* profile() { return PlayerProfile::getInstance(); }
    static TutorialSystem* lesson() { return TutorialSystem::getInstance(); }

    // The book pushed over the running scene, on stage; nullptr when it cannot be built.
    RecipeBook* openBook(engine::Node* backdrop = nullptr) {
        engine::Scene* scene = RecipeBook::createScene(backdrop);
        if (!scene) return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        stepFrames(2);
        return dynamic_cast<RecipeBook*>(Harness::findByName("recipeBook"));
    }

    // Runs `look` (book, screen size) with the book opened on a wide (1366 x 768) and on a square (1024 x 768)
    // screen, closing it after each; the window's size comes back at the end.
    template <class Look>
    void onWideAndSquareScreens(Look look) {
        engine::Director* director = engine::Director::getInstance();
        const engine::Size before = director->getWinSize();
        for (const engine::Size& screen : {engine::Size(1366, 768), engine::Size(1024, 768)}) {
            SCOPED_TRACE(screen.width);
            director->setWinSize(screen);
            director->getRunningScene()->setContentSize(screen);
            RecipeBook* book = openBook();
            if (!book) {
                ADD_FAILURE() << "the book did not open";
                continue;
            }
            look(book, screen);
            book->getCloseButton()->performClick();
            advance(1.0f);
        }
        director->setWinSize(before);
        director->getRunningScene()->setContentSize(before);
    }

    // Lets a page turn run to its end (each half starts a frame late in the large steps).
    static void finishTurn() { advance(1.0f); }

    template <class T = engine::Node>
    static T* named(engine::Node* root, const std::string& name) {
        return root ? dynamic_cast<T*>(Harness::findByName(root, name)) : nullptr;
    }

    // Presses the book's button called `name` as a completed tap (the pages hold the first one found).
    static bool press(RecipeBook* book, const std::string& name) {
        auto* button = named<AdvButton>(book, name);
        if (!button) return false;
        button->performClick();
        return true;
    }
    // The same, then the turn it starts runs out.
    static bool pressAndWait(RecipeBook* book, const std::string& name) {
        const bool pressed = press(book, name);
        finishTurn();
        return pressed;
    }

    static bool showing(engine::Node* node) { return test_support::shownOnScreen(node); }

    test_support::FreshSingletons fresh_;
};

}  // namespace recipe_book_test
