#include "WidgetTestSupport.h"
#include "engine/scene/Label.h"
#include "engine/testing/Harness.h"

namespace widgets_test {
namespace {

using engine::ui::EditBox;
using engine::ui::EditBoxDelegate;
using engine::ui::TextField;
using engine::ui::TextInputHub;

class TextFieldTest : public WidgetTest {
protected:
    // A 200x40 field centred at `centre`, logging its events as A (attach), D (detach), I (insert), X (delete).
    TextField* addField(const Vec2& centre, const std::string& prefix = "") {
        TextField* field = TextField::create("Name", "", 20);
        field->setTextAreaSize(Size(200, 40));
        field->setPosition(centre);
        field->addEventListener([this, prefix](engine::Ref*, TextField::EventType type) {
            static const char* const names[] = {"A", "D", "I", "X"};
            log_.push_back(prefix + names[static_cast<int>(type)]);
        });
        scene_->addChild(field);
        return field;
    }

    static TextInputHub* hub() { return TextInputHub::getInstance(); }
};

TEST_F(TextFieldTest, TypingGoesToTheTappedFieldWithinItsLimit) {
    TextField* field = addField({300, 300});
    field->setMaxLengthEnabled(true);
    field->setMaxLength(4);
    hub()->insertText("ignored");  // nothing has the keyboard yet
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getDisplayedText(), "Name");

    input().tap({300, 300});
    EXPECT_TRUE(field->isAttachedWithIME());
    hub()->insertText("ab");
    hub()->insertText("\xC3\xA9\xC3\xA9\xC3\xA9");  // three letters of two bytes; only two fit
    EXPECT_EQ(field->getString(), "ab\xC3\xA9\xC3\xA9");
    EXPECT_EQ(field->getStringLength(), 4);
    hub()->insertText("z");  // full: no change, no event
    hub()->deleteBackward();
    EXPECT_EQ(field->getString(), "ab\xC3\xA9");
    EXPECT_EQ(takeLog(), "A I I X");

    // Return ends the editing; later typing goes nowhere.
    hub()->insertText("c\n");
    EXPECT_EQ(field->getString(),
              "ab\xC3\xA9"
              "c");
    EXPECT_FALSE(field->isAttachedWithIME());
    hub()->insertText("d");
    hub()->deleteBackward();
    EXPECT_EQ(field->getString(),
              "ab\xC3\xA9"
              "c");
    EXPECT_EQ(takeLog(), "I D");
}

TEST_F(TextFieldTest, DisplayMasksPasswordsAndShowsTheCursorWhileEditing) {
    TextField* field = addField({300, 300});
    field->setPasswordEnabled(true);
    field->setCursorEnabled(true);
    field->setString("abc");
    EXPECT_EQ(field->getDisplayedText(), "***");
    field->attachWithIME();
    EXPECT_EQ(field->getDisplayedText(), "***|");
    field->setPasswordStyleText("#");
    field->setPasswordEnabled(false);
    EXPECT_EQ(field->getDisplayedText(), "abc|");
    field->setString("");
    EXPECT_EQ(field->getDisplayedText(), "|") << "the cursor replaces the placeholder while editing";
    field->didNotSelectSelf();
    EXPECT_EQ(field->getDisplayedText(), "Name");
}

// The blinking cursor is the label's last letter: a letter typed while the cursor is blinked off takes its place
// and must still be drawn.
TEST_F(TextFieldTest, LettersTypedWhileTheCursorBlinksOffAreDrawn) {
    TextField* field = addField({300, 300});
    field->setCursorEnabled(true);
    field->attachWithIME();
    auto* label = dynamic_cast<engine::Label*>(field->getVirtualRenderer());
    ASSERT_NE(label, nullptr);
    for (const char* letter : {"O", "a", "t", "s"}) {
        engine::testing::Harness::step(0.5f);  // one blink: the cursor turns off or on again
        hub()->insertText(letter);
    }
    ASSERT_EQ(field->getDisplayedText(), "Oats|");
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* picture = label->getLetter(i);
        ASSERT_NE(picture, nullptr) << i;
        EXPECT_TRUE(picture->isVisible()) << "letter " << i << " of \"Oats\" is hidden";
    }
}

TEST_F(TextFieldTest, OnlyOneFieldHasTheKeyboard) {
    TextField* first = addField({300, 300}, "1");
    TextField* second = addField({300, 500}, "2");
    input().tap({300, 300});
    input().tap({300, 500});  // a press elsewhere also detaches the first
    EXPECT_FALSE(first->isAttachedWithIME());
    EXPECT_TRUE(second->isAttachedWithIME());
    hub()->insertText("x");
    EXPECT_EQ(first->getString(), "");
    EXPECT_EQ(second->getString(), "x");
    EXPECT_EQ(takeLog(), "1A 1D 2A 2I");

    // Handing the keyboard over in code detaches the holder too.
    first->attachWithIME();
    EXPECT_EQ(takeLog(), "2D 1A");
    first->setDetachWithIME(true);
    EXPECT_EQ(hub()->getAttached(), nullptr);
    EXPECT_EQ(takeLog(), "1D");
}

TEST_F(TextFieldTest, FieldLeavingTheScreenGivesTheKeyboardBack) {
    TextField* field = addField({300, 300});
    field->attachWithIME();
    field->removeFromParent();
    EXPECT_EQ(hub()->getAttached(), nullptr);
    hub()->insertText("x");  // must not reach the removed field
    stepFrames(1);
}

TEST_F(TextFieldTest, SetStringIsCutToTheMaximumLength) {
    TextField* field = addField({300, 300});
    field->setMaxLengthEnabled(true);
    field->setMaxLength(3);
    field->setString("abcdef");
    EXPECT_EQ(field->getString(), "abc");
    field->setMaxLength(2);
    EXPECT_EQ(field->getString(), "ab");
    EXPECT_EQ(takeLog(), "") << "no events for changes made in code";
}

// Records what the edit box reports.
class DelegateLog : public EditBoxDelegate {
public:
    std::string log;
    void editBoxEditingDidBegin(EditBox*) override { log += "begin "; }
    void editBoxTextChanged(EditBox* box, const std::string& text) override {
        log += "changed:" + text + " ";
        // A name filter writes the cleaned text back.
        if (text == "a!") box->setText("a");
    }
    void editBoxEditingDidEndWithAction(EditBox*, EditBoxEndAction action) override {
        log += action == EditBoxEndAction::RETURN ? "end:return " : "end:other ";
    }
    void editBoxReturn(EditBox* box) override { log += std::string("return:") + box->getText(); }
};

TEST_F(TextFieldTest, EditBoxReportsEditingToItsDelegate) {
    DelegateLog delegate;
    EditBox* box = EditBox::create(Size(200, 40));
    box->setPosition({300, 300});
    box->setDelegate(&delegate);
    scene_->addChild(box);

    input().tap({300, 300});
    hub()->insertText("a");
    hub()->insertText("!");
    hub()->insertText("b\n");
    EXPECT_EQ(delegate.log, "begin changed:a changed:a! changed:ab end:return return:ab");

    delegate.log.clear();
    input().tap({300, 300});
    input().tap({600, 600});  // a press outside ends the editing
    EXPECT_EQ(delegate.log, "begin end:other return:ab");
}

}  // namespace
}  // namespace widgets_test
