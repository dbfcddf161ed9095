/*
 * Builds a single screen that puts the engine's drawing, text, actions and widgets side by side.
 * DemoScene::init loads the art sheet and then calls one builder after another; each adds its own
 * named nodes to the layer and starts their endless actions, so nothing needs updating per frame.
 * Places are fractions of the layer's size, while text, drawn shapes and button boxes are
 * multiplied by the factor k. The popup buttons are the part that reacts to clicks with new
 * layers, which go on the running scene above the demo.
 */
#include "app/DemoScene.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "core/RemoteConfig.h"
#include "ui/ActivityIndicator.h"
#include "ui/AdvButton.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/FloatingTextLayer.h"
#include "ui/PromptLayer.h"
#include "ui/AdvLabel.h"

namespace demo_scale_detail {
// The demo is laid out in points of a 768-point-high screen; what it sizes itself (text, drawn shapes, button
// boxes) grows in proportion on a taller one, as its pictures do.
float k(const engine::Node* scene) { return scene->getContentSize().height / 768.0f; }
}  // namespace demo_scale_detail

namespace demo_drawnodes_detail {
// A round porthole in the top-left corner: a tomato rolls to and fro past it against the sky, cut by a
// circular stencil as it passes the rim.
void addPorthole(engine::Node* scene) {
    const engine::Size size = scene->getContentSize();
    const float k = demo_scale_detail::k(scene);
    const float radius = 70 * k;
    auto* stencil = engine::DrawNode::create();
    // Drawn around the stencil's own origin, so the hole is centred wherever the porthole node is
    // placed.
    stencil->drawSolidCircle(engine::Vec2(), radius, 0, 48, engine::Color4F(1, 1, 1, 1));
    auto* porthole = engine::ClippingNode::create(stencil);
    porthole->setName("porthole");
    porthole->setPosition(size.width * 0.12f, size.height * 0.78f);
    scene->addChild(porthole, 4);
    auto* sky = engine::LayerGradient::create(engine::Color4B(150, 200, 235, 255), engine::Color4B(225, 240, 250, 255));
    sky->setContentSize(engine::Size(2 * radius, 2 * radius));
    // A layer is placed by its lower left corner; moving it back by one radius centres the square
    // sky on the hole.
    sky->setPosition(-radius, -radius);
    porthole->addChild(sky, -1);
    auto* rim = engine::DrawNode::create();
    // The rim is a sibling of the porthole, not a child, because the stencil would cut off the
    // part of the line that lies outside the radius.
    rim->setLineWidth(4 * k);
    rim->drawCircle(engine::Vec2(), radius, 0, 64, false, engine::Color4F(79 / 255.0f, 23 / 255.0f, 29 / 255.0f, 1));
    // Copies the porthole's place, so it has to come after the porthole has been positioned.
    rim->setPosition(porthole->getPosition());
    scene->addChild(rim, 4);
    auto* tomato = engine::Sprite::createWithSpriteFrameName("demo_tomato.png");
    tomato->setScale(1.6f);
    porthole->addChild(tomato);
    // The targets are in the porthole's coordinates and lie 90 points from its centre, past the
    // 70-point radius, so the tomato's middle leaves the hole on both sides. MoveTo aims at fixed
    // points, so the rounds do not drift. The first leg starts at the centre and covers 90 points
    // in 1.2 seconds; later legs cover 180 in the same time.
    tomato->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::MoveTo::create(1.2f, engine::Vec2(-90 * k, 0))),
        engine::EaseSineInOut::create(engine::MoveTo::create(1.2f, engine::Vec2(90 * k, 0))))));
}

