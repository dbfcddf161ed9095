/*
 * Turns a touch on a line into an age, shows it in sprite digits and stores a birth date worked
 * out from it. Every knob movement takes one path: setKnobPosition limits the position and derives
 * the age, showAge records and draws it, and updateControls adapts the Continue button and the
 * arrows. onContinue then reads the recorded age, saves the profile and calls the opener. The
 * sheet is loaded before the content is built and released in the destructor.
 */
#include "title/AgeGate.h"

#include <ctime>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Application.h"
#include "engine/services/Director.h"
#include "game/SheetHolds.h"

namespace age_gate_detail {
constexpr const char* kSheet = AgeGate::SHEET;
const engine::Color4B kTextColor(79, 23, 29, 255);
const engine::Color3B kGreyed(192, 192, 192);
const engine::Color4B kGreyedEdge(176, 216, 152, 255);
constexpr float kDigitScale = 0.85f;
constexpr float kKnobDragScale = 1.2f;
// The knob's stops sit this far into the line, in knob widths, so it never hangs over the ends.
constexpr float kStopInset = 0.45f;
// Where a touch grabs the knob, in knob widths right of its centre.
constexpr float kGrabOffset = 0.1f;
// The arrows stand this far from the knob's centre, in knob widths.
constexpr float kArrowGap = 0.65f;

// A missing frame gives an empty size instead of a null access.
engine::Size frameSize(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
    return frame ? frame->getOriginalSize() : engine::Size();
}
}  // namespace age_gate_detail

AgeGate* AgeGate::create(const AgeCallback& callback) { return engine::createAndInit<AgeGate>(callback); }

AgeGate::~AgeGate() {
    // Gives back the hold taken in init. The flag covers an object whose init never ran, and since
    // it is set right after loading, an init that fails later still releases the sheet.
    if (sheetLoaded_) SheetHolds::getInstance()->unload(age_gate_detail::kSheet);
}

bool AgeGate::init(const AgeCallback& callback) {
    namespace d = age_gate_detail;
    // Comes before buildContent, which creates its sprites from the frames under "AgeGate/".
    SheetHolds::getInstance()->load(d::kSheet);
    sheetLoaded_ = true;
    callback_ = callback;
    PopupConfig config{d::frameSize("ui/frames/frame_agegate"),
                       I18N::translate("Please enter your age", "Title for the Age Gate popup"), false,
                       PopupView::WINDOW_FRAME, PopupView::RIBBON_FRAME};
    if (!PopupView::init(config)) return false;
    setName("ageGate");
    buildContent();
    return true;
}

