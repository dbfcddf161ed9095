// Searching Cicero's shop, the arena and its artifacts room by taps: what each tap finds, what it leaves, and
// what the rooms do with the visit's clock.
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "engine/events/EventListenerCustom.h"
#include "story/SceneArtifactsRoom.h"
#include "story/SceneCiceroShop.h"
#include "story/SceneZArena.h"
#include "support/WiredLayers.h"

namespace {

using arena_test::ArenaTest;

// Replaces the item, note and stone piece screens with slots that write down what would be shown
// and run the close callback at once. Whatever a room does when such a screen closes is therefore
// done by the time the tap has been handled, with no screen for the test to dismiss.
class PlaceTaps : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        links_.slots.gotItemScene = [this](const std::string& name, const std::string&, const std::string&,
                                           const screen_links::CloseCallback& onClose) {
            shown_.push_back(name);
            if (onClose) onClose();
            return static_cast<engine::Scene*>(nullptr);
        };
        links_.slots.gotNoteScene = [this](const std::string& name, const std::string&,
                                           const screen_links::CloseCallback& onClose) {
            shown_.push_back(name);
            if (onClose) onClose();
            return static_cast<engine::Scene*>(nullptr);
        };
        links_.slots.gotStonePieceScene = [this](int piece, const screen_links::CloseCallback& onClose) {
            shown_.push_back("piece " + std::to_string(piece));
            if (onClose) onClose();
            return static_cast<engine::Scene*>(nullptr);
        };
        // Has to come after the slots are filled, since this is the call that puts them in force.
        links_.apply();
        profile->setChapter5CurrentAct(2);
    }
    // Gives null when no spot carries the tag, so callers assert on the result before tapping it.
    static engine::Node* hotspot(const std::vector<engine::Node*>& spots, int tag) {
        for (engine::Node* spot : spots)
            if (spot->getTag() == tag) return spot;
        return nullptr;
    }
    // The short step lets the director carry out the change of scene before the next row opens its
    // own shop.
    void leave() {
        engine::Director::getInstance()->popScene();
        step(0.1f);
    }

    std::vector<std::string> shown_;
    // Declared after shown_ and so destroyed before it: the slots write into that vector and must
    // not outlive it.
    test_support::ScopedScreenLinks links_;
};

TEST_F(PlaceTaps, CicerosShopAnswersByWhoIsThere) {
    struct Case {
        bool arrested, hiding;
        bool figure, clock, note;
    };
    // With neither flag set Cicero is there and the visit's clock runs. Once he is arrested his
    // note lies there instead, and while he hides there is no figure, clock or note. In both of
    // these flags true means that the thing has happened.
    const Case cases[] = {
        {false, false, true, true, false}, {true, false, false, false, true}, {false, true, false, false, false}};
    for (const Case& c : cases) {
        profile->setStoryContentLocked("cicero_arrested", c.arrested);
        profile->setStoryContentLocked("cicero_hiding", c.hiding);
        // Reset for each row, because a note collected earlier would spoil the arrested row, which
        // checks that its own tap collects it.
        profile->setChapter5ItemCollected(SceneCiceroShop::kNote, false);
        SceneCiceroShop* shop = openShop<SceneCiceroShop>("Ch5_act2_cicero_conv2", true);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getFullBodyFigure() != nullptr, c.figure) << c.arrested << c.hiding;
        EXPECT_EQ(shop->isClockScheduled(), c.clock) << c.arrested << c.hiding;
        EXPECT_EQ(shop->getNote() != nullptr, c.note) << c.arrested << c.hiding;
        // The switch answers when Cicero hides, or once his note is read.
        tapOn(shop->getSwitch());
        tapOn(shop->getSwitch());
        // Uncovering the dough takes time: the next test finds it still out of reach after half a
        // second, so a shorter wait here could fail for the wrong reason.
        advance(1.5f);
        EXPECT_EQ(shop->isDoughReachable(), c.hiding) << c.arrested << c.hiding;
        if (c.note) {
            tapOn(shop->getNote());
            EXPECT_TRUE(profile->isChapter5ItemCollected(SceneCiceroShop::kNote));
            EXPECT_TRUE(profile->isChapter5StonePieceCollected(1)) << "the note's piece comes when its screen closes";
            tapOn(shop->getSwitch());
            tapOn(shop->getSwitch());
            tapOn(shop->getSwitch());
            advance(1.5f);
            EXPECT_TRUE(shop->isDoughReachable());
        }
        leave();
    }
}