// Warm cheese-coloured sparks rising from the pizza.
void addSparks(engine::Node* scene) {
    const engine::Size size = scene->getContentSize();
    auto* sparks = engine::ParticleSystemQuad::createWithTotalParticles(80);
    sparks->setName("sparks");
    sparks->setPosition(size.width / 2, size.height * 0.6f);
    sparks->setPosVar(engine::Vec2(60, 10));
    // A spark lives at most 2.5 seconds, so at 30 a second about 75 are alive at once, which stays
    // under the 80 allotted above. Raising the rate or the life calls for a larger total, or the
    // stream will stall whenever the limit is reached.
    sparks->setEmissionRate(30);
    sparks->setLife(2.0f);
    sparks->setLifeVar(0.5f);
    sparks->setAngle(90);
    sparks->setAngleVar(25);
    sparks->setSpeed(70);
    sparks->setSpeedVar(20);
    // A weak pull downwards slows the sparks without turning them round: one that starts straight
    // up at 70 still rises at 40 after its 2 seconds.
    sparks->setGravity(engine::Vec2(0, -15));
    sparks->setStartSize(16);
    sparks->setStartSizeVar(4);
    sparks->setEndSize(4);
    sparks->setStartColor(engine::Color4F(252 / 255.0f, 220 / 255.0f, 99 / 255.0f, 1));
    // Alpha ends at 0, so sparks fade out while they shrink instead of vanishing at the end of
    // their life.
    sparks->setEndColor(engine::Color4F(200 / 255.0f, 45 / 255.0f, 35 / 255.0f, 0));
    // Additive blending makes overlapping sparks brighter, which gives the glow near the source.
    sparks->setBlendFunc(engine::BlendFunc::ADDITIVE);
    // One layer above the pizza's 5, so the sparks pass in front of it.
    scene->addChild(sparks, 6);
}
}  // namespace demo_drawnodes_detail

namespace demo_labels_detail {
// Text in the game's fonts: a shadowed title whose letters hop one after another, a caption on the button,
// wrapped paragraphs aligned left and right (the right one Japanese, broken between letters) and an
// outlined Arabic line.
void addLabels(engine::Node* scene) {
    const engine::Size size = scene->getContentSize();
    const float k = demo_scale_detail::k(scene);
    auto* title =
        engine::Label::createWithBMFont("ChalkboardSE-Subtitle.fnt", "Fornalia", engine::TextHAlignment::CENTER);
    title->setName("title");
    title->setBMFontSize(60 * k);
    // Deep plum on the cream wall, so the white of the font's letters does not vanish into it.
    title->setColor(engine::Color3B(92, 24, 56));
    title->enableShadow(engine::Color4B(255, 240, 220, 255), engine::Size(0, -4 * k));
    title->setPosition(size.width / 2, size.height * 0.92f);
    scene->addChild(title, 6);
    // Every letter's round lasts 2 seconds: a wait of 0.08 * i, a hop of 0.5 and a rest of 1.5 -
    // 0.08 * i. Equal rounds keep the wave in step for good. The last of the eight letters, i = 7,
    // waits 0.56 and rests 0.94. The rest would drop below zero from i = 19, so a title longer
    // than 19 letters needs a shorter step. A letter without a sprite is skipped.
    for (int i = 0; i < title->getStringLength(); ++i)
        if (engine::Sprite* letter = title->getLetter(i))
            letter->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::DelayTime::create(0.08f * float(i)), engine::JumpBy::create(0.5f, engine::Vec2(), 14 * k, 1),
                engine::DelayTime::create(1.5f - 0.08f * float(i)))));

    auto* caption =
        engine::Label::createWithBMFont("ChalkboardSE-Regular.fnt", "Bake!", engine::TextHAlignment::CENTER);
    caption->setName("caption");
    caption->setBMFontSize(34 * k);
    caption->setTextColor(engine::Color4B(79, 23, 29, 255));
    // Shares its centre with the button made in buildPanel; the two are separate nodes, so moving
    // one means moving the other.
    caption->setPosition(size.width / 2, size.height * 0.13f);
    scene->addChild(caption, 6);

    // Width is 16% of the screen and height 0, which leaves the text free to take as many lines as
    // it needs.
    auto* left = engine::Label::createWithTTF(
        "Fresh dough, ripe tomatoes and a hot oven: every order is a small work of art.", "ChalkboardSE-Regular.ttf",
        20 * k, engine::Size(size.width * 0.16f, 0), engine::TextHAlignment::LEFT);
    left->setName("leftText");
    left->setTextColor(engine::Color4B(38, 18, 73, 255));
    // Pinned by the top left corner, so extra lines grow downwards. The paragraph covers 22% to
    // 38% of the width, inside the panel, which begins at 20%.
    left->setAnchorPoint(engine::Vec2(0, 1));
    left->setPosition(size.width * 0.22f, size.height * 0.8f);
    scene->addChild(left, 6);

    // "Let's bake pizza. The customers are waiting."
    auto* right = engine::Label::createWithBMFont(
        "ChalkboardSE-Regular-ja.fnt",
        "\xE3\x83\x94\xE3\x82\xB6\xE3\x82\x92\xE7\x84\xBC\xE3\x81\x8D\xE3\x81\xBE\xE3\x81\x97\xE3\x82\x87"
        "\xE3\x81\x86\xE3\x80\x82\xE3\x81\x8A\xE5\xAE\xA2\xE3\x81\x95\xE3\x82\x93\xE3\x81\x8C\xE5\xBE\x85"
        "\xE3\x81\xA3\xE3\x81\xA6\xE3\x81\x84\xE3\x81\xBE\xE3\x81\x99\xE3\x80\x82",
        engine::TextHAlignment::RIGHT, int(size.width * 0.19f));
    right->setName("rightText");
    right->setBMFontSize(20 * k);
    // Japanese is written without spaces, so breaking at spaces alone would leave this sentence as
    // one line running past its width.
    right->setLineBreakWithoutSpace(true);
    right->setTextColor(engine::Color4B(56, 96, 50, 255));
    // Mirrors the left paragraph: pinned by the top right corner at 78% of the width, it reaches
    // back to 59%, still inside the panel's right edge at 80%.
    right->setAnchorPoint(engine::Vec2(1, 1));
    right->setPosition(size.width * 0.78f, size.height * 0.8f);
    scene->addChild(right, 6);

    // "Welcome", read right to left.
    auto* arabic = engine::Label::createWithTTF("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD9\x83\xD9\x85",
                                                "ElMessiri-SemiBold.ttf", 30 * k);
    arabic->setName("arabicText");
    arabic->setTextColor(engine::Color4B(240, 229, 238, 255));
    // The outline width is a whole number, so the scaled value is rounded: 2 on a 768-point-high
    // screen, 3 on one of 1152.
    arabic->enableOutline(engine::Color4B(79, 23, 29, 255), int(std::lround(2 * k)));
    // Pinned by the lower right corner, so a longer text grows to the left and upwards, not off
    // the screen.
    arabic->setAnchorPoint(engine::Vec2(1, 0));
    arabic->setPosition(size.width * 0.97f, size.height * 0.03f);
    scene->addChild(arabic, 6);
}
}  // namespace demo_labels_detail

