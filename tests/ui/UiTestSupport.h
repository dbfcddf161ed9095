#pragma once
// Shared pieces of the toolkit tests: a running scene with the toolkit's sheet loaded, the hover dispatcher
// installed, the player profile in a temporary folder and every sound the AudioManager plays written down
// instead of heard; listeners that write down what they hear.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "ui/AdvLabel.h"
#include "ui/BaseScene.h"
#include "ui/FloatingTextLayer.h"
#include "ui/MouseHoverDispatcher.h"
#include "ui/MouseHoverEventListener.h"
#include "ui/MouseHoverEventTarget.h"

namespace ui_test {

// The toast on screen now ("" when none was shown); forgets it, so the next call hears only a newer one.
inline std::string takeToast() {
    FloatingTextLayer* shared = FloatingTextLayer::getShared();
    if (!shared || !shared->getLabel()) return "";
    const std::string text = shared->getLabel()->getString();
    shared->getLabel()->setString("");
    return text;
}

// Writes "play <file> [loop] <volume>", "stop <id>", "pause <id>", "volume <id> <volume>" and
// "preload <file>" into a journal the test reads.
class RecordingAudioPlayer : public AudioManager::Player {
public:
    explicit RecordingAudioPlayer(std::shared_ptr<std::vector<std::string>> journal) : journal_(std::move(journal)) {}
    int play(const std::string& file, bool loop, float volume) override {
        journal_->push_back("play " + file + (loop ? " loop " : " ") + number(volume));
        return nextId_++;
    }
    void stop(int id) override { journal_->push_back("stop " + std::to_string(id)); }
    void pause(int id) override { journal_->push_back("pause " + std::to_string(id)); }
    void setVolume(int id, float volume) override {
        journal_->push_back("volume " + std::to_string(id) + " " + number(volume));
    }
    void preload(const std::string& file) override { journal_->push_back("preload " + file); }

    static std::string number(float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", double(value));
        return text;
    }

private:
    std::shared_ptr<std::vector<std::string>> journal_;
    int nextId_ = 0;
};

// The journal's lines so far, " | "-separated; clears the journal.
inline std::string takeJournal(std::vector<std::string>& journal) {
    std::string joined;
    for (const std::string& line : journal) joined += (joined.empty() ? "" : " | ") + line;
    journal.clear();
    return joined;
}

// A scene layer that writes down the hover calls it hears ("start", "end", "move") besides showing its cursor.
class ProbeScene : public BaseScene {
public:
    static ProbeScene* create(std::vector<std::string>* journal) {
        ProbeScene* scene = engine::createAndInit<ProbeScene>();
        if (scene) scene->journal_ = journal;
        return scene;
    }
    void onHoverStart() override {
        BaseScene::onHoverStart();
        journal_->push_back("start");
    }
    void onHoverEnd() override {
        BaseScene::onHoverEnd();
        journal_->push_back("end");
    }
    void onMouseMove(float x, float y) override {
        BaseScene::onMouseMove(x, y);
        journal_->push_back("move");
    }
    void onRightClick() override { journal_->push_back("right"); }
    void onMouseScroll(float amount) override { journal_->push_back("scroll " + RecordingAudioPlayer::number(amount)); }

protected:
    ProbeScene() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    std::vector<std::string>* journal_ = nullptr;
};

// A popup stand-in: a second listener over the scene, writing "popup:<call>".
class ProbePopup : public engine::Layer, public MouseHoverEventListener {
public:
    static ProbePopup* create(std::vector<std::string>* journal) {
        ProbePopup* popup = engine::createAndInit<ProbePopup>();
        if (popup) popup->journal_ = journal;
        return popup;
    }
    void onHoverStart() override { journal_->push_back("popup:start"); }
    void onHoverEnd() override { journal_->push_back("popup:end"); }
    void onMouseMove(float, float) override { journal_->push_back("popup:move"); }
    void onRightClick() override { journal_->push_back("popup:right"); }
    void onMouseScroll(float) override { journal_->push_back("popup:scroll"); }

protected:
    ProbePopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    std::vector<std::string>* journal_ = nullptr;
};

class UiTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.create("ui"));
        PlayerProfile::destroyInstance();
        AudioManager::destroyInstance();
        RunningSceneTest::SetUp();
        PlayerProfile::getInstance()->load();  // a fresh game in the test's folder, as the start-up loads it
        MouseHoverDispatcher::install();
        loadToolkitSheet();
        AudioManager::getInstance()->setPlayer(std::make_unique<RecordingAudioPlayer>(sounds_));
    }
    void TearDown() override {
        RunningSceneTest::TearDown();
        // Everything the test made is gone, so nothing is left in the hover lists to confuse the next test.
        EXPECT_EQ(MouseHoverEventListener::registeredCount(), 0u) << "a hover listener outlived the test";
        EXPECT_EQ(MouseHoverEventTarget::registeredCount(), 0u) << "a hover target outlived the test";
        EXPECT_EQ(MouseHoverEventTarget::getHoveredTarget(), nullptr);
        AudioManager::destroyInstance();
        PlayerProfile::destroyInstance();
        folder_.remove();
    }

    static void loadToolkitSheet() {
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        cache->addSpriteFramesWithFile("UI Sprites#0.ccz");
        cache->addSpriteFramesWithFile("UI Sprites#1.ccz");
    }
    static void setLanguage(const std::string& code) { PlayerProfile::getInstance()->setCurrentLanguage(code); }

    // The sounds played so far, space-separated by " | "; clears the list.
    std::string takeSounds() { return takeJournal(*sounds_); }

    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();

private:
    test_support::TempWritableFolder folder_;
};

}  // namespace ui_test