TEST_F(PlaceTaps, CicerosDoorMagazineAndDough) {
    profile->setStoryContentLocked("cicero_arrested", false);
    // Cicero hides in this test, so the switch answers without any note being read first.
    profile->setStoryContentLocked("cicero_hiding", true);
    profile->setCh5EvidenceStep(-1, "article");
    profile->setCh5EvidenceStep(3000, "photo_cicero");
    profile->setStoryProgress("Ch5", "act3_dough_not_found");
    SceneCiceroShop* shop = openShop<SceneCiceroShop>("Ch5_act2_cicero_conv2", true);
    ASSERT_NE(shop, nullptr);
    engine::Node* hat = hotspot(shop->getHotspots(), SceneCiceroShop::kItemBehindDoor);
    ASSERT_NE(hat, nullptr);
    // Aims above the hat's centre by 0.3 of its height, brought to screen size by the parent's
    // scale: a height of 100 under a scale of 0.5 gives 15. The shut door takes this tap and
    // opens, and the hat behind it is not collected until the next one.
    input().tap(screenCentre(hat) +
                engine::Vec2(0, 0.3f * hat->getContentSize().height * hat->getParent()->getScale()));
    step(0.05f);
    EXPECT_FALSE(profile->isChapter5ItemCollected(SceneCiceroShop::kItemBehindDoor)) << "the door is shut";
    EXPECT_EQ(shop->getDoor()->getTag(), SceneCiceroShop::kDoorOpen) << "the tap opened it";
    tapOn(hat);
    EXPECT_TRUE(profile->isChapter5ItemCollected(SceneCiceroShop::kItemBehindDoor));

    // The first tap on the magazine finds the article, moving it from -1 to 0, and lifts Cicero's
    // photo from 3000 to 4200.
    tapOn(shop->getMagazine());
    EXPECT_EQ(profile->getCh5EvidenceStep("article"), 0);
    EXPECT_EQ(profile->getCh5EvidenceStep("photo_cicero"), 4200);
    // A value beyond 4200 is used so that a second write by the magazine would show as a step
    // back.
    profile->setCh5EvidenceStep(5000, "photo_cicero");
    tapOn(shop->getMagazine());
    EXPECT_EQ(profile->getCh5EvidenceStep("photo_cicero"), 5000) << "only the finding tap moves the photo";

    tapOn(shop->getSwitch());
    tapOn(shop->getSwitch());
    tapOn(shop->getSwitch());
    advance(0.5f);
    EXPECT_FALSE(shop->isDoughReachable()) << "still uncovering";
    advance(1.0f);
    EXPECT_FALSE(shop->getFire()->isVisible());
    // The tap goes to the dough's background, not the dough itself, yet it collects the dough,
    // hides it and moves the story on to the same step that check_if_dough_found would reach.
    tapOn(shop->getDoughBackground());
    EXPECT_TRUE(profile->isChapter5ItemCollected(SceneCiceroShop::kDough));
    EXPECT_EQ(profile->getStoryProgress("Ch5"), "act3_peppertiti_conv4");
    EXPECT_FALSE(shop->getDough()->isVisible());
}