void AgeGate::buildContent() {
    namespace d = age_gate_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const engine::Size size = window->getContentSize();
    const float W = size.width, H = size.height;
    const std::string language = getGameLanguageCode(false);

    engine::ui::Scale9Sprite* frame =
        engine::ui::Scale9Sprite::createWithSpriteFrameName("AgeGate/agecheck_numberframe");
    const float h = frame->getContentSize().height;
    // Both sides derive from the frame's original height: 100 gives 150 by 85. The slider line
    // further down takes its width from this result.
    frame->setPreferredSize(engine::Size(1.5f * h, 0.85f * h));
    frame->setCascadeOpacityEnabled(true);
    frame->setPosition(0.5f * W, 0.682f * H);
    window->addChild(frame, 3);
    // An empty node at the centre of the frame; showAge lays the digits out around its x = 0.
    digits_ = engine::Node::create();
    digits_->setCascadeOpacityEnabled(true);
    digits_->setName("digits");
    digits_->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    frame->addChild(digits_.get());

    continueButton_ = AdvButton::create("AgeGate/greenbutton_regular", "AgeGate/greenbutton_pressed", "");
    continueButton_->setName("continue");
    continueButton_->setPosition(engine::Vec2(0.5f * W, 0.193f * H));
    continueButton_->setClickSound("Audio/Button Forward", 0.75f);
    continueButton_->setTitle(I18N::translate("Continue", "Button label for AgeGate confirm button"),
                              getFontName(language, false), 0.45f, d::kTextColor, d::kTextColor, 0.8f, 0.8f);
    continueButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onContinue();
    });
    window->addChild(continueButton_.get(), 2);

    privacyLabel_ =
        AdvLabel::create(getFontName(language, false),
                         I18N::translate("Privacy Policy", "Label for privacy policy hyperlink for agegate dialog"),
                         engine::TextHAlignment::CENTER);
    privacyLabel_->setName("privacy");
    privacyLabel_->setColor(engine::Color3B(d::kTextColor));
    privacyLabel_->setFontSize(0.03f * engine::Director::getInstance()->getVisibleSize().height);
    privacyLabel_->enableUnderline();
    privacyLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    privacyLabel_->setPosition(0.5f * W, 0.088f * H);
    window->addChild(privacyLabel_.get(), 2);

    line_ = engine::ui::Scale9Sprite::createWithSpriteFrameName("AgeGate/line");
    // Only the width is stretched; the line keeps the height of its own frame.
    line_->setPreferredSize(engine::Size(frame->getContentSize().width, line_->getContentSize().height));
    line_->setPosition(0.5f * W, 0.384f * H);
    line_->setCascadeOpacityEnabled(true);
    line_->setName("line");
    window->addChild(line_.get());
    const float lineLeft = 0.5f * W - line_->getContentSize().width / 2;

    fill_ = engine::ui::Scale9Sprite::createWithSpriteFrameName("AgeGate/line_fill");
    fill_->setPreferredSize(engine::Size(0, fill_->getContentSize().height));
    // Anchored at its left edge, so a growing width extends the fill to the right only.
    fill_->setAnchorPoint(engine::Vec2(0, 0.5f));
    fill_->setPosition(lineLeft, line_->getPositionY());
    window->addChild(fill_.get());

    knob_ = engine::Sprite::createWithSpriteFrameName("AgeGate/button_circle");
    knob_->setName("knob");
    knob_->setPosition(lineLeft, line_->getPositionY());
    window->addChild(knob_.get(), 2);

    sliderListener_ = engine::EventListenerTouchOneByOne::create();
    sliderListener_->setSwallowTouches(true);
    sliderListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // A touch on the link is claimed without starting a drag, because onTouchEnded arrives
        // only for touches claimed here. Touches on neither the link nor the line are passed on.
        if (isOnNode(privacyLabel_.get(), touch)) return true;
        if (!isOnNode(line_.get(), touch)) return false;
        dragging_ = true;
        knob_->setScale(age_gate_detail::kKnobDragScale);
        // The knob jumps to the finger at once, so a tap on the line is enough to pick an age.
        setKnobPosition(line_->convertToNodeSpace(touch->getLocation()).x);
        return true;
    };
    sliderListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        // Once a drag has begun only x counts, so the finger may leave the line; setKnobPosition
        // limits the result.
        if (dragging_) setKnobPosition(line_->convertToNodeSpace(touch->getLocation()).x);
    };
    sliderListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // The link is tested where the finger lifts, so a touch that slides off the label opens
        // nothing.
        if (isOnNode(privacyLabel_.get(), touch))
            if (engine::Application* app = engine::Application::getInstance()) app->openURL(PRIVACY_POLICY_URL);
        dragging_ = false;
        knob_->setScale(1.0f);
    };
    // Ends a drag as a normal release does, but doesn't open the link.
    sliderListener_->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
        dragging_ = false;
        knob_->setScale(1.0f);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(sliderListener_.get(), privacyLabel_.get());

    const float k = knob_->getContentSize().width;
    rightArrow_ = engine::Sprite::createWithSpriteFrameName("AgeGate/arrow_normal");
    rightArrow_->setName("rightArrow");
    const float a = rightArrow_->getContentSize().width;
    // setKnobPosition later moves the arrows in x only, so their height is settled here.
    rightArrow_->setPosition(knob_->getPositionX() + d::kArrowGap * k + 0.5f * a, knob_->getPositionY());
    window->addChild(rightArrow_.get(), 2);
    leftArrow_ = engine::Sprite::createWithSpriteFrameName("AgeGate/arrow_normal");
    leftArrow_->setName("leftArrow");
    leftArrow_->setFlippedX(true);
    leftArrow_->setPosition(knob_->getPositionX() - d::kArrowGap * k - 0.5f * a, knob_->getPositionY());
    window->addChild(leftArrow_.get(), 2);

    // Must come last: it moves the knob, fill and arrows and, through showAge, touches the digits
    // and the Continue button. Starting at 0 gives age 0, with Continue disabled.
    setKnobPosition(0);
}

bool AgeGate::isOnNode(engine::Node* node, engine::Touch* touch) const {
    if (!node || !node->getParent()) return false;
    // The bounding box is in the parent's coordinates, so the touch is converted to the parent's
    // space, not the node's own.
    return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(touch->getLocation()));
}

// Takes x from the line's left end. With a knob 40 wide and a line of 400, the stops are at 18 and
// 382; x = 196 becomes v = 200, f = 182 / 364 = 0.5, the fill is 200 wide and the age is int(32.5)
// = 32.
void AgeGate::setKnobPosition(float x) {
    namespace d = age_gate_detail;
    const float k = knob_->getContentSize().width;
    const float L = line_->getContentSize().width;
    const float m = d::kStopInset * k;
    // Ordered with min and max because std::clamp needs its lower bound not above the upper. A
    // line of 30 with an inset of 18 would otherwise ask for 18 to 12.
    const float lower = std::min(m, L - m), upper = std::max(m, L - m);
    const float v = std::clamp(x + d::kGrabOffset * k, lower, upper);
    // The line is positioned by its centre, so half its length is taken off to measure v from its
    // left end.
    knob_->setPositionX(line_->getPositionX() - L / 2 + v);
    const float a = rightArrow_ ? rightArrow_->getContentSize().width : 0;
    if (rightArrow_) rightArrow_->setPositionX(knob_->getPositionX() + d::kArrowGap * k + a / 2);
    if (leftArrow_) leftArrow_->setPositionX(knob_->getPositionX() - d::kArrowGap * k - a / 2);
    // A line too short for the knob has a single stop, at age 0.
    const float span = L - 2 * m;
    const float f = span > 0 ? (v - m) / span : 0.0f;
    // The fill follows the fraction f, not the knob's place: it is empty at the first stop and as
    // long as the line at the last, although the knob stays inset at both.
    fill_->setPreferredSize(engine::Size(f * L, fill_->getContentSize().height));
    // The cast drops the fraction, so the top age needs the knob at its last stop: f = 0.99 gives
    // 64.35 and shows 64.
    showAge(std::clamp(int(f * MAX_AGE), 0, MAX_AGE));
}

