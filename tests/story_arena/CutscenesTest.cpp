// Chapter 5's cutscenes: each blocks the touches beneath it (but the arena's own), calls back once a fixed time
// into its ending and leaves; the music comes back however they go; the theft plays the frames it finds.
#include <functional>
#include <string>

#include "ArenaFixture.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/SheetHolds.h"
#include "story/SealDoughCutscene.h"
#include "story/ShowZArenaCutscene.h"
#include "story/StealDoughCutscene.h"
#include "story/ZArenaFlyCutscene.h"

namespace {

using arena_test::ArenaTest;

// One row describes one cutscene: `make` builds it around the callback it is given, `blocks` says
// whether taps beneath it are held back, and `callsBackAfterEnding` is the number of seconds from
// isEnding() turning true to that callback.
struct Kind {
    const char* name;
    std::function<StoryCutscene*(std::function<void()>)> make;
    bool blocks;
    float callsBackAfterEnding;
};

// The order of the rows matters: the music test picks rows 0 and 3 by index, so a row put in
// before them changes which cutscenes it checks.
const Kind kKinds[] = {
    {"seal", [](std::function<void()> done) { return SealDoughCutscene::create(std::move(done)); }, true, 1.3f},
    {"arena room", [](std::function<void()> done) { return ShowZArenaCutscene::create(std::move(done)); }, false, 1.3f},
    {"theft", [](std::function<void()> done) { return StealDoughCutscene::create(std::move(done)); }, true, 0.5f},
    {"flight", [](std::function<void()> done) { return ZArenaFlyCutscene::create(std::move(done)); }, true, 1.3f},
};

class Cutscenes : public ArenaTest {};

TEST_F(Cutscenes, EachCallsBackOnceIntoItsEndingAndLeaves) {
    int below = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    // Bound to scene_, the parent of each cutscene, so `below` counts just the taps that the
    // cutscene lets through.
    scene_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene_);
    for (const Kind& kind : kKinds) {
        int done = 0;
        StoryCutscene* cutscene = kind.make([&done] { ++done; });
        ASSERT_NE(cutscene, nullptr) << kind.name;
        // Holds a reference of its own, because getParent() is still asked after the cutscene has
        // left the scene and the scene's reference is gone.
        engine::RefPtr<StoryCutscene> held(cutscene);
        scene_->addChild(cutscene, 1001);
        below = 0;
        for (int i = 0; i < 3; ++i) input().tap(engine::Vec2(200, 200));
        EXPECT_EQ(below, kind.blocks ? 0 : 3) << kind.name;
        ASSERT_TRUE(stepUntil([&] { return cutscene->isEnding(); }, 30.0f, 0.05f)) << kind.name;
        // The two steps bracket the callback: for 1.3 the checks fall 1.2 and 1.4 seconds after
        // the ending was noticed, for 0.5 they fall at 0.4 and 0.6.
        step(kind.callsBackAfterEnding - 0.1f);
        EXPECT_EQ(done, 0) << kind.name;
        step(0.2f);
        EXPECT_EQ(done, 1) << kind.name;
        EXPECT_EQ(cutscene->getParent(), nullptr) << kind.name;
        // Runs on well past the ending, so that a second call would show up in the count.
        step(2.0f);
        EXPECT_EQ(done, 1) << kind.name;
    }
}

TEST_F(Cutscenes, TheMusicComesBackAlsoWhenTakenAwayEarly) {
    for (const Kind& kind : {kKinds[0], kKinds[3]}) {
        AudioManager::getInstance()->playMusic("Audio/Counter Theme");
        // The result is dropped on purpose: the "play" entry looked for below must come from the
        // cutscene's leaving, not from the playMusic() just above.
        takeSounds();
        StoryCutscene* cutscene = kind.make(nullptr);
        ASSERT_NE(cutscene, nullptr);
        scene_->addChild(cutscene, 1001);
        step(1.0f);
        // Taken away without waiting for isEnding(), so the music has to be brought back by the
        // removal itself.
        scene_->removeChild(cutscene);
        step(0.1f);
        const std::string sounds = takeSounds();
        EXPECT_NE(sounds.find("pause"), std::string::npos) << kind.name << ": " << sounds;
        EXPECT_NE(sounds.find("play Audio/Counter Theme.mp3 loop"), std::string::npos) << kind.name << ": " << sounds;
    }
}

TEST_F(Cutscenes, TheTheftPlaysTheFramesItFindsThenTheThiefRests) {
    // Frames up to 14 only: the list plays to its first 15, then straight back to the resting thief.
    const std::vector<int> numbers = StealDoughCutscene::theftFrameNumbers();
    // Counts list entries, not frame numbers: 17 entries stay at or below 14, more than the
    // fifteen numbers 0 to 14, so the list repeats some.
    size_t upTo14 = 0;
    while (upTo14 < numbers.size() && numbers[upTo14] <= 14) ++upTo14;
    EXPECT_EQ(upTo14, 17u);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    SheetHolds::getInstance()->load("CutsceneStealDough");
    // The removal has to follow load(), which brings the sheet's frames in. The numbers are padded
    // to two digits, as in steal15.
    for (int n = 15; n <= 30; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "CutsceneStealDough/steal%02d", n);
        cache->removeSpriteFrameByName(name);
    }
    StoryCutscene* cutscene = StealDoughCutscene::create(nullptr);
    ASSERT_NE(cutscene, nullptr);
    scene_->addChild(cutscene);
    auto* thief = dynamic_cast<engine::Sprite*>(find(cutscene, "thief"));
    ASSERT_NE(thief, nullptr);
    // 2.0 + 0.5 + 0.7 under the cover, 17 frames at 0.2, one at 0.1, then a second's rest.
    step(3.2f + 17 * 0.2f + 0.15f);
    EXPECT_EQ(thief->getSpriteFrame(), cache->getSpriteFrameByName("CutsceneStealDough/steal00"));
    EXPECT_FALSE(static_cast<StoryCutscene*>(cutscene)->isEnding());
    // The check above falls at 6.75 seconds, just after the missing frame's 0.1 runs out at 6.7.
    // One more second reaches 7.75, past the end of the rest at 7.7.
    step(1.0f);
    EXPECT_TRUE(static_cast<StoryCutscene*>(cutscene)->isEnding());
    SheetHolds::getInstance()->unload("CutsceneStealDough");
}

}  // namespace
