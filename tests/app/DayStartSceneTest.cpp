// The development start scene "day" on a fresh profile: day 1's counter, where within the time a 900-frame run
// gives the first visitor stands at the counter with her order written out whole and the "Okay" to take it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/StartScene.h"
#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/ToppingInfo.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "support/FreshCounterGame.h"
#include "support/RunningSceneTest.h"
#include "support/ScopedEnv.h"
#include "support/SilentAudioPlayer.h"
#include "support/SpokenOrder.h"
#include "support/TempWritableFolder.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace {

using engine::testing::Harness;

class DayStartScene : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("daystart"));
        test_support::openFreshGame();
        AudioManager::getInstance()->setPlayer(std::make_unique<test_support::SilentAudioPlayer>());
    }
    void TearDown() override {
        test_support::closeFreshGame();
        RunningSceneTest::TearDown();
        folder_.remove();
    }

    static Character* firstCharacter(engine::Node* node) {
        if (auto* character = dynamic_cast<Character*>(node)) return character;
        for (engine::Node* child : node->getChildren())
            if (Character* found = firstCharacter(child)) return found;
        return nullptr;
    }
    // The bubble's words once every letter shows; "" while they are still coming out.
    static std::string wordsShownWhole(Character* speaker) {
        engine::Node* bubble = speaker ? speaker->getBubble() : nullptr;
        if (!bubble) return "";
        for (engine::Node* child : bubble->getChildren()) {
            auto* label = dynamic_cast<AdvLabel*>(child);
            if (!label || label->getString().empty()) continue;
            for (int i = 0; i < label->getStringLength(); ++i)
                if (engine::Sprite* letter = label->getLetter(i); letter && letter->getOpacity() == 0) return "";
            return label->getString();
        }
        return "";
    }
    static bool offersOkay(Character* speaker) {
        engine::Node* bubble = speaker ? speaker->getBubble() : nullptr;
        if (!bubble) return false;
        for (engine::Node* child : bubble->getChildren())
            if (child->getName().rfind("answer_", 0) == 0 && child->isVisible() &&
                child->getTag() == Character::KindOkay)
                return true;
        return false;
    }

    test_support::TempWritableFolder folder_;
    test_support::ScopedEnv startScene_{"FORNALIA_START_SCENE", "day"};
};

TEST_F(DayStartScene, AFreshProfilesFirstOrderReadsWholeWithinTheRun) {
    Harness::runScene(makeStartScene());
    // A 900-frame run is ten seconds; the splash and the loading take about two of them.
    const auto ordering = [](const std::string& words) { return words.find("pizza") != std::string::npos; };
    Character* customer = nullptr;
    std::string words;
    for (float t = 0; t < 7.5f && !(offersOkay(customer) && ordering(words)); t += 0.1f) {
        Harness::advance(0.1f);
        customer = firstCharacter(Harness::runningScene());
        words = wordsShownWhole(customer);
    }
    ASSERT_NE(customer, nullptr) << "nobody came to the counter";
    EXPECT_TRUE(ordering(words)) << "the customer says: " << words;
    EXPECT_TRUE(offersOkay(customer)) << "the order waits to be taken";
    ASSERT_FALSE(customer->getVisit().orders.empty());
    const std::vector<ZuzuzOrder> heard = test_support::SpokenOrder::read(words);
    ASSERT_EQ(heard.size(), 1u) << words;
    // The order's "any sauce" is the tomato sauce the words name.
    const auto sorted = [](std::vector<int32_t> ids) {
        for (int32_t& id : ids)
            if (id == ToppingInfo::kSauceGroup) id = ToppingInfo::kTomatoSauce;
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        return ids;
    };
    EXPECT_EQ(sorted(heard.front().firstHalf), sorted(customer->getVisit().orders.front().firstHalf)) << words;
}

}  // namespace
