// The age gate over a fresh profile's title: how it opens, the slider's ends, and Continue leading a new
// player (offline) through the intro into day 1's counter.
#include "TitleTestSupport.h"
#include "engine/services/Application.h"
#include "engine/services/Director.h"
#include "support/RecordedBrowser.h"
#include "title/AgeGate.h"

namespace {

using engine::testing::Harness;
using title_test::TitleTest;

// Drives the title's age gate through real touches on a profile that the fixture supplies. Each
// test opens the gate with openGate, which builds the title and waits out the fade, and most then
// move the slider with dragKnob or tap Continue. Results are read from the gate's shown text, age
// and arrows, and from the birth date left in the profile, where zero or less means none is
// stored.
class AgeGateTest : public TitleTest {
protected:
    AgeGate* openGate() {
        openTitle();
        step(0.5f);  // the gate's fade-in
        return dynamic_cast<AgeGate*>(Harness::findByName("ageGate"));
    }
    // A drag along the line from its left end to `toX` (line coordinates).
    static void dragKnob(AgeGate* gate, float toX) {
        engine::Node* line = gate->getLine();
        const float y = line->getContentSize().height / 2;
        // The drag starts one unit inside the line so the touch begins on it, and passes the
        // middle so there is movement before the end point; `toX` may lie beyond either end.
        input().drag({line->convertToWorldSpace(engine::Vec2(1, y)),
                      line->convertToWorldSpace(engine::Vec2(line->getContentSize().width / 2, y)),
                      line->convertToWorldSpace(engine::Vec2(toX, y))});
    }
};

TEST_F(AgeGateTest, AFreshProfileGetsTheGateWithNoAgeChosen) {
    AgeGate* gate = openGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->getShownText(), "--");
    EXPECT_EQ(gate->getDigits()->getChildrenCount(), 2u);
    EXPECT_FALSE(gate->getContinueButton()->isEnabled());
    EXPECT_TRUE(gate->getRightArrow()->isVisible());
    EXPECT_FALSE(gate->getLeftArrow()->isVisible());

    // The tap lands on a disabled button, so both the gate and the unset birth date must survive
    // it.
    input().tapNode(gate->getContinueButton());
    step(0.5f);
    EXPECT_NE(Harness::findByName("ageGate"), nullptr) << "no way out without an age";
    EXPECT_LE(profile()->getPlayerBirthDate(), 0);
}

TEST_F(AgeGateTest, TheSlidersEndsAreNoneAndSixtyFivePlus) {
    AgeGate* gate = openGate();
    ASSERT_NE(gate, nullptr);
    // 200 past the right end must clamp to the last value, shown as 65+ but held as plain 65.
    dragKnob(gate, gate->getLine()->getContentSize().width + 200);
    EXPECT_EQ(gate->getShownText(), "65+");
    EXPECT_EQ(gate->getAge(), 65);
    EXPECT_FALSE(gate->getRightArrow()->isVisible());
    EXPECT_TRUE(gate->getLeftArrow()->isVisible());
    EXPECT_TRUE(gate->getContinueButton()->isEnabled());

    dragKnob(gate, -300);
    EXPECT_EQ(gate->getShownText(), "--");
    EXPECT_FALSE(gate->getContinueButton()->isEnabled());
}

TEST_F(AgeGateTest, ATouchOffTheLineMovesNothing) {
    AgeGate* gate = openGate();
    ASSERT_NE(gate, nullptr);
    const engine::Vec2 above = gate->getLine()->convertToWorldSpace(engine::Vec2(10, 200));
    // The drag runs 400 sideways, so it would change the age if the gate took touches begun off
    // the line.
    input().drag({above, above + engine::Vec2(400, 0)});
    EXPECT_EQ(gate->getAge(), 0);
}

TEST_F(AgeGateTest, ContinueStoresABirthDateAndTheNewPlayerReachesDayOne) {
    AgeGate* gate = openGate();
    ASSERT_NE(gate, nullptr);
    const float width = gate->getLine()->getContentSize().width;
    dragKnob(gate, width * 0.5f);
    const int age = gate->getAge();
    // The middle of the line is only bounded, 21 to 44, so the exact age per unit of length can
    // change; the age read here is what the reloaded profile must give back.
    ASSERT_GT(age, 20);
    ASSERT_LT(age, 45);
    input().tapNode(gate->getContinueButton());
    stepFrames(1);

    // Saved at once: a fresh read of the file knows the age.
    PlayerProfile::destroyInstance();
    PlayerProfile::getInstance()->load();
    EXPECT_EQ(profile()->getPlayerAge(), age);

    advance(3.0f);
    EXPECT_EQ(Harness::findByName("ageGate"), nullptr);
    EXPECT_NE(Harness::findByName("introHand"), nullptr) << "offline, the intro starts: the hand shows the swipe";
    EXPECT_EQ(profile()->getDay(), 1u);
    EXPECT_TRUE(profile()->isIntroCompleted());
}

TEST_F(AgeGateTest, YearsBefore1970AreRaisedTo1970) {
    AgeGate* gate = openGate();
    ASSERT_NE(gate, nullptr);
    // Sixty years back from any date before 2030 falls before 1970, so the stored year has to be
    // the raised one.
    gate->showAge(60);
    gate->onContinue();
    std::time_t stored = profile()->getPlayerBirthDate();
    std::tm birth{};
    localtime_r(&stored, &birth);
    EXPECT_EQ(birth.tm_year + 1900, 1970);
}

TEST_F(AgeGateTest, ThePrivacyLinkOpensOnlyWhenTheTouchEndsOnIt) {
    test_support::RecordedBrowser browser;
    const std::vector<std::string>& opened = browser.opened;
    AgeGate* gate = openGate();
    ASSERT_NE(gate, nullptr);
    const engine::Vec2 link = input().nodeCentre(gate->getPrivacyLabel());
    input().drag({link, link + engine::Vec2(0, 300)});
    EXPECT_TRUE(opened.empty()) << "the touch left the link";
    input().tap(link);
    ASSERT_EQ(opened.size(), 1u);
    // rfind with position 0 matches only at the start, so this checks the address's prefix.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    // A drag of the knob released over the link opens it too.
    engine::Node* line = gate->getLine();
    input().drag({line->convertToWorldSpace(engine::Vec2(5, line->getContentSize().height / 2)), link});
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(AgeGateTest, AFifteenYearOldIsAskedAgainOnce) {
    // Born 15 and a half years ago: at least 15 whatever the birthday.
    profile()->setPlayerBirthDate(int32_t(now_ - int64_t(15.5 * 365.25 * 86400)));
    // A finished intro and day 20 rule out a fresh profile as the reason for the gate; only the
    // stored age is left.
    profile()->setIntroCompleted(true);
    profile()->setDay(20);
    ASSERT_EQ(profile()->getPlayerMinimumAge(), 15);
    EXPECT_NE(openGate(), nullptr);
    // Opening the gate has already dropped the old birth date, before any new answer is given.
    EXPECT_LE(profile()->getPlayerBirthDate(), 0);
}

}  // namespace
