// The guide's brushing demonstration on a weak graphics chip: the hand still shows the stroke, but no painted
// preview is clipped onto the pizza (such chips are spared their clipping nodes).
#include <memory>

#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "kitchen_tutorials/GuideFixture.h"
#include "game/art/LowEndGpu.h"

namespace kitchen_guide_test {

namespace {

// A renderer whose driver names a weak chip. While it exists it is the renderer the game rules ask; the
// harness keeps drawing with its own.
class WeakChipRenderer : public engine::NullRenderer {
public:
    WeakChipRenderer() { setGpuNames("Qualcomm", "Adreno (TM) 308"); }
};

}  // namespace

TEST_F(GuideTest, TheBrushingDemonstrationPaintsAPreviewOnlyOnACapableChip) {
    for (bool weak : {false, true}) {
        SCOPED_TRACE(weak ? "weak chip" : "capable chip");
        std::unique_ptr<WeakChipRenderer> weakChip;
        if (weak) weakChip = std::make_unique<WeakChipRenderer>();
        ASSERT_EQ(isLowEndGpu(), weak);

        openOnDay(1);
        ASSERT_TRUE(kitchen->isGuidedOrder());
        Harness::step(2.0f);
        Zuzuz* pizza = dragDough();
        ASSERT_NE(pizza, nullptr);
        passTapLessons();
        ASSERT_EQ(kitchen->getHintStep(), 4);

        chooseTopping(0);
        ASSERT_EQ(kitchen->getHintStep(), 6);
        EXPECT_EQ(Harness::findByName("guidePreview") != nullptr, !weak) << "sauce";
        EXPECT_NE(guideHand(), nullptr) << "the hand shows the stroke either way";

        brushAll(pizza);
        chooseTopping(2);
        ASSERT_EQ(kitchen->getHintStep(), 9);
        EXPECT_EQ(Harness::findByName("guidePreview") != nullptr, !weak) << "cheese";
        EXPECT_NE(guideHand(), nullptr);

        Harness::runScene(engine::Scene::create());
        Harness::step(0.1f);
    }
}

}  // namespace kitchen_guide_test
