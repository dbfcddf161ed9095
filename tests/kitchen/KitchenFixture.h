#pragma once
// The pizza tests' set-up: a running scene in the headless harness, a fresh game (profile in a temporary folder,
// the game rules over the shipped tables, day 2), the shared generator seeded, every sound written down instead
// of heard, and the engine log captured. Pizzas are added to the scene so their actions run as frames step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "game/GameManager.h"
#include "game/loading/GameDataLoad.h"
#include "kitchen/Zuzuz.h"
#include "support/CapturedLog.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "ui/UiTestSupport.h"

namespace kitchen_test {

// Toppings the cases use.
constexpr int kTomato = 0;
constexpr int kPesto = 1;
constexpr int kCheese = 2;
constexpr int kPepperoni = 3;
constexpr int kMushroom = 5;
constexpr int kOlive = 6;

// A renderer whose driver names one of the weak graphics chips the pizza spares its clipping for. Made, it is
// the renderer the game rules ask; the harness keeps drawing with its own.
class WeakChipRenderer : public engine::NullRenderer {
public:
    WeakChipRenderer() { setGpuNames("Qualcomm", "Adreno (TM) 308"); }
};

class KitchenTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("kitchen"));
        engine::resetLogOnce();
        log_.start();
        setRandomSeed(1);
        profile = PlayerProfile::getInstance();
        profile->load();
        profile->setCurrentLanguage("en");
        manager = GameManager::getInstance();
        ASSERT_NO_THROW(GameDataLoad::getInstance()->load());
        profile->setDay(2);
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
    }
    void TearDown() override {
        RunningSceneTest::TearDown();
        weakChip_.reset();
        log_.stop();
        folder_.remove();
    }

    // From here on new pizzas take the plain-node path of weak graphics chips.
    void useWeakChip() { weakChip_ = std::make_unique<WeakChipRenderer>(); }

    // Puts the pizza on stage so its actions run.
    template <class T>
    T* onStage(T* pizza) {
        EXPECT_NE(pizza, nullptr);
        if (pizza) scene_->addChild(pizza);
        return pizza;
    }
    // A finished pizza from a code text, on stage.
    Zuzuz* fromCodes(const std::string& codes, bool cooked = true) {
        return onStage(Zuzuz::createFromCodes(cooked, codes, ""));
    }

    // The sounds played so far, joined by " | "; clears the list.
    std::string takeSounds() { return ui_test::takeJournal(*sounds_); }

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;
    test_support::CapturedLog log_;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();

private:
    test_support::TempWritableFolder folder_;
    std::unique_ptr<WeakChipRenderer> weakChip_;
};

}  // namespace kitchen_test
