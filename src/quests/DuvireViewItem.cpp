/*
 * Builds the card of one pizza order, itself a button, with its pickup time, pizza count, a line
 * per kind of pizza, and a bottom row for the reward and the order's state. init() makes the
 * widgets for all the states once, and setStatus() then only shows, hides and enables them. A
 * release on the accept button goes through onAcceptTouch(), which moves the card to accepted and
 * then hands the order's id to the owner's callback. Places and sizes are mostly fractions of the
 * card's width W and height H, so the layout follows the size of the card frame.
 */
#include "quests/DuvireViewItem.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/GameManager.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/LabelMarkup.h"
#include "game/days/ClockText.h"
#include "game/days/DayRules.h"

namespace duvireitem_detail {
// This frame is only measured, to give the card its size; the visible background is the white or
// grey panel, or the caller's own frame.
constexpr const char* kCardFrame = "ui/frames/duvire_item";
constexpr const char* kWhite = "ui/duvire/innerpanel_white";
constexpr const char* kGrey = "ui/duvire/innerpanel_grey";
constexpr const char* kBlue = "ui/duvire/innerbluebg";
constexpr const char* kPizzaIcon = "ui/duvire/zuzuz_icon";
constexpr const char* kClock = "ui/duvire/time_icon";
constexpr const char* kRewardPanel = "ui/duvire/rewardpanel";
constexpr const char* kProgressPanel = "ui/duvire/disabledpanel";
constexpr const char* kDot = "ui/duvire/order_dot";
constexpr const char* kMoney = "ui/money_icon";
// Played when the accept button is pressed down; the forward sound below is handed to the button
// as its click sound.
constexpr const char* kPressSound = "Sounds/Button";
constexpr const char* kForwardSound = "Audio/Button Forward";
const engine::Color3B kTimeColour(246, 136, 109);
const engine::Color3B kGrey3(127, 127, 127);
const engine::Color3B kRewardColour(68, 110, 64);
const engine::Color3B kDark(79, 23, 29);
const engine::Color3B kDotColour(255, 140, 112);
}  // namespace duvireitem_detail

// The arguments come in another order than in init(), which takes the pizzas before the reward.
// The id, the reward and the status are all ints, so the compiler would not notice two of them
// swapped.
DuvireViewItem* DuvireViewItem::create(int orderId, int reward, float pickupTime,
                                       const std::vector<std::string>& pizzas, int status,
                                       const AcceptCallback& onAccept, const std::string& frameName) {
    return engine::createAndInit<DuvireViewItem>(orderId, pizzas, reward, pickupTime, status, onAccept, frameName);
}

// The map sorts by name, so the card's lines come out in that order, whatever the order of the
// pizzas: {"B", "A", "B"} gives A once and B twice.
std::map<std::string, int> DuvireViewItem::countByName(const std::vector<std::string>& pizzas) {
    std::map<std::string, int> counts;
    for (const std::string& name : pizzas) ++counts[name];
    return counts;
}

// Returns positions in the given list, not statuses, sorted by the numeric value of the status.
// The sort is stable, so orders of equal status keep their sequence: {2, 0, 2, 1} gives {1, 3, 0,
// 2}.
std::vector<size_t> DuvireViewItem::orderByStatus(const std::vector<int>& statuses) {
    std::vector<size_t> order(statuses.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return statuses[a] < statuses[b]; });
    return order;
}

// Either panel can be null when its sprite could not be made; the progress panel is also missing
// when there is no accept button.
engine::Node* DuvireViewItem::getRewardPanel() const { return rewardPanel_; }
engine::Node* DuvireViewItem::getProgressPanel() const { return progressPanel_; }

