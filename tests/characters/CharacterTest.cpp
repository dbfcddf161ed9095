// The figure, its bubble and its patience, hosted by a test scene in the headless harness.
#include <cmath>
#include <functional>

#include "CharacterTestHost.h"
#include "engine/actions/MotionActions.h"
#include "engine/services/Director.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "ui/AdvButton.h"
#include "ui/FloatingTextLayer.h"

namespace {

using character_test::CharacterTest;

// ---- the figure ----------------------------------------------------------------------------------------

TEST_F(CharacterTest, AFigureWithoutBlinkFramesNeverBlinks) {
    // No pictures exist for this look, so the figure has to manage without blink and mouth frames.
    Character* plain = Character::create("NoSuchLook", Character::NoMood, 1.5f);
    host->addChild(plain);
    EXPECT_TRUE(plain->noBlinkFrames);
    // A scale of 1.5 was asked for and the figure holds 1; the 0.8 asked for by the drawn figure
    // below is kept as it is.
    EXPECT_FLOAT_EQ(plain->scale, 1.0f);
    bool closed = false;
    // Looked at after each of the 450 frames, because a blink is short and a check at the end
    // alone could miss it.
    for (int frame = 0; frame < 5 * 90; ++frame) {
        stepFrames(1);
        closed |= plain->blinkFrame->isVisible();
    }
    EXPECT_FALSE(closed);
    // With no mouth frames at all, talking leaves the mouth still.
    plain->talk(0, 100);
    advance(1);
    EXPECT_FALSE(plain->mouth->isVisible());

    Character* drawn = Character::create("f003", Character::NoMood, 0.8f);
    host->addChild(drawn);
    EXPECT_FALSE(drawn->noBlinkFrames);
    EXPECT_FLOAT_EQ(drawn->scale, 0.8f);
    // `closed` is still false from the first half, so this runs until the first blink and fails
    // only if 450 frames pass without one.
    for (int frame = 0; frame < 5 * 90 && !closed; ++frame) {
        stepFrames(1);
        closed |= drawn->blinkFrame->isVisible();
    }
    EXPECT_TRUE(closed);
}

TEST_F(CharacterTest, MoodsFollowLocksAndCharacterRules) {
    Character* locked = Character::create("f003", Character::Mad, 1.0f);
    host->addChild(locked);
    // With false as the second argument the mood given at creation stands; the two figures below
    // pass true and do change mood.
    locked->setMood(Character::Happy, false);
    EXPECT_EQ(locked->currentMood, Character::Mad);

    CustomerVisit steward = visitOf("");
    steward.characterName = "Steward";
    Character* calm = host->bringIn(steward);
    // The change goes through, but the character's own rule picks the mood: Mad turns into
    // Irritated for this one, and Sad into Happy for the next.
    calm->setMood(Character::Mad, true);
    EXPECT_EQ(calm->currentMood, Character::Irritated);

    CustomerVisit vediv = visitOf("");
    vediv.characterName = "Vediv Uduru";
    Character* happy = host->bringIn(vediv);
    happy->setMood(Character::Sad, true);
    EXPECT_EQ(happy->currentMood, Character::Happy);
}

TEST_F(CharacterTest, APendingActionThatTakesOverStopsTheExit) {
    Character* figure = host->bringIn(visitOf(""));
    step(0.1f);
    // Taken before the exit is asked for; an exit that had begun would have moved the body away
    // from this height.
    const float bodyY = figure->body->getPositionY();
    bool called = false;
    // The pending action is the id of a dialogue line. The exit tries it first, and because the
    // line takes over, neither the leaving nor the callback happens.
    figure->pendingAction = "visit_sample_good";
    figure->playExitAnimation([&called] { called = true; }, 0.75f);
    advance(1);
    EXPECT_FALSE(figure->leaving);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(figure->body->getPositionY(), bodyY);
    EXPECT_NE(figure->getBubble(), nullptr);  // the action said its line instead

    // The first call used up the pending action, so the same request now plays the exit and calls
    // back at its end.
    figure->playExitAnimation([&called] { called = true; }, 0.75f);
    advance(2);
    EXPECT_TRUE(figure->leaving);
    EXPECT_TRUE(called);
}

TEST_F(CharacterTest, RelationshipLevelIsTheHighestReachedLevelOfTheRefusalTable) {
    // The shipped refusal lines have the levels 0, 1 and 2.
    const struct {
        // -5 lies below the lowest level and still gives 0, and 100 lies far above the highest and
        // gives 2. One figure serves all the cases, so the level must follow the profile's points
        // at each call and not be fixed when the figure is made.
        int points;
        int level;
    } cases[] = {{-5, 0}, {0, 0}, {1, 1}, {2, 2}, {100, 2}};
    Character* figure = host->bringIn(visitOf(""));
    for (const auto& c : cases) {
        PlayerProfile::getInstance()->setRelationshipPoints("f003", c.points);
        EXPECT_EQ(figure->getRelationshipLevel(), c.level) << c.points;
    }
}

TEST_F(CharacterTest, IrisThanksWithHerArmAndThenLeaves) {
    CustomerVisit visit = visitOf("Iris_Thanks", "Iris");
    visit.characterName = "Iris";
    Character* iris = host->bringIn(visit);
    ASSERT_NE(iris->irisArm, nullptr);
    DialogueLine thanks;
    thanks.id = "Iris_Thanks";
    thanks.text = "...";
    thanks.options.emplace_back(4, "do:nothing", "");
    iris->showDialogue(thanks);
    EXPECT_FALSE(iris->mouth->isVisible());  // she signs instead of speaking
    step(0.5f);
    // No answer was tapped: showing the thanks is enough for her to be dismissed as served, within
    // half a second.
    EXPECT_EQ(takeLog(), "dismiss-served");
    EXPECT_EQ(iris->irisArm->getTag(), 1);
}

TEST_F(CharacterTest, ZarazuvuWearsTwoScreenFilters) {
    Character* screen = host->bringIn(visitOf("", "Zarazuvu"));
    EXPECT_NE(screen->body->getChildByName("face_screenfilter"), nullptr);
    EXPECT_NE(screen->body->getChildByName("heartbeat_screenfilter"), nullptr);
    Character* plain = host->bringIn(visitOf(""));
    EXPECT_EQ(plain->body->getChildByName("face_screenfilter"), nullptr);
    advance(1);
}

// ---- the bubble ----------------------------------------------------------------------------------------

TEST_F(CharacterTest, AnswersAreLaidOutBelowTheBubble) {
    Character* figure = host->bringIn(visitOf("visit_sample_hint"));
    figure->showDialogue(line("visit_sample_hint"));
    std::vector<AdvButton*> one = answers(figure);
    ASSERT_EQ(one.size(), 1u);
    const float width = figure->getBubble()->getContentSize().width;
    EXPECT_FLOAT_EQ(one[0]->getPositionX(), width / 2);
    // Positions count from the bubble's lower edge, so a negative height is below it.
    EXPECT_LT(one[0]->getPositionY(), 0);

    DialogueLine three = line("visit_sample_order");
    figure->showDialogue(three);
    std::vector<AdvButton*> row = answers(figure);
    ASSERT_EQ(row.size(), 3u);  // Okay, What? and the kind-8 answer, which also shows
    const float rowWidth = figure->getBubble()->getContentSize().width;
    // The first two answers stand left and right of the middle, and the third is centred in a row
    // of its own.
    EXPECT_LT(row[0]->getPositionX(), rowWidth / 2);
    EXPECT_GT(row[1]->getPositionX(), rowWidth / 2);
    EXPECT_FLOAT_EQ(row[2]->getPositionX(), rowWidth / 2);
    EXPECT_LT(row[2]->getPositionY(), row[0]->getPositionY() + row[0]->getContentSize().height);
    // The further row hangs right under the first one: below it, with no row's height left empty between.
    const engine::Rect first = row[0]->getBoundingBox(), third = row[2]->getBoundingBox();
    // Half a unit is allowed for rounding, and the gap checked next must stay under half an
    // answer's height.
    EXPECT_LE(third.getMaxY(), first.getMinY() + 0.5f);
    EXPECT_LT(first.getMinY() - third.getMaxY(), 0.5f * third.size.height);
}

// A short line's bubble is as wide as its words and a row of answers, a long one as wide as its room.
TEST_F(CharacterTest, TheBubbleIsAsWideAsItsLongestLine) {
    Character* figure = host->bringIn(visitOf("visit_sample_hint"));
    // The widest a bubble may become at this figure's place; both lines are measured against it.
    const float room = figure->bubbleRect.size.width;
    DialogueLine shortLine = line("visit_sample_hint");
    shortLine.text = "Hi!";
    figure->showDialogue(shortLine);
    const float shortWidth = figure->getBubble()->getContentSize().width;
    EXPECT_LT(shortWidth, 0.8f * room);
    const std::vector<AdvButton*> answered = answers(figure);
    ASSERT_FALSE(answered.empty());
    const engine::Rect answer = answered[0]->getBoundingBox();
    // The answer's box is in the bubble's coordinates, so 0 and shortWidth are the bubble's edges.
    EXPECT_GE(answer.getMinX(), -0.5f);
    EXPECT_LE(answer.getMaxX(), shortWidth + 0.5f) << "the answer sticks out of a narrow bubble";

    DialogueLine longLine = line("visit_sample_hint");
    longLine.text =
        "I would like the largest pizza you can make, with every topping on the shelf and extra cheese, "
        "and then one more for my brother, who is waiting outside in the car.";
    figure->showDialogue(longLine);
    const float longWidth = figure->getBubble()->getContentSize().width;
    EXPECT_LE(longWidth, room);
    // Its rows are balanced: as many as the whole room would take, each as long as the others, so the last
    // row holds more than a word or two and no row could be narrower without making another.
    AdvLabel* text = bubbleText(figure);
    ASSERT_NE(text, nullptr);
    // Both must be read before the width is changed below, since the label is laid out anew each
    // time and its height changes with its rows.
    const float rows = text->getContentSize().height, wrapAt = text->getMaxLineWidth();
    // The text starts its rim's width inside the bubble's left edge and keeps as much off the right one.
    text->setMaxLineWidth((room - 2 * text->getPositionX()) / text->getScale());
    EXPECT_FLOAT_EQ(text->getContentSize().height, rows) << "the balanced line takes more rows than its room needs";
    // Five percent less than the chosen width must force another row; a bubble that simply took
    // all its room would not pass this for a short last row.
    text->setMaxLineWidth(0.95f * wrapAt);
    EXPECT_GT(text->getContentSize().height, rows) << "the rows could be narrower";
}

// On a taller window the bubble's pictures are drawn larger, and its text grows with them.
TEST_F(CharacterTest, TheBubblesTextGrowsWithTheWindow) {
    engine::Director* director = engine::Director::getInstance();
    // The director is shared by all tests, so the window size is noted here and put back at the
    // end.
    const engine::Size before = director->getWinSize();
    float size768 = 0;
    for (const engine::Size& window : {engine::Size(1366, 768), engine::Size(1920, 1080)}) {
        SCOPED_TRACE(window.height);
        director->setWinSize(window);
        Character* figure = host->bringIn(visitOf("visit_sample_hint"));
        figure->showDialogue(line("visit_sample_hint"));
        AdvLabel* text = bubbleText(figure);
        ASSERT_NE(text, nullptr);
        // The first pass only records the size, so the 768 window has to come first. The second
        // expects 1080 / 768 = 1.40625 times as much: a size of 20 would become 28.125, give or
        // take 0.2.
        if (window.height == 768) size768 = text->getFontSize();
        else EXPECT_NEAR(text->getFontSize(), size768 * 1080.0f / 768.0f, 0.01f * size768);
        figure->removeFromParent();
    }
    director->setWinSize(before);
}

TEST_F(CharacterTest, TheBubbleMovesWithTheFigureThatSpeaks) {
    Character* figure = host->bringIn(visitOf("visit_sample_good"));
    figure->showDialogue(line("visit_sample_good"));
    ASSERT_NE(figure->getBubble(), nullptr);
    // The bubble's origin measured from the figure's, both in world coordinates. This stays the
    // same however the figure moves, as long as the bubble goes with it.
    const auto tailToFigure = [figure] {
        return figure->getBubble()->convertToWorldSpace(engine::Vec2::ZERO) -
               figure->convertToWorldSpace(engine::Vec2::ZERO);
    };
    const engine::Vec2 before = tailToFigure();
    // A step aside, then a walk played by an action, as the line shuffles up.
    figure->setPosition(figure->getPosition() + engine::Vec2(120, 0));
    figure->runAction(engine::MoveBy::create(0.3f, engine::Vec2(-40, 10)));
    // Outlasts the walk of 0.3 s. The figure ends 120 - 40 = 80 to the right and 10 up, and the
    // bubble must have covered the same way.
    step(0.4f);
    const engine::Vec2 after = tailToFigure();
    EXPECT_NEAR(after.x, before.x, 0.5f);
    EXPECT_NEAR(after.y, before.y, 0.5f);
}

TEST_F(CharacterTest, TheValentineVisitorsSecondVisitOffersThePizzaOnTheHouse) {
    struct Case {
        bool started;
        int32_t progress;
        uint32_t visits;
        bool mainCounter;
        bool offered;
    };
    // The first row meets every condition and each later row breaks exactly one of them, so a
    // failing row names the condition that is no longer looked at.
    const Case cases[] = {
        {true, 0, 2, true, true},    // the event's second visit, nothing happened yet
        {false, 0, 2, true, false},  // the event has not started
        {true, 1, 2, true, false},   // the event moved on
        {true, 0, 1, true, false},   // the first visit
        {true, 0, 3, true, false},   // a later visit
        {true, 0, 2, false, false},  // another counter than the main one
    };
    PlayerProfile* profile = PlayerProfile::getInstance();
    for (const Case& c : cases) {
        // The story state is set before the figure comes in, so that both its arrival and its line
        // see this case.
        profile->setEventStarted("ZUZUZ_MY_HEART", c.started);
        profile->setEventProgress("ZUZUZ_MY_HEART", c.progress);
        profile->setCharacterCounter("Valentine_Man", c.visits);
        host->mainCounter = c.mainCounter;
        Character* figure = host->bringIn(visitOf("visit_sample_hint"));
        figure->showDialogue(line("visit_sample_hint"));
        std::vector<AdvButton*> shown = answers(figure);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0]->getTag(), Character::KindOkay);
        // The usual Okay stays first and the free pizza comes second. The size is checked first,
        // as the other rows may have a single answer.
        const bool offered = shown.size() > 1 && shown[1]->getTag() == Character::KindFreeOrder;
        EXPECT_EQ(offered, c.offered) << "started " << c.started << ", progress " << c.progress << ", visits "
                                      << c.visits << ", main counter " << c.mainCounter;
        figure->removeFromParent();
    }
}