TEST_F(PlaceTaps, TheArenasDiaryLockpickAndDoor) {
    // For this flag true means the artifacts room is open, whatever the word "locked" suggests;
    // openArtifactsRoom() sets it to true below. False makes the door start shut.
    profile->setStoryContentLocked(SceneZArena::kRoomOpenLock, false);
    profile->setCh5EvidenceStep(-1, "diary_entry");
    profile->setCh5EvidenceStep(-1, "lockpick");
    profile->setStoryProgress("Ch5", "act2_lockpick_not_found");
    SceneZArena* arena = openShop<SceneZArena>("Ch5_act2_octavia_visit1", true);
    ASSERT_NE(arena, nullptr);
    EXPECT_FALSE(arena->getDiary()->isVisible()) << "the diary waits for the third act";
    EXPECT_EQ(find(arena, "plant"), nullptr);
    // The lockpick hint appears a moment after the arena opens. Its text is looked up by key, so
    // rewording the line doesn't break the test.
    advance(1.2f);
    EXPECT_TRUE(contains(textsUnder(engine::Director::getInstance()->getRunningScene()),
                         CSVManager::getInstance()->getMiscLine("artifact_room_lockpick_hint")));
    tapOn(arena->getLockpick());
    EXPECT_EQ(profile->getCh5EvidenceStep("lockpick"), 0);
    EXPECT_EQ(profile->getStoryProgress("Ch5"), "act2_lockpick_found");
    EXPECT_FALSE(arena->getLockpick()->isVisible());
    // The story is moved ahead before the second tap, because a tap that wrote the progress again
    // would throw the player back to act2_lockpick_found.
    profile->setStoryProgress("Ch5", "act3_stone_tablet");
    tapOn(arena->getLockpick());
    EXPECT_EQ(profile->getStoryProgress("Ch5"), "act3_stone_tablet");

    // A missed tap costs 20 seconds of the visit. The half second of tolerance covers the time the
    // tap itself takes.
    const float before = arena->getClock().elapsed();
    tapOn(arena->getDoor());
    EXPECT_NEAR(arena->getClock().elapsed(), before + 20.0f, 0.5f) << "the shut door is a missed tap";
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), arena->getParent());

    // Opening the room sets the flag and changes the visit to the first submission. The second
    // call must leave that visit as it is.
    arena->openArtifactsRoom();
    EXPECT_TRUE(profile->isStoryContentLocked(SceneZArena::kRoomOpenLock));
    EXPECT_EQ(arena->getVisitId(), SceneZArena::kSubmitFirstVisit);
    arena->openArtifactsRoom();
    EXPECT_EQ(arena->getVisitId(), SceneZArena::kSubmitFirstVisit);
    // The same door that cost time above now leads into the room, because the flag is set.
    tapOn(arena->getDoor());
    step(0.1f);
    EXPECT_NE(find(engine::Director::getInstance()->getRunningScene(), "artifactsRoom"), nullptr);
}

TEST_F(PlaceTaps, TheArtifactsRoomUncoversTwoPiecesAndHandsTheTimeBack) {
    profile->setChapter5StonePieceCollected(5, false);
    profile->setChapter5StonePieceCollected(6, false);
    profile->setCh5EvidenceStep(-1, "zuzuz_cutter");
    profile->setStoryProgress("Ch5", "act2_zuzuz_cutter_not_found");
    // Both start at values the callback has to overwrite: the time handed back can't be negative,
    // and leaving by the back button must report false.
    float handedBack = -1;
    bool ended = true;
    engine::Scene* scene = SceneArtifactsRoom::createScene(120.0f, [&](float elapsed, bool byDialogue) {
        handedBack = elapsed;
        ended = byDialogue;
    });
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->pushScene(scene);
    step(0.1f);
    auto* room = dynamic_cast<SceneArtifactsRoom*>(find(scene, "artifactsRoom"));
    ASSERT_NE(room, nullptr);
    EXPECT_GE(room->getClock().elapsed(), 120.0f);
    // 120 seconds gone leave 75%, so on an evenly falling meter a whole visit lasts about 480
    // seconds.
    EXPECT_EQ(meterText(room), "75%");

    // The first cover: a tap lifts it, a tap after the lift takes piece 5.
    tapOn(room->getPiece1Cover());
    EXPECT_FALSE(profile->isChapter5StonePieceCollected(5));
    advance(0.5f);
    EXPECT_FALSE(room->getPiece1Cover()->isVisible());
    // The lifted cover is no longer visible but still takes taps on its place, and this second tap
    // is the one that collects the piece.
    tapOn(room->getPiece1Cover());
    EXPECT_TRUE(profile->isChapter5StonePieceCollected(5));
    // The hidden compartment answers on its place though it is not drawn.
    EXPECT_FALSE(room->getPiece2Compartment()->isVisible());
    tapOn(room->getPiece2Compartment());
    EXPECT_TRUE(room->getPiece2Compartment()->isVisible());
    // A short wait separates the tap that shows the compartment from the one that takes piece 6
    // out of it.
    advance(0.2f);
    tapOn(room->getPiece2Compartment());
    EXPECT_TRUE(profile->isChapter5StonePieceCollected(6));

    // Finding the cutter changes three things together: its evidence step, the story's progress
    // and N's call step.
    tapOn(room->getCutter());
    EXPECT_EQ(profile->getCh5EvidenceStep("zuzuz_cutter"), 0);
    EXPECT_EQ(profile->getStoryProgress("Ch5"), "act2_zuzuz_cutter_found");
    EXPECT_EQ(profile->getCh5CallCharacterStep("N"), "artifact_room");
    // The spot itself is still in the list during the second act, which SetUp() chose; what must
    // fail is collecting it.
    engine::Node* medal = hotspot(room->getHotspots(), SceneArtifactsRoom::kItemGoneInAct2);
    ASSERT_NE(medal, nullptr);
    tapOn(medal);
    EXPECT_FALSE(profile->isChapter5ItemCollected(SceneArtifactsRoom::kItemGoneInAct2));

    advance(10.0f);
    // Read before the click, because the room is on its way out afterwards. The 0.2 second step
    // lets the leaving run and the callback fire.
    const float used = room->getClock().elapsed();
    room->getBackButton()->performClick();
    step(0.2f);
    EXPECT_NEAR(handedBack, used, 0.5f);
    EXPECT_FALSE(ended);
}