// Returns nullptr if either the scene or the layer cannot be made, so callers have to check the
// result.
engine::Scene* DemoScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    DemoScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

// The constructor is protected; createAndInit is a friend of the class and so can construct it.
DemoScene* DemoScene::create() { return engine::createAndInit<DemoScene>(); }

void DemoScene::onEnter() {
    BaseScene::onEnter();
    resetMouseCursor();
}

// The order matters at the start: the base layer must be ready before anything is added, and the
// art sheet must be loaded before the builders ask for its frames by name. The later builders do
// not use each other's nodes. If the base fails, nothing is built and false is returned.
bool DemoScene::init() {
    if (!BaseScene::init()) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Demo.plist");
    buildBackdrop();
    buildPanel();
    buildToppings();
    buildPizza();
    // Labels, clipping and particles join the demo here once they exist.
    demo_drawnodes_detail::addPorthole(this);
    demo_drawnodes_detail::addSparks(this);
    demo_labels_detail::addLabels(this);
    buildButtons();
    buildMarkupLabels();
    buildPopupButtons();
    return true;
}

void DemoScene::buildBackdrop() {
    // Wall cream at the top warming to baked crust at the bottom.
    auto* backdrop =
        engine::LayerGradient::create(engine::Color4B(250, 213, 185, 255), engine::Color4B(191, 140, 123, 255));
    backdrop->setName("backdrop");
    // Far below the other children, which use 0 and up, so the backdrop stays behind them whatever
    // the order of the builders.
    addChild(backdrop, -10);
}

void DemoScene::buildPanel() {
    const engine::Size size = getContentSize();
    auto* panel = engine::ui::Scale9Sprite::createWithSpriteFrameName("demo_panel.png");
    panel->setName("panel");
    // Centred at 50% and 55%, the panel covers 20% to 80% of the width and 25% to 85% of the
    // height; the paragraphs, tabs and markup lines are placed to fall within it.
    panel->setPreferredSize(engine::Size(size.width * 0.6f, size.height * 0.6f));
    panel->setPosition(size.width / 2, size.height * 0.55f);
    addChild(panel);

    // A bare nine-slice picture with no click handling, unlike the AdvButtons made further down.
    auto* button = engine::ui::Scale9Sprite::createWithSpriteFrameName("demo_button.png");
    button->setName("button");
    button->setPreferredSize(engine::Size(size.width * 0.22f, 72 * demo_scale_detail::k(this)));
    button->setPosition(size.width / 2, size.height * 0.13f);
    addChild(button);
    // A gentle breathing so the stretched caps are seen at several sizes.
    button->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(0.9f, 1.06f, 0.94f)),
                                 engine::EaseSineInOut::create(engine::ScaleTo::create(0.9f, 1.0f, 1.0f)))));
}