TEST_F(CharacterTest, ALineWithoutAnswersClosesASecondAfterItsLastLetterAndDismisses) {
    // The reference keeps the figure alive for the checks after its dismissal, even if the host
    // lets go of it.
    engine::RefPtr<Character> figure = host->bringIn(visitOf("visit_sample_good"));
    figure->showDialogue(line("visit_sample_good"));
    const float reveal = secondsUntilTextIsOut(figure.get(), 10);
    EXPECT_TRUE(takeLog().empty());
    // 0.9 s after the last letter the bubble is still there and at 1.1 s it is gone, which puts
    // the closing at one second.
    step(0.9f);
    EXPECT_NE(figure->getBubble(), nullptr);
    step(0.2f);
    EXPECT_EQ(figure->getBubble(), nullptr);
    EXPECT_EQ(takeLog(), "dismiss");
    // Guards the timing above: the words must really have come out over time and not all at once.
    EXPECT_GT(reveal, 0.5f);
}

TEST_F(CharacterTest, TwoBellsPauseOnceAndATapTriplesTheSpeed) {
    Character* figure = host->bringIn(visitOf(""));
    DialogueLine plain;
    plain.id = "plain";
    plain.text = "abcdefghij";
    plain.options.emplace_back(4, "do:nothing", "");
    figure->showDialogue(plain);
    const float normal = secondsUntilRevealEnds(figure, 10);
    // Ten letters in half a second, or 0.05 s a letter.
    EXPECT_NEAR(normal, 0.5f, 0.05f);

    DialogueLine paused = plain;
    paused.text = "abcde[pause_no_sfx]fghij";
    figure->showDialogue(paused);
    const float withPause = secondsUntilRevealEnds(figure, 10);
    // The mark is not spelled out as letters; it adds a pause of 1.5 s to the same ten letters, 2
    // s in all.
    EXPECT_NEAR(withPause, 0.5f + 1.5f, 0.05f);
    size_t talkSounds = 0;
    // rfind with position 0 matches only at the start of the entry, and each match adds 1. The
    // count has to be taken before the third line is shown, which would bring another sound.
    for (const std::string& sound : *sounds_) talkSounds += sound.rfind("play Audio/Female", 0) == 0;
    EXPECT_EQ(talkSounds, 2u);  // one for each line shown, none after the pause

    figure->showDialogue(plain);
    stepFrames(1);
    // A tap on the bubble while the letters are coming speeds up the rest, so the ten letters take
    // about 0.17 s.
    engine::testing::Harness::input().tap(engine::InputSimulator::nodeCentre(figure->getBubble()));
    EXPECT_NEAR(secondsUntilRevealEnds(figure, 10), 0.5f / 3, 0.05f);
}

