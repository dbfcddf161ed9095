// Labels drawn through the real OpenGL renderer into the hidden window and read back: letter sprites,
// colours, shadow and outline show in the pixels, and the fallback faces draw.
#include "engine_render/RenderTestSupport.h"
#include "engine/scene/Label.h"

namespace {

using engine::Color4B;
using engine::Label;
using engine::Vec2;

class LabelPixelTest : public render_test::GLRenderTest {
protected:
    // A big white label anchored at its bottom-left corner at (100, 100) on a black screen.
    Label* bigLabel(engine::Node* root, const std::string& text, const std::string& font = "Arial") {
        Label* label = Label::createWithTTF(text, font, 60);
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(100, 100);
        root->addChild(label);
        return label;
    }
    // How many pixels inside the rectangle (world points, y up) look like `color`.
    static int count(const engine::Image& shot, const engine::Rect& area, const Color4B& color) {
        int n = 0;
        for (int y = int(area.getMinY()); y < int(area.getMaxY()); ++y)
            for (int x = int(area.getMinX()); x < int(area.getMaxX()); ++x)
                n += render_test::near(at(shot, x, y), color, 40) ? 1 : 0;
        return n;
    }
    static engine::Rect letterArea(Label* label, int index) {
        engine::Sprite* letter = label->getLetter(index);
        engine::Size size = letter->getContentSize();
        Vec2 centre = label->convertToWorldSpace(letter->getPosition());
        return engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    }
    const Color4B white_{255, 255, 255, 255};
};

TEST_F(LabelPixelTest, LetterSpritesChangeWhatIsDrawn) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    Label* label = bigLabel(root, "HH");
    engine::Rect first = letterArea(label, 0), second = letterArea(label, 1);
    engine::Image shot = render(root);
    int inkFirst = count(shot, first, white_), inkSecond = count(shot, second, white_);
    EXPECT_GT(inkFirst, 100);
    EXPECT_GT(inkSecond, 100);

    // Hidden: the second letter's pixels vanish, the first stays.
    label->getLetter(1)->setVisible(false);
    shot = render(root);
    EXPECT_EQ(count(shot, second, white_), 0);
    EXPECT_EQ(count(shot, first, white_), inkFirst);

    // Coloured and moved: the first letter turns red and lands 200 points higher.
    label->getLetter(1)->setVisible(true);
    label->getLetter(0)->setColor(engine::Color3B(255, 0, 0));
    label->getLetter(0)->setPositionY(label->getLetter(0)->getPositionY() + 200);
    shot = render(root);
    engine::Rect moved(first.origin + Vec2(0, 200), first.size);
    EXPECT_EQ(count(shot, first, white_), 0);
    EXPECT_GT(count(shot, moved, Color4B(255, 0, 0, 255)), 100);
    EXPECT_EQ(count(shot, second, white_), inkSecond);

    // Half opacity on a letter halves its colour.
    label->getLetter(1)->setOpacity(128);
    shot = render(root);
    EXPECT_EQ(count(shot, second, white_), 0);
    EXPECT_GT(count(shot, second, Color4B(128, 128, 128, 255)), 100);
}

TEST_F(LabelPixelTest, TextColourNodeColourAndOpacityTintTheLetters) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    Label* label = bigLabel(root, "H");
    engine::Rect area = letterArea(label, 0);
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->setColor(engine::Color3B(255, 0, 255));  // yellow text tinted magenta: red
    label->setOpacity(255);
    engine::Image shot = render(root);
    EXPECT_GT(count(shot, area, Color4B(255, 0, 0, 255)), 100);
}