void DemoScene::buildToppings() {
    const engine::Size size = getContentSize();
    const char* frames[] = {"demo_tomato.png", "demo_cheese.png", "demo_tomato.png", "demo_cheese.png"};
    // In the panel's lower corners, clear of its edge and of the tip line between them, even at the top of a hop.
    const float xs[] = {0.235f, 0.28f, 0.72f, 0.765f};
    // The two arrays go together, one frame and one place for each topping.
    for (int i = 0; i < 4; ++i) {
        auto* topping = engine::Sprite::createWithSpriteFrameName(frames[i]);
        topping->setName("topping" + std::to_string(i));
        topping->setPosition(size.width * xs[i], size.height * 0.3f);
        // The right-hand pair is mirrored, so the row looks symmetrical.
        topping->setFlippedX(i >= 2);
        addChild(topping);
        // Each bobs on its own beat.
        topping->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(0.15f * float(i)), engine::JumpBy::create(0.8f, engine::Vec2(), 24, 1),
            engine::DelayTime::create(0.6f - 0.15f * float(i)))));
    }
}

void DemoScene::buildPizza() {
    const engine::Size size = getContentSize();
    auto* pizza = engine::Sprite::createWithSpriteFrameName("demo_pizza.png");
    pizza->setName("pizza");
    pizza->setPosition(size.width / 2, size.height * 0.68f);
    pizza->setScale(1.6f);
    addChild(pizza, 5);
    // Runs alongside the bounce below: one action changes the rotation and the other the position,
    // so they do not disturb each other. A full turn takes 3 seconds.
    pizza->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, 360)));
    // The fall of 30 and the rise of 30 cancel out, which matters because MoveBy is relative:
    // unequal steps would carry the pizza off the screen round by round. One round takes 1.6
    // seconds.
    pizza->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseBounceOut::create(engine::MoveBy::create(0.7f, engine::Vec2(0, -30))),
                                 engine::EaseSineOut::create(engine::MoveBy::create(0.5f, engine::Vec2(0, 30))),
                                 engine::DelayTime::create(0.4f))));
}

namespace demo_toolkit_detail {
// Shared by the tabs and the popup buttons, so both rows keep the same look.
constexpr const char* kCaptionFont = "ChalkboardSE-Regular.fnt";
const engine::Color4B kCaptionColor(255, 255, 255, 255);
const engine::Color4B kCaptionPressedColor(230, 240, 225, 255);
}  // namespace demo_toolkit_detail

void DemoScene::buildButtons() {
    namespace d = demo_toolkit_detail;
    const engine::Size size = getContentSize();
    // Three tabs across the middle of the screen; the centre one has news.
    const char* captions[] = {"Kitchen", "Counter", "Shop"};
    const float xs[] = {0.33f, 0.5f, 0.67f};
    // Each tab gets its name from its caption, such as tabKitchen. A tab that cannot be created is
    // skipped and the others keep their places. The tabs have a click sound but no callback, so
    // pressing one opens nothing.
    for (int i = 0; i < 3; ++i) {
        AdvButton* button =
            AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_disabled", true);
        if (!button) continue;
        button->setName(std::string("tab") + captions[i]);
        button->setScale9Enabled(true);
        // 190 by 64 points at a height of 768; at 1152 the factor is 1.5 and the box is 285 by 96.
        button->setContentSize(engine::Size(190, 64) * demo_scale_detail::k(this));
        button->setPosition(engine::Vec2(size.width * xs[i], size.height * 0.5f));
        button->setTitle(captions[i], d::kCaptionFont, 0.45f, d::kCaptionColor, d::kCaptionPressedColor, 0.85f, 0.8f);
        button->setClickSound("Audio/Button Forward");
        if (i == 1) button->setNotifyBadge(true);
        addChild(button, 7);
    }
}

void DemoScene::buildMarkupLabels() {
    const engine::Size size = getContentSize();
    // A price with its currency icon and a line with a coloured word, in the dark text colour.
    struct Line {
        // The name finds the node again, the text may hold markup, and y is a fraction of the
        // screen height.
        const char* name;
        const char* text;
        float y;
    };
    // Square brackets hold the markup: an icon by its name, or a colour that lasts until its
    // closing tag. 0x386032 is red 56, green 96 and blue 50, the same green as the Japanese
    // paragraph.
    const Line lines[] = {
        {"priceLabel", "Extra cheese: 10 [gem]", 0.42f},
        {"tipLabel", "Today's tip: [color:0x386032]fresh basil[/color] earns [coin] 25", 0.37f},
    };
    for (const Line& line : lines) {
        AdvLabel* label = AdvLabel::create("ChalkboardSE-Regular.fnt", line.text, engine::TextHAlignment::CENTER);
        if (!label) continue;
        label->setName(line.name);
        label->setFontSize(30 * demo_scale_detail::k(this));
        // Applies to the text outside a colour tag.
        label->setTextColor(engine::Color4B(79, 23, 29, 255));
        label->setPosition(size.width / 2, size.height * line.y);
        addChild(label, 7);
    }
}