TEST_F(PlaceTaps, LeavingTheRoomByTheDialogueLeavesTheArenaTooAndTheMusicComesBack) {
    profile->setStoryContentLocked(SceneZArena::kRoomOpenLock, true);
    int played = 0;
    auto* bgm = engine::EventListenerCustom::create("PLAY_BGM", [&played](engine::EventCustom*) { ++played; });
    // A listener with a fixed priority belongs to no node, so nothing removes it along with a
    // scene. It also refers to the local `played`, which is why the test takes it off at the end.
    scene_->getEventDispatcher()->addEventListenerWithFixedPriority(bgm, 1);
    SceneZArena* arena = openShop<SceneZArena>("Ch5_act2_octavia_visit1", true);
    ASSERT_NE(arena, nullptr);
    tapOn(arena->getDoor());
    step(0.1f);
    auto* room =
        dynamic_cast<SceneArtifactsRoom*>(find(engine::Director::getInstance()->getRunningScene(), "artifactsRoom"));
    ASSERT_NE(room, nullptr);
    // Called on the inner room, but it has to close the arena beneath as well: the wait ends when
    // the counter's scene is running again, within three seconds.
    room->leaveVisitScene();
    EXPECT_TRUE(stepUntil([this] { return engine::Director::getInstance()->getRunningScene() == scene_; }, 3.0f));
    // Two scenes close, yet the music may be asked for just once.
    EXPECT_EQ(played, 1);
    scene_->getEventDispatcher()->removeEventListener(bgm);
}

TEST_F(PlaceTaps, AFullClockInTheRoomStartsTheTimeUpAtOnce) {
    // 500 seconds is more than the visit holds, going by the 75% shown at 120. The null callback
    // is allowed here, as nothing is handed back in this test.
    engine::Scene* scene = SceneArtifactsRoom::createScene(500.0f, nullptr);
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->pushScene(scene);
    step(0.1f);
    auto* room = dynamic_cast<SceneArtifactsRoom*>(find(scene, "artifactsRoom"));
    ASSERT_NE(room, nullptr);
    // The room must already be busy after its first short step, so the player gets no idle moment
    // for a tap before the time-up dialogue begins.
    EXPECT_NE(room->getBusyState(), VisitingScene::kIdle);
    EXPECT_TRUE(stepUntil([room] { return room->getBusyState() == VisitingScene::kInDialogue; }, 3.0f));
}

}  // namespace