// Fails only when the button base fails. A child that cannot be created is left out and the rest
// of the card is still built, which is why the members are tested for null wherever they are used
// later.
bool DuvireViewItem::init(int orderId, const std::vector<std::string>& pizzas, int reward, float pickupTime, int status,
                          const AcceptCallback& onAccept, const std::string& frameName) {
    namespace d = duvireitem_detail;
    orderId_ = orderId;
    onAccept_ = onAccept;
    reward_ = reward;
    pickupTime_ = pickupTime;
    pizzas_ = pizzas;
    status_ = status;
    const bool own = !frameName.empty();
    // The third image is the one for the disabled state, which setStatus() uses for a missed
    // order. A caller's own frame fills all three places, so such a card gets no grey panel.
    if (!engine::ui::Button::init(own ? frameName : d::kWhite, own ? frameName : d::kWhite, own ? frameName : d::kGrey,
                                  TextureResType::PLIST))
        return false;
    engine::SpriteFrame* sizeFrame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(d::kCardFrame);
    // The fallback size keeps the fractions below meaningful when the card frame is not loaded.
    const engine::Size card = sizeFrame ? sizeFrame->getOriginalSize() : engine::Size(260, 320);
    const float W = card.width, H = card.height;
    setScale9Enabled(true);
    setContentSize(card);
    // No zoom on a press, so the card keeps its size under the finger.
    setZoomScale(0);
    setAnchorPoint(engine::Vec2(0, 0.5f));
    // Opacity reaches a node's children only where this flag is set, so the panels below set it
    // too; without it their icons and labels would stay solid while the card fades.
    setCascadeOpacityEnabled(true);

    const std::string language = getGameLanguageCode(false);
    const std::string font = getFontName(language, false);
    const std::string bitmap = getBitmapFontName(language, false);

    engine::ui::Scale9Sprite* top = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kBlue);
    // Lower edge of the blue panel: its centre less half its height, 0.5645 H, or 180.64 for a
    // height of 320. It is worked out even if the panel is missing, because the pizza lines start
    // from it.
    float topBottom = 0.718f * H - 0.5f * 0.307f * H;
    if (top) {
        top->setPreferredSize(engine::Size(0.915f * W, 0.307f * H));
        top->setPosition(0.5f * W, 0.718f * H);
        top->setCascadeOpacityEnabled(true);
        top->setName("top");
        addChild(top);
        // Read after the preferred size is set, since the children are placed inside the stretched
        // panel.
        const engine::Size t = top->getContentSize();
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(d::kPizzaIcon)) {
            icon->setPosition(0.362f * t.width, 0.5f * t.height);
            top->addChild(icon);
            // Counts all the pizzas, repeats included, while the lines further down count by kind.
            if (AdvLabel* count = AdvLabel::create(bitmap, "x" + std::to_string(pizzas.size()))) {
                count->setAnchorPoint(engine::Vec2(0, 0.5f));
                // The icon is placed by its centre, so 0.6 of its width leaves a gap of a tenth of
                // the width after its right edge.
                count->setPosition(icon->getPositionX() + 0.6f * icon->getContentSize().width, 0.5f * t.height);
                count->setFontSize(0.8f * 0.4f * t.height);
                count->setColor(engine::Color3B::WHITE);
                count->setName("count");
                top->addChild(count);
            }
        }
    }

    if (engine::Sprite* clock = engine::Sprite::createWithSpriteFrameName(d::kClock)) {
        clock->setPosition(0.326f * W, 0.92f * H);
        clock->setName("clock");
        addChild(clock);
        GameManager* game = GameManager::getInstance();
        // The time is placed relative to the clock sprite, so it is made only when the clock is.
        if (AdvLabel* time = AdvLabel::create(
                font,
                ClockText::format(pickupTime, DayRules(*game, *PlayerProfile::getInstance()).getClosingHour(), true))) {
            const engine::Size c = clock->getContentSize();
            time->setAnchorPoint(engine::Vec2(0, 0.5f));
            time->setPosition(clock->getPositionX() + c.width, clock->getPositionY() + 0.2f * c.height);
            time->setColor(d::kTimeColour);
            time->setFontSize(0.07f * H);
            time->setName("time");
            addChild(time);
        }
    }

    completedLabel_ =
        AdvLabel::create(font, I18N::translate("Completed", "Duvire order status"), engine::TextHAlignment::CENTER);
    if (completedLabel_) {
        completedLabel_->setPosition(0.5f * W, 0.11f * H);
        completedLabel_->setFontSize(0.07f * H);
        completedLabel_->enableWrap(false);
        completedLabel_->setDimensions(0.95f * W, 0.1f * H);
        // A long translation is made smaller to fit the box; wrapping is off, so it stays on one
        // line.
        completedLabel_->setOverflow(engine::Label::Overflow::SHRINK);
        completedLabel_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        completedLabel_->setColor(d::kGrey3);
        completedLabel_->setName("completed");
        addChild(completedLabel_);
    }

    rewardPanel_ = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kRewardPanel);
    if (rewardPanel_) {
        rewardPanel_->setPreferredSize(engine::Size(0.365f * W, 0.147f * H));
        rewardPanel_->setAnchorPoint(engine::Vec2(0, 0));
        // Both offsets use W so that the left and bottom margins are equal, 11.05 each for a width
        // of 260. The accept button mirrors this on the right with 0.9575, which is 1 less 0.0425.
        rewardPanel_->setPosition(0.0425f * W, 0.0425f * W);
        rewardPanel_->setCascadeOpacityEnabled(true);
        rewardPanel_->setName("reward");
        addChild(rewardPanel_);
        const engine::Size p = rewardPanel_->getContentSize();
        // Stands in for the icon's right edge when there is no money sprite, so the amount still
        // gets a place.
        float iconRight = 0.6f * p.height;
        if (engine::Sprite* money = engine::Sprite::createWithSpriteFrameName(d::kMoney)) {
            money->setPosition(0.6f * p.height, 0.5f * p.height);
            if (money->getContentSize().height > 0) money->setScale(0.7f * p.height / money->getContentSize().height);
            rewardPanel_->addChild(money);
            // The bounding box includes the scale just set, unlike the content size, so this must
            // come after the scaling.
            iconRight = money->getPositionX() + 0.5f * money->getBoundingBox().size.width;
        }
        if (AdvLabel* amount =
                AdvLabel::create(bitmap, std::to_string(shownReward(reward)), engine::TextHAlignment::CENTER)) {
            // Centred in the space between the icon's right edge and the panel's right edge.
            amount->setPosition((iconRight + p.width) / 2, 0.55f * p.height);
            amount->setColor(d::kRewardColour);
            amount->setFontSize(0.5f * p.height);
            amount->setName("amount");
            rewardPanel_->addChild(amount);
        }
    }

    acceptButton_ = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "");
    if (acceptButton_) {
        acceptButton_->setName("accept");
        acceptButton_->setAnchorPoint(engine::Vec2(1, 0));
        acceptButton_->setPosition(0.9575f * W, 0.0425f * W);
        acceptButton_->setScale9Enabled(true);
        const float h = acceptButton_->getContentSize().height;
        acceptButton_->setContentSize(engine::Size(2.96f * h, h));
        // The ratio turns the button's own height into that of the reward panel, so the two match
        // in the bottom row. On a 260 by 320 card that height is 47.04, and the width of 2.96
        // heights becomes about 139.
        if (rewardPanel_ && h > 0) acceptButton_->setBaseScale(rewardPanel_->getContentSize().height / h);
        acceptButton_->setClickSound(d::kForwardSound);
        acceptButton_->setTitle(I18N::translate("Accept", "Duvire order confirmation button"), font, 0.5f,
                                engine::Color4B(79, 23, 29, 255), engine::Color4B(79, 23, 29, 255));
        acceptButton_->setClickCallback(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onAcceptTouch(sender, type); });
        addChild(acceptButton_, 1);

        // The progress panel takes the place of the accept button, so it copies the button's
        // scaled box, anchor and position. It has to be made after the button has its final size
        // and scale.
        progressPanel_ = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kProgressPanel);
        if (progressPanel_) {
            progressPanel_->setPreferredSize(acceptButton_->getBoundingBox().size);
            progressPanel_->setAnchorPoint(acceptButton_->getAnchorPoint());
            progressPanel_->setPosition(acceptButton_->getPosition());
            progressPanel_->setCascadeOpacityEnabled(true);
            progressPanel_->setName("in_progress");
            const engine::Size p = progressPanel_->getContentSize();
            if (AdvLabel* text = AdvLabel::create(font, I18N::translate("In Progress", "Duvire order status"),
                                                  engine::TextHAlignment::CENTER)) {
                text->setPosition(p.width / 2, p.height / 2);
                text->setFontSize(0.45f * p.height);
                text->setDimensions(0.9f * p.width, p.height);
                text->setOverflow(engine::Label::Overflow::SHRINK);
                text->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
                text->setColor(d::kGrey3);
                progressPanel_->addChild(text);
            }
            addChild(progressPanel_, 1);
        }
    }

    // One line per kind of pizza, at least three lines.
    float y = topBottom - 0.025f * H;
    const std::map<std::string, int> counts = countByName(pizzas);
    // Lines added to reach the minimum have an empty name, which the loop below takes as the sign
    // to draw only the blue strip. Two kinds of pizza thus give two filled lines and a blank one.
    std::vector<std::pair<std::string, int>> lines(counts.begin(), counts.end());
    while (static_cast<int>(lines.size()) < kMinLines) lines.emplace_back("", 0);
    int index = 0;
    for (const auto& [name, count] : lines) {
        engine::ui::Scale9Sprite* line = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kBlue);
        // The lines share one frame, so if it fails for one there is no point in trying the next.
        if (!line) break;
        line->setPreferredSize(engine::Size(0.915f * W, 0.092f * H));
        // Anchored at its top edge, so y is where the line begins and the step at the end of the
        // loop moves down by one gap and one line.
        line->setAnchorPoint(engine::Vec2(0.5f, 1));
        line->setPosition(0.5f * W, y);
        line->setCascadeOpacityEnabled(true);
        line->setName("line" + std::to_string(index++));
        addChild(line);
        const engine::Size l = line->getContentSize();
        if (!name.empty()) {
            if (engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName(d::kDot)) {
                dot->setColor(d::kDotColour);
                dot->setScale(1.5f);
                dot->setPosition(0.5f * l.height, 0.5f * l.height);
                line->addChild(dot);
            }
            // Pizza names come from the recipe table; a bracket in one is shown, never read as markup.
            if (AdvLabel* label = AdvLabel::create(font, escapeLabelMarkup(name))) {
                label->setAnchorPoint(engine::Vec2(0, 0.5f));
                label->setPosition(l.height, 0.6f * l.height);
                label->setColor(d::kDark);
                label->setFontSize(0.06f * H);
                // The name starts one line height in and takes 0.7 of the width, which leaves the
                // right end for the count. On a 260 by 320 card it ends near 196, and the count is
                // aligned to end near 223.
                label->setDimensions(0.7f * l.width, l.height);
                label->setOverflow(engine::Label::Overflow::SHRINK);
                label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
                label->setName("name");
                line->addChild(label);
            }
            if (AdvLabel* times =
                    AdvLabel::create(bitmap, "x" + std::to_string(count), engine::TextHAlignment::RIGHT)) {
                times->setAnchorPoint(engine::Vec2(1, 0.5f));
                times->setPosition(l.width - 0.5f * l.height, 0.6f * l.height);
                times->setColor(d::kDark);
                times->setFontSize(0.06f * H);
                times->setName("times");
                line->addChild(times);
            }
        }
        // With a height of 320 the lines begin at 172.64, 135.2 and 97.76, each 8 + 29.44 below
        // the one before. The third ends at 68.32, above the reward panel's top at 58.09 on a card
        // 260 wide.
        y -= 0.025f * H + l.height;
    }
    // Must come after the widgets are built: until now the contents of the bottom row are all
    // visible on top of each other.
    setStatus(status);
    return true;
}

