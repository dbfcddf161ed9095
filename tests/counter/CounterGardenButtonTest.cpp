// The counter column's garden button: while the farmer's harvest quest runs a bar under it counts the
// harvest brought, "n/12"; before the quest there is no bar to see.
#include "counter/CounterSceneFixture.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/testing/Harness.h"

namespace {

using counter_test::CounterSceneTest;
using counter_test::Harness;

class CounterGardenButtonTest : public CounterSceneTest {
protected:
    // The garden button's farmer bar once the counter has run its entry checks.
    engine::Node* farmerBarAtTheCounter() {
        if (!openCounter(30)) return nullptr;
        step(0.1f);
        engine::Node* button = Harness::findByName("gardenButton");
        return button ? button->getChildByName("progressBarBack") : nullptr;
    }
};

TEST_F(CounterGardenButtonTest, TheFarmerBarReadsTheHarvestOutOfTwelve) {
    profile->setChapter4Progress(12);  // the garden is open
    profile->setChapter4FarmerQuestStarted(true);
    const struct {
        int harvested;
        const char* shown;
        float filled;
    } cases[] = {{0, "0/12", 0.0f}, {5, "5/12", 5.0f / 12}, {15, "12/12", 1.0f}};
    for (const auto& c : cases) {
        profile->setChapter4FarmerQuestCurrentAmount(c.harvested);
        engine::Node* bar = farmerBarAtTheCounter();
        ASSERT_NE(bar, nullptr) << c.harvested;
        EXPECT_TRUE(shownOnScreen(bar)) << c.harvested;
        auto* text = dynamic_cast<engine::Label*>(bar->getChildByName("progressText"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), c.shown);
        engine::Node* fill = bar->getChildByName("progressBar");
        ASSERT_NE(fill, nullptr);
        const float inner = bar->getContentSize().width - 2 * fill->getPositionX();
        EXPECT_NEAR(fill->getContentSize().width, inner * c.filled, 0.5f) << c.harvested;
    }
}

TEST_F(CounterGardenButtonTest, BeforeTheFarmersQuestTheButtonHasNoBarToSee) {
    profile->setChapter4Progress(12);
    profile->setChapter4FarmerQuestStarted(false);
    engine::Node* bar = farmerBarAtTheCounter();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
}

}  // namespace
