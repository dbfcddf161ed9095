// Octavia's arena played by injected touches on the seeded chapter-5 profile: the app's Characters tab,
// Octavia's profile and her free visit, the lockpick with its got-item screen, Octavia unlocking the artifacts
// room, the room's first cover and piece 5 of the slab, back to the arena, and leaving.
#include <string>

#include "ArenaFixture.h"
#include "app/InvestigationProfile.h"
#include "story/Ch5InvestigationLayer.h"
#include "story/SceneArtifactsRoom.h"
#include "story/SceneZArena.h"

namespace {

using arena_test::ArenaTest;

// Walks one visit from the collection app to the arena, into the artifacts room and back out, as a
// single run in which each stage needs the one before it. The profile is set up first, then every
// move is a touch followed by a wait for the scene or screen it should bring. Scene pointers saved
// on the way show that going back returns to the same scenes. The helpers look things up through
// the running scene, since that changes several times.
class ArenaVisitPlay : public ArenaTest {
protected:
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    // A null node fails here before it can reach the input. The assertion leaves only this helper,
    // so the test body carries on to its own next check.
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        input().tapNode(node);
        step(0.1f);
    }
    // A got-item screen is up: a tap anywhere closes it.
    void closeGotItem() {
        // Waits for the screen to appear and again for it to go, so the next touch is not
        // swallowed by it.
        ASSERT_TRUE(stepUntil([] { return find(running(), "gotItem") != nullptr; }, 2.0f));
        input().tap(engine::Vec2(20, 20));
        ASSERT_TRUE(stepUntil([] { return find(running(), "gotItem") == nullptr; }, 2.0f));
    }
};

TEST_F(ArenaVisitPlay, FromTheAppIntoTheArenaTheRoomAndOut) {
    seedInvestigationProfile();
    // This step is what puts a visit button, rather than a call button, on Octavia's card and
    // profile.
    profile->setCh5CallCharacterStep("octavia", "arena_visit");
    profile->setStoryProgress("Ch5", "act2_lockpick_not_found");
    profile->setStoryContentLocked(SceneZArena::kRoomOpenLock, false);
    // Step -1 means not found yet; picking the lockpick up raises it to 0, which is checked after
    // the got-item screen closes.
    profile->setCh5EvidenceStep(-1, "lockpick");
    for (int piece : {5, 6}) profile->setChapter5StonePieceCollected(piece, false);
    // The price depends on the visits already made, and 0 makes this one free. Entering the arena
    // then raises the count to 1.
    profile->setCh5CharacterVisited(0, WriteMode::Persistent);
    // Kept for the last check: leaving the arena must land here and not in the app, which was
    // pushed on top of it.
    engine::Scene* below = running();

    engine::Scene* appScene = Ch5InvestigationLayer::createScene("12:00");
    ASSERT_NE(appScene, nullptr);
    engine::Director::getInstance()->pushScene(appScene);
    step(0.1f);
    tap(find(appScene, "tab_character"));
    tap(find(appScene, "card_octavia"));
    engine::Node* octaviaProfile = find(appScene, "profile_octavia");
    ASSERT_NE(octaviaProfile, nullptr);
    EXPECT_TRUE(octaviaProfile->isVisible());
    tap(find(octaviaProfile, "visit_octavia"));
    ASSERT_TRUE(stepUntil([] { return find(running(), "zarena") != nullptr; }, 3.0f));
    EXPECT_EQ(profile->getCh5CharacterVisited(), 1) << "the first visit of the day is free";
    auto* arena = dynamic_cast<SceneZArena*>(find(running(), "zarena"));
    ASSERT_NE(arena, nullptr);
    engine::Scene* arenaScene = running();
    step(1.0f);
    {
        // The meter's face sits in the round well of its frame, as on the counter.
        engine::Node* frame = find(arena, "happinessFrame");
        engine::Node* face = find(arena, "happinessFace");
        ASSERT_TRUE(frame && face);
        // Takes the face's centre through world space into the frame's own space, so the check
        // holds whatever the parents' scale. On a frame 100 by 100 the centre must lie within 25
        // to 31 across and 52 to 58 up.
        const engine::Vec2 at = frame->convertToNodeSpace(face->convertToWorldSpace(
            engine::Vec2(face->getContentSize().width / 2, face->getContentSize().height / 2)));
        const engine::Size box = frame->getContentSize();
        EXPECT_NEAR(at.x / box.width, 0.28f, 0.03f);
        EXPECT_NEAR(at.y / box.height, 0.55f, 0.03f);
    }

    tapOn(arena->getLockpick());
    closeGotItem();
    EXPECT_EQ(profile->getCh5EvidenceStep("lockpick"), 0);
    EXPECT_EQ(running(), arenaScene);
    EXPECT_FALSE(arena->isRoomOpen());

    ASSERT_TRUE(talkTo(arena));
    ASSERT_TRUE(answer(arena->getDialogueFigure(), "That door?"));
    ASSERT_TRUE(answer(arena->getDialogueFigure(), "Thank you"));
    EXPECT_TRUE(arena->isRoomOpen());
    // The door already counts as open, but the visit is still busy for a while after the last
    // answer, so the tap on the door waits for idle.
    ASSERT_TRUE(stepUntil([arena] { return arena->getBusyState() == VisitingScene::kIdle; }, 5.0f));

    tapOn(arena->getDoor());
    ASSERT_TRUE(stepUntil([] { return find(running(), "artifactsRoom") != nullptr; }, 2.0f));
    auto* room = dynamic_cast<SceneArtifactsRoom*>(find(running(), "artifactsRoom"));
    ASSERT_NE(room, nullptr);
    tapOn(room->getPiece1Cover());
    advance(0.6f);
    // The piece takes two taps on the same cover with a pause between them; the got-item screen is
    // awaited only after the second.
    tapOn(room->getPiece1Cover());
    closeGotItem();
    EXPECT_TRUE(profile->isChapter5StonePieceCollected(5));
    tap(room->getBackButton());
    // Compares with the saved pointer, so a newly built arena would not pass; the arena pointer is
    // used again right after.
    ASSERT_TRUE(stepUntil([arenaScene] { return running() == arenaScene; }, 2.0f));

    tap(arena->getBackButton());
    tap(buttonCaptioned(find(arena, "leavePrompt"), "Leave"));
    ASSERT_TRUE(stepUntil([below] { return running() == below; }, 3.0f));
}

}  // namespace