namespace demo_popups_detail {
// A message with a countdown, a question, a toast and the waiting spinner, one button each.
void openMessage(engine::Node* scene) {
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return;
    popup->setTitle("Today's special");
    popup->minimumWidth = 560;
    popup->addText(engine::TextHAlignment::CENTER, "The pizza of the day is half price until the timer runs out.");
    popup->countdownPrefix = "Ends in";
    // The countdown takes an end time, not a duration: the current server time plus 90. The cast
    // comes before the addition, so the sum is made in 64 bits.
    popup->addCountdown(int64_t(getServerTime()) + 90, 0.45f);
    PopupView* shown = popup;
    // Closes the popup by pressing its own close button, so both buttons take the same way out.
    popup->addGreenButton("Great!", [shown] { shown->getCloseButton()->performClick(); });
    // Called once the title, text, countdown and button are in, so that all of them are laid out.
    popup->layout();
    scene->addChild(popup, 20);
}

void openQuestion(engine::Node* scene) {
    // The answer arrives as a bool, true for the first caption, and picks the toast to show.
    PromptLayer* prompt = PromptLayer::create("Throw the burnt pizza away?", "Yes", "No", [](bool yes) {
        FloatingTextLayer::show(yes ? "Into the bin it goes." : "Kept for the staff lunch.");
    });
    if (prompt) scene->addChild(prompt, 20);
}

void showSpinner(engine::Node* scene) {
    if (ActivityIndicator* spinner = ActivityIndicator::create()) spinner->show("Baking...");
    // The timer sits on the scene, not on the spinner, and hide is static, so no pointer to the
    // spinner has to be kept for 2 seconds.
    scene->scheduleOnce([](float) { ActivityIndicator::hide(); }, 2.0f, "demo_spinner");
}
}  // namespace demo_popups_detail

// Each entry pairs a caption with the function that opens its sample. Clicking passes that
// function the running scene, and the sample adds itself there, so the demo layer keeps no record
// of what is open.
void DemoScene::buildPopupButtons() {
    namespace d = demo_toolkit_detail;
    namespace p = demo_popups_detail;
    const engine::Size size = getContentSize();
    struct Entry {
        const char* caption;
        // A std::function, since the entries mix plain functions with a lambda.
        std::function<void(engine::Node*)> open;
    };
    const Entry entries[] = {
        {"Message", p::openMessage},
        {"Question", p::openQuestion},
        {"Toast", [](engine::Node*) { FloatingTextLayer::show("Fresh dough is ready!"); }},
        {"Wait", p::showSpinner},
    };
    // A column down the right edge, clear of the panel.
    const float ys[] = {0.72f, 0.62f, 0.52f, 0.42f};
    for (int i = 0; i < 4; ++i) {
        AdvButton* button =
            AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_disabled");
        if (!button) continue;
        button->setName(std::string("popup") + entries[i].caption);
        button->setScale9Enabled(true);
        button->setContentSize(engine::Size(170, 56) * demo_scale_detail::k(this));
        // Measured from the right edge in scaled points: a centre 130 in and a half width of 85
        // leave a margin of 45 at any screen width.
        button->setPosition(engine::Vec2(size.width - 130 * demo_scale_detail::k(this), size.height * ys[i]));
        button->setTitle(entries[i].caption, d::kCaptionFont, 0.45f, d::kCaptionColor, d::kCaptionPressedColor, 0.85f,
                         0.8f);
        button->setClickSound("Audio/Button Forward");
        // Copied for the lambda to keep, because entries is a local array and is gone by the time
        // a click comes.
        auto open = entries[i].open;
        button->setClickCallback([this, open](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            // A touch reports several stages; acting on ENDED alone opens the sample once, on
            // release.
            if (type == engine::ui::Widget::TouchEventType::ENDED)
                open(getScene() ? static_cast<engine::Node*>(getScene()) : this);
        });
        addChild(button, 7);
    }
}