TEST_F(LabelPixelTest, ALettersOwnColourReplacesTheTextAndNodeColours) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    Label* label = bigLabel(root, "HH");
    engine::Rect first = letterArea(label, 0), second = letterArea(label, 1);
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->setColor(engine::Color3B(255, 0, 255));  // the first letter: yellow tinted magenta, red
    label->setLetterColorOverride(1, engine::Color3B(0, 255, 0));
    engine::Image shot = render(root);
    EXPECT_GT(count(shot, first, Color4B(255, 0, 0, 255)), 100);
    EXPECT_GT(count(shot, second, Color4B(0, 255, 0, 255)), 100);
    // The letter's opacity still counts.
    label->getLetter(1)->setOpacity(0);
    shot = render(root);
    EXPECT_EQ(count(shot, second, Color4B(0, 255, 0, 255)), 0);

    // A new text forgets the colour.
    label->getLetter(1)->setOpacity(255);
    label->setString("HI");
    shot = render(root);
    EXPECT_EQ(count(shot, second, Color4B(0, 255, 0, 255)), 0);
}

TEST_F(LabelPixelTest, ShadowAndOutlineAddTheirColours) {
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255);
    engine::RefPtr<engine::Node> root(engine::Node::create());
    Label* label = bigLabel(root, "H");
    engine::Rect area = letterArea(label, 0);
    engine::Rect around(area.origin - Vec2(12, 12), area.size + engine::Size(24, 24));
    engine::Image plain = render(root);
    EXPECT_EQ(count(plain, around, red), 0);
    EXPECT_EQ(count(plain, around, green), 0);

    label->enableShadow(red, engine::Size(6, -6));
    engine::Image shadowed = render(root);
    // The shadow shows right of and below the letter, which stays white on top of it.
    EXPECT_GT(count(shadowed, engine::Rect(area.getMaxX(), area.getMinY() - 6, 6, area.size.height), red), 50);
    EXPECT_EQ(count(shadowed, area, white_), count(plain, area, white_));

    label->disableEffect(engine::LabelEffect::SHADOW);
    label->enableOutline(green, 3);
    engine::Image outlined = render(root);
    // The outline rings the letter on every side.
    int left = count(outlined, engine::Rect(area.getMinX() - 4, area.getMinY(), 4, area.size.height), green);
    int right = count(outlined, engine::Rect(area.getMaxX(), area.getMinY(), 4, area.size.height), green);
    int top = count(outlined, engine::Rect(area.getMinX(), area.getMaxY(), area.size.width, 4), green);
    int bottom = count(outlined, engine::Rect(area.getMinX(), area.getMinY() - 4, area.size.width, 4), green);
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20);
    EXPECT_GT(top, 20);
    EXPECT_GT(bottom, 20);
    EXPECT_GT(count(outlined, area, white_), count(plain, area, white_) / 2);
}

TEST_F(LabelPixelTest, UnknownFontsArabicAndEmojiDraw) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    Label* unknown = bigLabel(root, "Hi", "NoSuchFont.ttf");
    Label* arabic = Label::createWithTTF("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", "ElMessiri-SemiBold.ttf", 60);
    arabic->setAnchorPoint(Vec2(0, 0));
    arabic->setPosition(100, 300);
    root->addChild(arabic);
    // A tomato in black text keeps its own red.
    Label* emoji = Label::createWithTTF("\xF0\x9F\x8D\x85", "Arial", 60);
    emoji->setTextColor(Color4B(0, 0, 0, 255));
    emoji->setAnchorPoint(Vec2(0, 0));
    emoji->setPosition(100, 500);
    root->addChild(emoji);
    engine::Image shot = render(root);
    engine::Size u = unknown->getContentSize(), a = arabic->getContentSize(), e = emoji->getContentSize();
    EXPECT_GT(count(shot, engine::Rect(100, 100, u.width, u.height), white_), 200);
    EXPECT_GT(count(shot, engine::Rect(100, 300, a.width, a.height), white_), 200);
    int reddish = 0;
    for (int y = 500; y < 500 + int(e.height); ++y)
        for (int x = 100; x < 100 + int(e.width); ++x) {
            Color4B p = at(shot, x, y);
            reddish += p.r > 150 && p.g < 90 && p.b < 90;
        }
    EXPECT_GT(reddish, 200);
}

}  // namespace