// Builds the text first, then one sprite per character, with the character itself ending the frame
// name: '4' looks up "AgeGate/big_digits4".
void AgeGate::showAge(int age) {
    namespace d = age_gate_detail;
    age_ = age;
    if (age < 1) shownText_ = "--";
    else if (age < MAX_AGE) shownText_ = std::to_string(age);
    else shownText_ = std::to_string(MAX_AGE) + "+";

    // The digits are rebuilt on each call, which during a drag means on each move.
    digits_->removeAllChildren();
    std::vector<engine::Sprite*> sprites;
    float width = 0;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (char c : shownText_) {
        const std::string name = std::string("AgeGate/big_digits") + c;
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        // A character without a frame is left out and adds no width, so the others stay centred.
        if (!frame) continue;
        engine::Sprite* digit = engine::Sprite::createWithSpriteFrame(frame);
        digit->setAnchorPoint(engine::Vec2(0, 0.5f));
        digit->setScale(d::kDigitScale);
        sprites.push_back(digit);
        width += digit->getContentSize().width * d::kDigitScale;
    }
    // The total width must be known before the first digit can be placed, hence the second loop.
    // Two digits 40 wide, scaled to 34, total 68 and start at -34 and 0.
    float x = -width / 2;
    for (engine::Sprite* digit : sprites) {
        digit->setPosition(x, 0);
        x += digit->getContentSize().width * d::kDigitScale;
        digits_->addChild(digit);
    }
    updateControls();
}

// Acts on Continue only when the age crosses between 0 and 1. Going from 5 to 6 enters neither
// branch, so the button's pulse plays once on waking and not on every move of a drag.
void AgeGate::updateControls() {
    namespace d = age_gate_detail;
    if (continueButton_->isEnabled() && age_ < 1) {
        continueButton_->setEnabled(false);
        continueButton_->setColor(d::kGreyed);
        // Greyed, the dark caption is edged in the button's pale green, so it still reads on the darker face.
        if (AdvLabel* caption = continueButton_->getCaption()) caption->enableOutline(d::kGreyedEdge, 2);
    } else if (!continueButton_->isEnabled() && age_ > 0) {
        continueButton_->setEnabled(true);
        continueButton_->setColor(engine::Color3B::WHITE);
        if (AdvLabel* caption = continueButton_->getCaption()) caption->disableEffect(engine::LabelEffect::OUTLINE);
        continueButton_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f),
                                                            engine::ScaleTo::create(0.1f, 1.0f), nullptr));
    }
    // Each arrow shows a direction that is still open: only the right one at 0, both from 1 to 64,
    // only the left one at 65.
    leftArrow_->setVisible(age_ > 0);
    rightArrow_->setVisible(age_ <= MAX_AGE - 1);
}

void AgeGate::onContinue() {
    const std::time_t now = std::time_t(getServerTime());
    std::tm local{};
    localtime_r(&now, &local);
    // Keeps today's month and day and changes only the year: 10 March 2024 with age 30 gives 10
    // March 1994. For 29 February in a year without one, mktime rolls over to 1 March.
    local.tm_year -= age_;
    // The birth date is stored as seconds since 1970, so earlier years are raised to 1970.
    if (local.tm_year < 70) local.tm_year = 70;
    // Lets mktime work out daylight saving for the birth date itself; today's flag could shift the
    // result by an hour.
    local.tm_isdst = -1;
    const std::time_t birth = std::mktime(&local);
    PlayerProfile* profile = PlayerProfile::getInstance();
    // mktime can return a negative value, -1 on failure or for the first hours of 1970 in zones
    // east of UTC; such values are stored as 0.
    profile->setPlayerBirthDate(int32_t(std::max<std::time_t>(birth, 0)));
    profile->save();

    // The popup stays on screen during the 0.2 s fade, so the button is disabled first against a
    // second tap.
    continueButton_->setEnabled(false);
    runAction(engine::Sequence::create(engine::FadeOut::create(0.2f), engine::RemoveSelf::create(), nullptr));
    // Called right away, not after the fade. The profile is already saved, so the opener can rely
    // on the new birth date.
    if (callback_) callback_(age_);
}
