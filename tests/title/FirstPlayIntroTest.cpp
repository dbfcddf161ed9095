// The first play's opening: which swipes tear the wrapped banner and which do not, the frames of each order,
// then the celebration and the dusk street on the clock until the first day; and the whole of it played by a
// new player's mouse.
#include "TitleTestSupport.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "ui/ChapterButton.h"

namespace {

using engine::testing::Harness;
using title_test::TitleTest;

class FirstPlayIntroTest : public TitleTest {
protected:
    // A new grown-up player (no server): the title's first play with its New Game button.
    IntroLayer* openFirstPlay() {
        profile()->setPlayerBirthDate(int32_t(now_ - 30 * 365 * 86400LL));
        profile()->setDataCollectionOptOut(false);
        profile()->save();
        IntroLayer* title = openTitle();
        if (!title || !title->isFirstPlay() || title->getPlayRow().empty()) return nullptr;
        return title;
    }
    // Presses New Game and waits until the hand shows the first swipe.
    IntroLayer* startIntro() {
        IntroLayer* title = openFirstPlay();
        if (!title) return nullptr;
        input().tapNode(title->getPlayRow().front().get());
        advance(1.5f);
        return title->isIntroReady() ? title : nullptr;
    }
    // A world point in the tear area: `across` 0 at its left edge to 1 at its right edge, `up` likewise.
    static engine::Vec2 inTearArea(IntroLayer* title, float across, float up) {
        const engine::Rect& area = title->getTearArea();
        return title->getIntroBanner()->convertToWorldSpace(
            engine::Vec2(area.origin.x + across * area.size.width, area.origin.y + up * area.size.height));
    }
    static bool shows(IntroLayer* title, const char* frame) {
        return title->getIntroBanner()->isFrameDisplayed(
            engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(frame));
    }
    static constexpr float kLeft = 0.25f, kRight = 0.75f;
    const engine::Vec2 up_{0, 3}, down_{0, -3};
};

TEST_F(FirstPlayIntroTest, OnlyUpwardSwipesOnAWholeHalfTearIt) {
    IntroLayer* title = startIntro();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->tearBanner(inTearArea(title, kLeft, 0.5f), down_)) << "downward";
    EXPECT_FALSE(title->tearBanner(inTearArea(title, -0.6f, 0.5f), up_)) << "left of the widened area";
    EXPECT_FALSE(title->tearBanner(inTearArea(title, 1.6f, 0.5f), up_)) << "right of the widened area";
    EXPECT_FALSE(title->tearBanner(inTearArea(title, kLeft, 1.5f), up_)) << "above the knot";
    EXPECT_TRUE(title->tearBanner(inTearArea(title, -0.4f, 0.5f), up_)) << "the widened area's left part";
    EXPECT_FALSE(title->tearBanner(inTearArea(title, kRight, 0.5f), up_)) << "while the paper still tears";
    advance(0.6f);
    EXPECT_TRUE(shows(title, "mainmenu/bannerL_05"));
    EXPECT_FALSE(title->tearBanner(inTearArea(title, kLeft, 0.5f), up_)) << "the same half twice";
    EXPECT_NE(takeSounds().find("Zuzuz Box Disappear"), std::string::npos);
}

TEST_F(FirstPlayIntroTest, EitherOrderHasItsOwnFrames) {
    struct Case {
        float first, second;
        const char* afterFirst;
        const char* afterSecond;
    };
    for (const Case& c : {Case{kLeft, kRight, "mainmenu/bannerL_05", "mainmenu/bannerL_09"},
                          Case{kRight, kLeft, "mainmenu/bannerR_05", "mainmenu/bannerR_09"}}) {
        SCOPED_TRACE(c.afterFirst);
        profile()->useEmptyStorage();
        IntroLayer* title = startIntro();
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(title->tearBanner(inTearArea(title, c.first, 0.5f), up_));
        advance(0.6f);
        EXPECT_TRUE(shows(title, c.afterFirst));
        EXPECT_EQ(takeSounds().find("fanfare"), std::string::npos) << "one half is no parcel opened";
        advance(1.0f);
        ASSERT_TRUE(title->tearBanner(inTearArea(title, c.second, 0.5f), up_));
        advance(0.6f);
        EXPECT_TRUE(shows(title, c.afterSecond));
        EXPECT_NE(takeSounds().find("fanfare banner"), std::string::npos);
        EXPECT_EQ(Harness::findByName("introHand"), nullptr) << "the hand has nothing left to show";
        Harness::runScene(engine::Scene::create());
        stepFrames(2);
    }
}

TEST_F(FirstPlayIntroTest, TheCelebrationAndTheDuskStreetLeadToTheFirstDay) {
    IntroLayer* title = startIntro();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(profile()->isIntroCompleted()) << "a title built later is no first play";
    ASSERT_TRUE(title->tearBanner(inTearArea(title, kLeft, 0.5f), up_));
    advance(0.6f);
    ASSERT_TRUE(title->tearBanner(inTearArea(title, kRight, 0.5f), up_));
    advance(0.6f);
    EXPECT_NE(Harness::findByName("introConfetti"), nullptr);
    EXPECT_NE(Harness::findByName("introBalloon"), nullptr);
    takeSounds();

    advance(3.2f);  // the music fades out over 3 s
    const std::string fading = takeSounds();
    EXPECT_NE(fading.find("play Audio/rival creepy music"), std::string::npos) << fading;
    engine::Node* pan = Harness::findByName("introPan");
    ASSERT_NE(pan, nullptr);
    EXPECT_TRUE(pan->isVisible());
    advance(2.6f);
    EXPECT_NE(takeSounds().find("Audio/lightning"), std::string::npos);
    EXPECT_NE(Harness::findByName("intro"), nullptr) << "the street still plays";
    advance(5.0f);
    EXPECT_NE(takeSounds().find("Title Screen"), std::string::npos);
    // The fade into the first day takes its moment.
    for (int wait = 0; wait < 20 && !Harness::findByName("news") && !Harness::findByName("counter"); ++wait)
        advance(0.25f);
    EXPECT_EQ(Harness::findByName("intro"), nullptr);
    EXPECT_TRUE(Harness::findByName("news") || Harness::findByName("counter"));
}

TEST_F(FirstPlayIntroTest, ANewPlayerOpensTheParcelWithTheMouse) {
    IntroLayer* title = openFirstPlay();
    ASSERT_NE(title, nullptr);
    ChapterButton* newGame = title->getPlayRow().front().get();
    ASSERT_EQ(newGame->getCaption()->getString(), "New Game");
    input().tapNode(newGame);
    advance(1.5f);
    ASSERT_NE(Harness::findByName("introHand"), nullptr);
    for (float across : {kLeft, kRight}) {
        input().drag({inTearArea(title, across, 0.1f), inTearArea(title, across, 0.4f), inTearArea(title, across, 0.7f),
                      inTearArea(title, across, 0.95f)});
        advance(0.6f);
    }
    advance(14.0f);
    EXPECT_EQ(Harness::findByName("intro"), nullptr);
    // The intro is behind the player for good, and the first day runs.
    EXPECT_TRUE(profile()->isIntroCompleted());
    EXPECT_EQ(profile()->getDay(), 1u);
    advance(3.0f);
    EXPECT_NE(Harness::findByName("counter"), nullptr);
}

}  // namespace