TEST_F(CharacterTest, ArabicTextIsUncoveredLineByLine) {
    PlayerProfile::getInstance()->setCurrentLanguage("ar");
    Character* figure = host->bringIn(visitOf(""));
    DialogueLine said;
    said.id = "said";
    said.text = "مرحبا بك في مطعمنا الصغير، ماذا تريد أن تأكل اليوم؟ لدينا بيتزا طازجة جدا";
    said.options.emplace_back(4, "do:nothing", "");
    figure->showDialogue(said);
    // Each row of the text sits in a clipping node of its own, named by its number. The width of
    // its clipping region is what uncovers the row, so 0 means that nothing of it can be read yet.
    auto* first = dynamic_cast<engine::ClippingRectangleNode*>(figure->getBubble()->getChildByName("line_0"));
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->getClippingRegion().size.width, 0);
    secondsUntilRevealEnds(figure, 20);
    step(0.1f);
    // The rows are not counted beforehand: the loop ends at the first number for which the bubble
    // has no child.
    for (int row = 0; auto* clip = figure->getBubble()->getChildByName("line_" + std::to_string(row)); ++row)
        EXPECT_GT(static_cast<engine::ClippingRectangleNode*>(clip)->getClippingRegion().size.width, 0) << row;
}

TEST_F(CharacterTest, TargetsJoinedByAndRunInOrder) {
    Character* figure = host->bringIn(visitOf("visit_sample_order"));
    // A target that starts with "do:" is an action, and any other is the id of a line to show. The
    // parts run from left to right, and the order starts the patience.
    figure->followTargets(nullptr, "do:place_order&&visit_sample_good");
    EXPECT_EQ(takeLog(), "order mood0");  // the order, then the happy line's mood reported
    ASSERT_NE(figure->getBubble(), nullptr);
    EXPECT_TRUE(figure->patienceStarted);
    EXPECT_EQ(figure->transcript.back(), line("visit_sample_good").text);
}

