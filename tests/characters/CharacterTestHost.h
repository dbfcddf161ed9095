#pragma once
// The scene a character stands in for these tests: a layer that hosts the figure and its bubble, answers
// as the main counter does where asked, and writes down every delegate call it hears ("order", "dismiss",
// "gems", ...). The fixture runs it in the headless harness with the shipped tables, stories and art.
#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterDelegate.h"
#include "game/dialogue/DialogueSystem.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "game/GameManager.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/MouseHoverDispatcher.h"
#include "ui/UiTestSupport.h"

namespace character_test {

class TestHost : public engine::Layer, public CharacterDelegate {
public:
    static TestHost* create(std::vector<std::string>* journal) {
        TestHost* host = engine::createAndInit<TestHost>();
        if (host) host->journal_ = journal;
        return host;
    }
    // Places the figure at the bottom middle with its bubble to the right, as the counter does.
    Character* bringIn(const CustomerVisit& visit) {
        Character* figure = Character::createWithVisit(visit, this, 0.8f);
        figure->setPosition(engine::Vec2(400, 100));
        figure->setBubbleLayer(this);
        figure->setDialogueBubbleRect(engine::Rect(figure->getContentSize().width * 0.8f, 120, 420, 200));
        addChild(figure);
        current = figure;
        return figure;
    }

    void takeOrder(bool free) override { note(free ? "order-free" : "order"); }
    bool dismissCharacter(bool served) override {
        note(served ? "dismiss-served" : "dismiss");
        if (current && current->getParent()) {
            Character* leaving = current;
            leaving->playExitAnimation([leaving] { leaving->removeFromParent(); }, 0.75f);
        }
        return true;
    }
    void onMoodChanged(int mood) override { note("mood" + std::to_string(mood)); }
    void showNotEnoughGems(const Price& price) override {
        note("gems" + std::to_string(price.empty() ? 0 : price.front().second));
    }
    void requestHelper() override { note("helper"); }
    void pointTutorialAt(engine::Node* node) override { note("point:" + node->getName()); }
    bool isMainCounter() override { return mainCounter; }
    // What the dialogue actions pay, review and ask for.
    void giveFunds(int amount) override { note("funds" + std::to_string(amount)); }
    void postReview(int stars, const std::string& name, int /*gender*/, int variant) override {
        note("review" + std::to_string(stars) + ":" + name + ":" + std::to_string(variant));
    }
    void onOrderRefused(bool keepReview) override { note(keepReview ? "refused-kept" : "refused"); }
    void showPurchasedItems(bool tablet, bool flag) override {
        note(std::string("purchases") + (tablet ? "+tablet" : "") + (flag ? "" : "-"));
    }
    void giveToppingStock(int topping, int amount) override {
        note("stock" + std::to_string(topping) + "x" + std::to_string(amount));
    }
    void refreshEventButtons() override { note("event-buttons"); }
    Ch5Evidence getSelectedEvidence() override { return selectedEvidence; }

    void setJournal(std::vector<std::string>* journal) { journal_ = journal; }

    bool mainCounter = true;
    Ch5Evidence selectedEvidence;
    Character* current = nullptr;

protected:
    TestHost() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

    // Hosts that journal more of the delegate write here too.
    void note(const std::string& word) { journal_->push_back(word); }

private:
    std::vector<std::string>* journal_ = nullptr;
};

class CharacterTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        // After the harness's reset, which puts back the file access: the profile is read from and saved to this
        // folder, never the suite's shared one, so no test starts from another's visits.
        ASSERT_TRUE(folder_.create("characters"));
        PlayerProfile::getInstance()->load();
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
        MouseHoverDispatcher::install();
        CSVManager::getInstance()->loadAll(PlayerProfile::getInstance()->getCurrentChapter());
        GameManager::getInstance()->readSpriteSheetTable();
        DialogueSystem::getInstance()->loadStories("stories.csv");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI Sprites#0.ccz");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI Sprites#1.ccz");
        setDay(10);
        host = TestHost::create(&log_);
        scene_->addChild(host);
    }
    void TearDown() override {
        RunningSceneTest::TearDown();
        folder_.remove();
    }
    static void setDay(uint32_t day) { PlayerProfile::getInstance()->setDay(day); }
    static DialogueLine line(const std::string& id) { return DialogueSystem::getInstance()->getLine(id); }
    // A visit of an ordinary look that opens with `dialogueId`.
    static CustomerVisit visitOf(const std::string& dialogueId, const std::string& look = "f003") {
        CustomerVisit visit;
        visit.appearance = look;
        visit.characterName = "Test Customer";
        visit.dialogueId = dialogueId;
        visit.gender = 1;
        return visit;
    }
    // The bubble's answer buttons, in the order they were made.
    static std::vector<AdvButton*> answers(Character* figure) {
        std::vector<AdvButton*> found;
        if (!figure->getBubble()) return found;
        for (engine::Node* child : figure->getBubble()->getChildren())
            if (child->getName().rfind("answer_", 0) == 0) found.push_back(static_cast<AdvButton*>(child));
        return found;
    }
    // The bubble's line of text.
    static AdvLabel* bubbleText(Character* figure) {
        if (!figure->getBubble()) return nullptr;
        for (engine::Node* child : figure->getBubble()->getChildren())
            if (auto* label = dynamic_cast<AdvLabel*>(child)) return label;
        return nullptr;
    }
    // Seconds until the bubble's text is out (stepping frame by frame), at most `limit`.
    static float secondsUntilTextIsOut(Character* figure, float limit) {
        float elapsed = 0;
        while (figure->talking || elapsed == 0) {
            stepFrames(1);
            elapsed += engine::testing::Harness::FRAME_SECONDS;
            if (elapsed > limit) break;
        }
        return elapsed;
    }

    // Seconds until the bubble's whole reveal has run (its speed action gone), at most `limit`.
    static float secondsUntilRevealEnds(Character* figure, float limit) {
        float elapsed = 0;
        while (figure->getBubble() && figure->getBubble()->getActionByTag(Character::kRevealSpeedTag)) {
            stepFrames(1);
            elapsed += engine::testing::Harness::FRAME_SECONDS;
            if (elapsed > limit) break;
        }
        return elapsed;
    }

    TestHost* host = nullptr;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();

private:
    test_support::TempWritableFolder folder_;
};

}  // namespace character_test
