// A visitor's note on the counter and the popups that open it; the tablet's welcome letter; the event cake.
#include <string>
#include <vector>

#include "counter_props/CounterPropsFixture.h"
#include "decor/CounterNotePaper.h"
#include "decor/SpecialDeliveryLayer.h"
#include "decor/SpecialEventCake.h"
#include "decor/SpecialNoteLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/services/Director.h"
#include "ui/AdvLabel.h"

namespace counter_props_test {
namespace {

// Taps and key presses are sent to the note paper, the popups and the cake while the clock is
// stepped, and the cases check what closes, what calls back and how often. The popups opened on
// screen are scenes pushed over the counter, so closing one must make the counter the running
// scene again. The fixture supplies the running scene and the world position to tap for a node.
class NoteAndLetter : public CounterPropsTest {
protected:
    void TearDown() override {
        // The language case ends in Arabic, or stops early on a failed assertion, so the language
        // is set back here and not at the end of that test.
        PlayerProfile::getInstance()->setCurrentLanguage("en");
        CounterPropsTest::TearDown();
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    // Half the content size is the middle in the node's own coordinates; converting it to world
    // space gives the right tap position however deeply the node is nested.
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
};

TEST_F(NoteAndLetter, TheNoteOnTheCounterOpensOnceEvenWhenTappedWhileItFades) {
    CounterNotePaper* paper = CounterNotePaper::create("SpecialNote");
    ASSERT_NE(paper, nullptr);
    paper->setPosition(500, 300);
    scene_->addChild(paper);
    int opened = 0;
    paper->show([&opened] { ++opened; });
    advance(1.0f);
    input().tap(centreOf(paper));
    advance(0.3f);
    // The first tap has started the fade, which is still running 0.3 s later. This second tap must
    // neither open the note early nor count as another opening, so opened ends at 1.
    input().tap(centreOf(paper));
    EXPECT_EQ(opened, 0) << "the note opens once it has faded";
    advance(1.0f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(paper->getNote(), nullptr);
    EXPECT_EQ(paper->getHand(), nullptr);
}

TEST_F(NoteAndLetter, ATapOnTheOpenNoteKeepsItATapBesideClosesItAfterTheCallback) {
    std::vector<std::string> log;
    engine::Scene* counter = running();
    // The callback holds note by reference because the variable gets its value only when
    // createScene returns. By the time the popup closes it is set, and the comparison tells
    // whether the note was still the running scene during the callback.
    engine::Scene* note = SpecialNoteLayer::createScene(nullptr, "SpecialNote", "Meet me at noon.", [&log, &note] {
        log.push_back(engine::Director::getInstance()->getRunningScene() == note ? "closed over the note" : "late");
    });
    ASSERT_NE(note, nullptr);
    engine::Director::getInstance()->pushScene(note);
    advance(0.1f);
    auto* popup = dynamic_cast<SpecialNoteLayer*>(note->getChildren().front());
    ASSERT_NE(popup, nullptr);
    // A point near the corner of the screen, outside the note's paper.
    const engine::Vec2 beside(5, 5);

    input().tap(beside);
    advance(0.1f);
    EXPECT_TRUE(log.empty()) << "a tap right after opening does not close it";
    // The early tap came 0.1 s after the opening and was ignored. With this step 0.8 s have
    // passed, so from here on a tap beside the note counts.
    advance(0.6f);
    input().tap(centreOf(popup->getNoteBase()));
    // Escape does not close this popup, unlike the welcome letter in the next test.
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    advance(0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(running(), note);

    input().tap(beside);
    advance(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"closed over the note"});
    EXPECT_EQ(running(), counter);
}

TEST_F(NoteAndLetter, TheWelcomeLetterClosesOnEscapeAndCallsBackOnce) {
    int closed = 0;
    engine::Scene* counter = running();
    engine::Scene* letter = SpecialDeliveryLayer::createScene(nullptr, [&closed] { ++closed; });
    ASSERT_NE(letter, nullptr);
    engine::Director::getInstance()->pushScene(letter);
    advance(0.1f);
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    // No time passes between the two key presses, so the second one reaches a letter that is
    // already closing and must not call back again.
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    advance(0.1f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(running(), counter);
}

TEST_F(NoteAndLetter, TheLettersGreetingAndSignatureSwapSidesInArabic) {
    struct Case {
        const char* language;
        engine::TextHAlignment greeting;
        engine::TextHAlignment signature;
    };
    const Case cases[] = {{"en", engine::TextHAlignment::LEFT, engine::TextHAlignment::RIGHT},
                          {"ar", engine::TextHAlignment::RIGHT, engine::TextHAlignment::LEFT}};
    for (const Case& c : cases) {
        // The language has to be set before the letter is created, since the alignments are read
        // straight after create, without showing the letter.
        PlayerProfile::getInstance()->setCurrentLanguage(c.language);
        SpecialDeliveryLayer* letter = SpecialDeliveryLayer::create(nullptr, nullptr);
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->getGreeting()->getHorizontalAlignment(), c.greeting) << c.language;
        EXPECT_EQ(letter->getSignature()->getHorizontalAlignment(), c.signature) << c.language;
    }
}

TEST_F(NoteAndLetter, OnlyTheCakeWithACardTakesATap) {
    int below = 0;
    auto* catcher = engine::EventListenerTouchOneByOne::create();
    catcher->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    // The catcher comes after the cake in the order of listeners, so it counts just the touches
    // that the cake lets through.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(catcher, 5);
    struct Case {
        bool card;
        int taps;
        int passedThrough;
    };
    // Without a card the tap passes the cake and reaches the catcher; with a card the cake calls
    // back once and swallows the touch.
    const Case cases[] = {{false, 0, 1}, {true, 1, 0}};
    for (const Case& c : cases) {
        int taps = 0;
        below = 0;
        SpecialEventCake* cake = SpecialEventCake::create(c.card, [&taps] { ++taps; });
        cake->setPosition(400, 300);
        scene_->addChild(cake);
        input().tap(engine::Vec2(400, 300));
        EXPECT_EQ(taps, c.taps) << c.card;
        EXPECT_EQ(below, c.passedThrough) << c.card;
        // The cake's callback refers to taps, which ends with this round, and a cake left standing
        // would also get the next round's tap.
        cake->removeFromParent();
    }
    // The listener is not tied to a node and refers to the local variable below, so it must be
    // removed before the test returns.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(catcher);
}

}  // namespace
}  // namespace counter_props_test