TEST_F(CharacterTest, AskAgainAnswersShowOnlyWhenReplayed) {
    Character* figure = host->bringIn(visitOf("visit_sample_order_what"));
    figure->showDialogue(line("visit_sample_order_what"));
    EXPECT_EQ(answers(figure).size(), 2u);
    // The same line is shown again; true is what brings out the answer that is held back on a
    // first showing.
    figure->replayCurrentDialogue(true);
    EXPECT_EQ(answers(figure).size(), 3u);
}

TEST_F(CharacterTest, HelpWithoutGemsShowsTheNoticeAndKeepsTheBubble) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setChapter4GotMegabyte(true);
    // With no gems the paid help cannot be paid for, which is the case tested here.
    profile->setGems(0);
    CustomerVisit visit = visitOf("visit_sample_hint");
    visit.isStoryVisit = false;
    Character* figure = host->bringIn(visit);
    figure->showDialogue(line("visit_sample_hint"));
    AdvButton* help = dynamic_cast<AdvButton*>(figure->getBubble()->getChildByTag(Character::KindHelpPaid));
    // Answers of the second page are already children of the bubble, only invisible, so the help
    // is found by its tag before the page is turned.
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isVisible());  // on the second page

    // The page turner shows the second page.
    AdvButton* swap = dynamic_cast<AdvButton*>(figure->getBubble()->getChildByName("swap_button"));
    ASSERT_NE(swap, nullptr);
    swap->performClick();
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(answers(figure)[0]->isVisible());

    help->performClick();
    // The log holds this entry and nothing more: no dismissal and no order came from the click,
    // and the customer can still be answered.
    EXPECT_EQ(takeLog(), "gems1");
    EXPECT_NE(figure->getBubble(), nullptr);
}

