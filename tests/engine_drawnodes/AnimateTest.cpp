// Frame animations on sprites: which frame shows when, loops, reverse and restoring the original frame.
#include <gtest/gtest.h>

#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/testing/HarnessTest.h"

namespace {

using engine::Animate;
using engine::Animation;
using engine::SpriteFrame;

class AnimateTest : public engine::testing::HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        engine::testing::Harness::runScene(scene);
        engine::Texture2D* texture = engine::Texture2D::createWithImage(engine::Image(40, 10));
        for (int i = 0; i < 4; ++i)
            frames_[i] = SpriteFrame::createWithTexture(texture, engine::Rect(float(i * 10), 0, 10, 10));
        sprite_ = engine::Sprite::createWithSpriteFrame(frames_[3]);  // the frame it starts with
        scene->addChild(sprite_);
    }

    // A, B, C at 0.1 s a frame.
    Animation* abc(unsigned int loops = 1) {
        return Animation::createWithSpriteFrames({frames_[0], frames_[1], frames_[2]}, 0.1f, loops);
    }
    // Runs the action and takes its first frame, which shows the first picture and does not count time.
    void start(engine::Action* action) {
        sprite_->runAction(action);
        frame(0.05f);
    }
    static void frame(float dt) { engine::Director::getInstance()->stepFrame(dt); }
    int shown() const {
        for (int i = 0; i < 4; ++i)
            if (sprite_->isFrameDisplayed(frames_[i])) return i;
        return -1;
    }

    engine::RefPtr<SpriteFrame> frames_[4];
    engine::Sprite* sprite_ = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameForItsShareOfTheDuration) {
    Animate* animate = Animate::create(abc());
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    start(animate);
    EXPECT_EQ(shown(), 0);
    frame(0.05f);  // 0.05 s
    EXPECT_EQ(shown(), 0);
    frame(0.1f);  // 0.15 s
    EXPECT_EQ(shown(), 1);
    frame(0.1f);  // 0.25 s
    EXPECT_EQ(shown(), 2);
    frame(0.1f);  // done: the last frame stays
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, DelayUnitsLengthenFramesAndLoopsStartOver) {
    // A for two units, B for one: A until 2/3 of a loop; two loops of 0.3 s.
    Animation* animation = Animation::create({{frames_[0], 2.0f}, {frames_[1], 1.0f}}, 0.1f, 2);
    start(Animate::create(animation));
    frame(0.15f);
    EXPECT_EQ(shown(), 0);
    frame(0.1f);  // 0.25 s
    EXPECT_EQ(shown(), 1);
    frame(0.1f);  // 0.35 s: second loop
    EXPECT_EQ(shown(), 0);
    frame(0.2f);  // 0.55 s
    EXPECT_EQ(shown(), 1);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameOnlyWhenAsked) {
    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restore" : "keep");
        sprite_->setSpriteFrame(frames_[3].get());
        Animation* animation = abc();
        animation->setRestoreOriginalFrame(restore);
        start(Animate::create(animation));
        frame(0.15f);
        EXPECT_EQ(shown(), 1);
        frame(0.5f);
        EXPECT_EQ(shown(), restore ? 3 : 2);
    }
    // Stopping early restores as well.
    Animation* animation = abc();
    animation->setRestoreOriginalFrame(true);
    start(Animate::create(animation));
    frame(0.15f);
    sprite_->stopAllActions();
    EXPECT_EQ(shown(), 3);
}

TEST_F(AnimateTest, ReverseAndEndlessRepeatPlayTheFramesInTheirOrder) {
    start(Animate::create(abc())->reverse());
    EXPECT_EQ(shown(), 2);
    frame(0.15f);
    EXPECT_EQ(shown(), 1);
    frame(0.2f);
    EXPECT_EQ(shown(), 0);

    sprite_->stopAllActions();
    start(engine::RepeatForever::create(Animate::create(abc())));
    frame(0.25f);
    EXPECT_EQ(shown(), 2);
    frame(0.1f);  // 0.35 s: round again
    EXPECT_EQ(shown(), 0);
}

}  // namespace