// Starts by hiding the whole bottom row and enabling the card, so any status can follow any other
// without leftovers. A status the switch does not know leaves the row empty and the card enabled.
void DuvireViewItem::setStatus(int status) {
    status_ = status;
    if (completedLabel_) completedLabel_->setVisible(false);
    if (rewardPanel_) rewardPanel_->setVisible(false);
    if (acceptButton_) acceptButton_->setVisible(false);
    if (progressPanel_) progressPanel_->setVisible(false);
    setEnabled(true);
    auto show = [](engine::Node* node) {
        if (node) node->setVisible(true);
    };
    switch (status) {
    case kAccepted:
    case kDue:
        show(rewardPanel_);
        show(progressPanel_);
        break;
    case kOffered:
        show(rewardPanel_);
        show(acceptButton_);
        // Needed because an earlier missed status leaves the button disabled.
        if (acceptButton_) acceptButton_->setEnabled(true);
        break;
    case kMissed:
        show(rewardPanel_);
        show(acceptButton_);
        // The button stays in view but cannot be pressed, and the card itself is disabled with it.
        if (acceptButton_) acceptButton_->setEnabled(false);
        setEnabled(false);
        break;
    case kDelivered: show(completedLabel_); break;
    default: break;
    }
}

// A release counts only while the order is on offer. The first one changes the status, so a second
// release before the owner sets a new status does nothing and the callback is not repeated.
void DuvireViewItem::onAcceptTouch(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        AudioManager::getInstance()->playEffect(duvireitem_detail::kPressSound);
    } else if (type == engine::ui::Widget::TouchEventType::ENDED) {
        if (status_ != kOffered) return;
        // Set before the callback runs, so that a status the owner sets from inside it is not
        // overwritten here.
        setStatus(kAccepted);
        // With a negative id the card still turns to accepted, but nobody is told.
        if (orderId_ >= 0 && onAccept_) onAccept_(orderId_);
    }
}

// Widens the reward panel over the whole bottom row, up to the accept button's right edge. Call it
// after setStatus(), which would show the progress panel again for an accepted or due order.
void DuvireViewItem::stretchRewardPanel() {
    if (progressPanel_) progressPanel_->setVisible(false);
    if (!rewardPanel_ || !acceptButton_) return;
    // The button is anchored at its right edge and the panel at its left, so their x positions are
    // the two ends of the row. For a width of 260 the panel grows by 248.95 - 11.05 - 94.9 = 143.
    const float right = acceptButton_->getPositionX();
    const engine::Size old = rewardPanel_->getContentSize();
    const float grow = right - rewardPanel_->getPositionX() - old.width;
    // A panel that already reaches the edge is left alone, so repeated calls do not keep pushing
    // its children to the right.
    if (grow <= 0) return;
    rewardPanel_->setPreferredSize(engine::Size(old.width + grow, old.height));
    // Moving each child by half the growth keeps icon and amount together and as well centred as
    // before.
    for (engine::Node* child : rewardPanel_->getChildren()) child->setPositionX(child->getPositionX() + grow / 2);
}