TEST_F(CharacterTest, StoryAnswersLeadToTheBranchEarlierChoicesOpened) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The rows build on each other and must keep their order, as the profile is not reset in
    // between. The third only takes back the vial, relying on the win set by the second. The last
    // three start from the target "Zuvoruve" set further up: first without the reveal, then with
    // it, and then with the target changed to "BDP" while the reveal stays on.
    const struct {
        const char* target;
        std::function<void()> story;
        const char* shown;
    } cases[] = {
        {"Zuvoruve_Visit1_4", [] {}, "Zuvoruve_Visit1_4_fail"},
        {"Zuvoruve_Visit1_4",
         [profile] {
             profile->setChapter3ZuzuzPaloozaWin(true);
             profile->setChapter3VialUsed(true);
         },
         "Zuvoruve_Visit1_4_use_serum"},
        {"Zuvoruve_Visit1_4", [profile] { profile->setChapter3VialUsed(false); }, "Zuvoruve_Visit1_4_not_use_serum"},
        {"N_Visit4_3a", [profile] { profile->setChapter4InvestigationTarget("BDP"); }, "N_Visit4_3a_BDP"},
        {"Zuvoruve_Visit5_3", [profile] { profile->setChapter4InvestigationTarget("Zuvoruve"); },
         "Zuvoruve_Visit5_3_Zuvoruve"},
        {"N_Visit5_2", [profile] { profile->setChapter4InvestigationPlace("HQ"); }, "N_Visit5_2_headquarters"},
        {"N_Visit5_2", [profile] { profile->setChapter4InvestigationPlace(""); }, "N_Visit5_2_factory"},
        {"Zuvoruve_Visit7_5", [] {}, "Zuvoruve_Visit7_5_choice3"},
        {"Zuvoruve_Visit7_5", [profile] { profile->setChapter4InvestigationReveal(true); },
         "Zuvoruve_Visit7_5_choice1"},
        {"Zuvoruve_Visit7_5", [profile] { profile->setChapter4InvestigationTarget("BDP"); },
         "Zuvoruve_Visit7_5_choice2"},
    };
    DialogueSystem* lines = DialogueSystem::getInstance();
    Character* figure = host->bringIn(visitOf(""));
    for (const auto& c : cases) {
        c.story();
        // Registers the expected branch with a text of its own before the answer is clicked, so
        // that the transcript tells which line was really reached.
        lines->addLine(std::string("said ") + c.shown, c.shown, DialogueOption(4, "do:nothing", ""), DialogueOption());
        DialogueLine asking;
        asking.id = "asking";
        asking.text = "Well?";
        // The answer names only the common start of the branches; the ending is chosen from the
        // profile once the answer is clicked.
        asking.options.emplace_back(0, c.target, "");
        figure->showDialogue(asking);
        answers(figure)[0]->performClick();
        EXPECT_EQ(figure->transcript.back(), std::string("said ") + c.shown) << c.target;
    }
}

TEST_F(CharacterTest, TheRefusalTutorialWalksThroughTheSecondPage) {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // The tutorial is put straight at the step where the page is to be turned, without playing the
    // steps before it.
    tutorial->step = TutorialSystem::kRefuseSwapStep;
    tutorial->active = true;
    Character* figure = host->bringIn(visitOf("reject_tutorial2"));
    figure->showDialogue(line("reject_tutorial2"), "", nullptr, nullptr, true);
    AdvButton* refuse = dynamic_cast<AdvButton*>(figure->getBubble()->getChildByTag(Character::KindRefuse));
    ASSERT_NE(refuse, nullptr);
    figure->showSwapButtonHint();
    EXPECT_EQ(takeLog(), "point:swap_button");

    // Turning the page moves the tutorial on to the refuse answer. The order matters, since that
    // answer is on the second page.
    dynamic_cast<AdvButton*>(figure->getBubble()->getChildByName("swap_button"))->performClick();
    EXPECT_EQ(tutorial->step, TutorialSystem::kRefuseButtonStep);
    EXPECT_EQ(takeLog(), "point:" + refuse->getName());  // the machine points at the refuse answer

    refuse->performClick();
    // Refusing ends the tutorial: it is inactive and its step is back at 0.
    EXPECT_EQ(tutorial->step, 0);
    EXPECT_FALSE(tutorial->active);
}

// ---- patience and reactions ----------------------------------------------------------------------------

ZuzuzOrder wholePizza(int toppings) {
    ZuzuzOrder order;
    // Toppings get the numbers 3, 4, 5 and so on, so no two are alike; two toppings give 3 and 4.
    // Only the first half is filled.
    for (int i = 0; i < toppings; ++i) order.firstHalf.push_back(3 + i);
    return order;
}

TEST_F(CharacterTest, PatienceLimitFollowsTheOrders) {
    const struct {
        std::vector<int> toppings;  // one whole pizza per entry
        uint32_t day;
        float limit;
    } cases[] = {
        {{}, 10, 60.0f},
        {{}, 2, 60.0f},
        {{3}, 10, 138.0f},
        {{3}, 2, 276.0f},
        // S: 2 x (2 + 0) = 4, then 2 x (1 + 4) = 10; 120 x (10 x 0.5 / 2 x 0.05 + 1) x 1.5
        {{2, 1}, 10, 120.0f * (10 * 0.5f / 2 * 0.05f + 1) * 1.5f},
    };
    for (const auto& c : cases) {
        // Set before the figure comes in, because the limit is read right after its arrival.
        setDay(c.day);
        CustomerVisit visit = visitOf("");
        for (int count : c.toppings) visit.orders.push_back(wholePizza(count));
        Character* figure = host->bringIn(visit);
        EXPECT_NEAR(figure->patienceLimit, c.limit, 0.01f) << c.toppings.size() << " orders, day " << c.day;
    }
}

TEST_F(CharacterTest, PatienceRunsDownAndSendsTheCustomerAway) {
    Character* figure = host->bringIn(visitOf(""));
    figure->pausedTime = 2.9f;
    // Only whole seconds of the pause are taken off: 32 - 2 = 30 of 60 leaves 0.5, where taking
    // off the full 2.9 would leave 0.515.
    figure->waited = 32.0f;
    EXPECT_NEAR(figure->getPatience(), 1 - 30.0f / 60, 1e-4);  // 2.9 s paused counts as 2

    setDay(3);
    Character* gentle = host->bringIn(visitOf(""));
    gentle->startPatience();
    // Far longer than a customer without orders waits on day 10, yet on day 3 the patience stays
    // at half or above and nobody is sent away.
    advance(200);
    EXPECT_GE(gentle->getPatience(), 0.5f);
    EXPECT_EQ(takeLog(), "");
    // Taken out so that this customer adds nothing to the log read for the next one.
    gentle->removeFromParent();

    setDay(10);
    engine::RefPtr<Character> impatient = host->bringIn(visitOf(""));
    impatient->orderTaken = true;
    impatient->startPatience();
    // One second past the limit of 60 s that a customer without orders has on day 10.
    advance(61);
    EXPECT_EQ(impatient->currentMood, Character::Mad);
    EXPECT_NE(takeLog().find("dismiss"), std::string::npos);
}

TEST_F(CharacterTest, ServedReactionsFollowTheScoreThresholds) {
    // The thresholds come from the loaded tables, so the cases move along when the tables change.
    const auto& bands = CSVManager::getInstance()->getBandThresholds();
    const float good = float(bands[CSVManager::BandGood]);
    const float average = float(bands[CSVManager::BandAverage]);
    // Each threshold is tried at its exact value and one below: a score equal to it already earns
    // the better reaction.
    const struct {
        float score;
        const char* reaction;
    } cases[] = {{good, "visit_sample_good"},
                 {good - 1, "visit_sample_average"},
                 {average, "visit_sample_average"},
                 {average - 1, "visit_sample_bad"}};
    for (const auto& c : cases) {
        CustomerVisit visit = visitOf("");
        visit.goodReactionId = "visit_sample_good";
        visit.averageReactionId = "visit_sample_average";
        visit.badReactionId = "visit_sample_bad";
        Character* figure = host->bringIn(visit);
        EXPECT_EQ(figure->getServedReactionLine(c.score, {}, 0, ""), c.reaction) << c.score;
        // Asking for the reaction also marks the customer as served, so it is more than a lookup.
        EXPECT_TRUE(figure->served);
    }
    CustomerVisit choice = visitOf("");
    // Ids separated by slashes are alternatives, of which one is drawn at each call.
    choice.goodReactionId = "a/b/c";
    std::map<std::string, int> seen;
    Character* figure = host->bringIn(choice);
    for (int i = 0; i < 3000; ++i) ++seen[figure->getServedReactionLine(100, {}, 0, "")];
    ASSERT_EQ(seen.size(), 3u);
    // 3000 draws among three give 1000 each on average with a spread of about 26, so 120 leaves
    // room for chance and still shows a lopsided draw.
    for (const auto& [id, count] : seen) EXPECT_NEAR(count, 1000, 120) << id;
}

// ---- a whole visit -------------------------------------------------------------------------------------

TEST_F(CharacterTest, TheHostPlaysAVisit) {
    CustomerVisit visit = visitOf("visit_sample_hello");
    visit.orders.push_back(wholePizza(2));
    visit.goodReactionId = "visit_sample_good";
    visit.averageReactionId = "visit_sample_average";
    visit.badReactionId = "visit_sample_bad";
    engine::RefPtr<Character> figure = host->bringIn(visit);
    // The callback below holds a plain pointer, which stays valid because `figure` keeps the
    // character alive to the end of the test.
    Character* entering = figure.get();
    figure->playEnterAnimation(
        [entering] { entering->showDialogue(DialogueSystem::getInstance()->getLine("visit_sample_hello")); }, 0, 0.75f);
    // Long enough for the entrance of 0.75 s and short enough to catch the greeting while it is
    // still being spelled out.
    advance(2.0f);
    ASSERT_FALSE(figure->entering);
    ASSERT_NE(figure->getBubble(), nullptr);
    EXPECT_TRUE(figure->talking);  // letter by letter
    advance(4);
    EXPECT_FALSE(figure->talking);

    std::vector<AdvButton*> hello = answers(entering);
    ASSERT_EQ(hello.size(), 2u);
    // A simulated tap at the answer's place on the screen, so that the way from the input to the
    // button is tested too.
    engine::testing::Harness::input().tap(engine::InputSimulator::nodeCentre(hello[0]));
    advance(4);
    EXPECT_EQ(figure->transcript.back(), line("visit_sample_order").text);
    // The answers are fetched anew, as the buttons of the greeting do not belong to the line now
    // shown.
    engine::testing::Harness::input().tap(engine::InputSimulator::nodeCentre(answers(entering)[0]));
    EXPECT_EQ(takeLog(), "order");
    ASSERT_TRUE(figure->patienceStarted);
    advance(20);
    EXPECT_LT(figure->getPatience(), 1.0f);

    // The serving is played by hand: a score of 100 picks the good reaction, whose line closes by
    // itself and dismisses the customer.
    const std::string reaction = figure->getServedReactionLine(100, {}, 0, "");
    figure->showDialogue(DialogueSystem::getInstance()->getLine(reaction));
    advance(5);
    EXPECT_NE(takeLog().find("dismiss"), std::string::npos);
    EXPECT_TRUE(figure->leaving);
    advance(2);
    // Once the exit has been played the figure is out of the scene; the reference held here is
    // what still allows asking for its parent.
    EXPECT_EQ(figure->getParent(), nullptr);
}

}  // namespace
