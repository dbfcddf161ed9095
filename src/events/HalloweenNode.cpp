/*
 * Draws one night of the map and keeps its look in step with the player's stored progress. init()
 * copies the night's level row and then calls build(), which creates the child nodes once and ends
 * in refresh(); later calls of refresh() only change frames, texts, colours, animation and
 * visibility on those nodes. The look comes from HalloweenNightMap::lookOf(), fed with the
 * profile's states, the index and the preview flag. Nothing here changes progress: a released
 * button passes the index to the callback, and the owner calls refresh() after it has changed the
 * states. Everything hangs on the picture, so without it build() and refresh() stop early.
 */
#include <string>

#include "events/HalloweenNode.h"

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "decor/RewardManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CompositeActions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "events/GenericEventPopupParts.h"
#include "game/events/HalloweenNightMap.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CaptionContrast.h"

namespace halloween_node_detail {

constexpr const char* kSheet = "Vererov Edad Popup/";
constexpr const char* kNormalPicture = "Vererov Edad Popup/level_normal";
constexpr const char* kHardPicture = "Vererov Edad Popup/level_hard";
constexpr const char* kButtonFrame = "Vererov Edad Popup/button";
// The night's picture counts two nights per event day, at noon of that day.
constexpr int64_t kNoon = 43200;
constexpr int64_t kDaySeconds = 86400;
constexpr float kHardFrameSeconds = 0.2f;
// The least gap between a count and a corner mark, as a share of the picture's width, and the smallest a
// corner mark is drawn to keep it.
constexpr float kCountGap = 0.02f;
constexpr float kSmallestMark = 0.6f;
// The nights' pictures are deep purple, grey and red at night: the names and counts are written light on them,
// as dark text would not read.
const engine::Color3B kLightText(255, 255, 255);
const engine::Color3B kDarkText(79, 23, 29);
constexpr const char* kLockedBox = "Vererov Edad Popup/box_locked";
constexpr const char* kCompletedBox = "Vererov Edad Popup/box_completed";
const engine::Color4B kCaptionColour(255, 255, 255, 255);

void setButtonLook(AdvButton* button, const std::string& normal, const std::string& pressed,
                   const std::string& disabled) {
    // PLIST makes the three names sprite frames of a loaded sheet rather than image files.
    button->loadTextures(normal, pressed, disabled, engine::ui::Widget::TextureResType::PLIST);
}

}  // namespace halloween_node_detail

HalloweenNode* HalloweenNode::create(int index, bool preview) {
    return engine::createAndInit<HalloweenNode>(index, preview);
}

HalloweenNode::~HalloweenNode() = default;

bool HalloweenNode::init(int index, bool preview) {
    if (!Node::init()) return false;
    index_ = index;
    const std::vector<HalloweenLevel> levels = CSVManager::getInstance()->getHalloweenLevels();
    // An index without a row leaves level_ at its defaults and the node is still built. The sign
    // is tested first because a negative index cast to size_t becomes a huge number.
    if (index >= 0 && size_t(index) < levels.size()) level_ = levels[size_t(index)];
    preview_ = preview;
    setName("night" + std::to_string(index));
    // Index, level row and preview flag have to be set by now: build() reads the first two and its
    // closing refresh() reads all three.
    build();
    return true;
}

void HalloweenNode::build() {
    namespace d = halloween_node_detail;
    namespace parts = generic_event_parts;
    using engine::Vec2;
    // Sizes and offsets are taken from the normal picture even on a hard night, so texts and marks
    // come out equally large on both; p, the size of the picture in use, only serves to place
    // them.
    const engine::Size n = parts::frameSize(d::kNormalPicture);
    const engine::Size b = parts::frameSize(d::kButtonFrame);
    picture_ = engine::Sprite::createWithSpriteFrameName(isHard() ? d::kHardPicture : d::kNormalPicture);
    if (!picture_) return;
    addChild(picture_);
    const engine::Size p = picture_->getContentSize();
    if (isHard()) {
        // A second copy of the hard picture lies exactly over the first; refresh() runs the
        // numbered frames on it while the picture beneath shows the plain frame.
        hardOverlay_ = engine::Sprite::createWithSpriteFrameName(d::kHardPicture);
        if (hardOverlay_) {
            hardOverlay_->setPosition(Vec2(0.5f * p.width, 0.5f * p.height));
            picture_->addChild(hardOverlay_);
        }
    }

    button_ = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal");
    if (button_) {
        button_->setName("nightButton");
        button_->setClickSound("Audio/Button Forward", 1.0f);
        button_->setScale9Enabled(true);
        button_->setContentSize(b);
        button_->setPosition(Vec2(0.5f * p.width, -0.55f * b.height));
        parts::onRelease(button_, [this] {
            // callback_ is looked up at the moment of release, so it may be set after build() or
            // replaced later, and an unset one is ignored.
            if (callback_) callback_(index_);
        });
        picture_->addChild(button_);
    }
    statusBox_ = engine::Sprite::createWithSpriteFrameName("Vererov Edad Popup/box_completed");
    if (statusBox_) {
        statusBox_->setName("statusBox");
        // Takes nearly the same spot under the picture as the button; refresh() sets the
        // visibility of both from the look.
        statusBox_->setPosition(Vec2(0.5f * p.width, -0.6f * statusBox_->getContentSize().height));
        picture_->addChild(statusBox_);
    }

    AdvLabel* night =
        parts::makeLabel(formatLocalized(I18N::translate("Night %d1",
                                                         "Label keeping track of which night the player is in for "
                                                         "halloween, %d1 is the number"),
                                         index_ + 1),
                         0.14f * n.height);
    if (night) {
        night->setName("nightLabel");
        night->setOverflow(engine::Label::Overflow::SHRINK);
        night->setDimensions(0.6f * n.width, 0.2f * n.height);
        night->setPosition(Vec2(0.5f * p.width, (isHard() ? 0.565f : 0.73f) * p.height));
        night->setColor(d::kLightText);
        // Edged in night purple: the light text reads on the pale green of a finished night too.
        night->enableOutline(engine::Color4B(38, 18, 73, 255), 2);
        picture_->addChild(night);
    }

    RewardManager* rewards = RewardManager::getInstance();
    const int32_t count = rewards->getDisplayAmount(level_.name, level_.number3, true);
    const float rewardY = (isHard() ? 0.28f : 0.3f) * p.height;
    rewardIcon_ = rewards->createRewardIcon(level_.number3, false, level_.name, d::kSheet, "");
    if (rewardIcon_) {
        rewardIcon_->setName("rewardIcon");
        // With a count to show, icon and count share the row: on a normal picture 200 wide the
        // icon moves 30 left of the middle and the count 28 right. Without a count the icon stands
        // alone in the middle.
        rewardIcon_->setPosition(Vec2(0.5f * p.width - (count >= 1 ? 0.15f * n.width : 0.0f), rewardY));
        picture_->addChild(rewardIcon_);
    }
    amountLabel_ = parts::makeLabel(count > 0 ? "x" + std::to_string(count) : "", 0.14f * n.height);
    if (amountLabel_) {
        amountLabel_->setName("amountLabel");
        amountLabel_->setColor(d::kLightText);
        amountLabel_->setPosition(Vec2(0.5f * p.width + (count > 0 ? 0.14f * n.width : 0.0f), rewardY));
        // Over the lock and the claimed mark, which stand at the picture's corner beside it.
        picture_->addChild(amountLabel_, 1);
    }
    const engine::Size box = statusBox_ ? statusBox_->getContentSize() : engine::Size(b.width, b.height);
    statusLabel_ = parts::makeLabel("", 0.4f * box.height);
    if (statusLabel_) {
        statusLabel_->setName("statusLabel");
        statusLabel_->setOverflow(engine::Label::Overflow::SHRINK);
        statusLabel_->setDimensions(0.88f * box.width, box.height);
        statusLabel_->setPosition(Vec2(0.5f * p.width, -0.5f * box.height));
        // The text is a child of the picture, not of the box, so hiding the box does not hide it;
        // refresh() empties the string instead.
        picture_->addChild(statusLabel_);
    }
    claimedIcon_ = engine::Sprite::createWithSpriteFrameName("Vererov Edad Popup/claimed_icon");
    if (claimedIcon_) {
        claimedIcon_->setName("claimedIcon");
        // Anchored at its lower right corner, so that scaling it further down pulls in the left
        // edge and leaves the corner where it is.
        claimedIcon_->setAnchorPoint(Vec2(1.0f, 0.0f));
        claimedIcon_->setPosition(Vec2(0.5f * p.width + 0.36f * n.width, 0.08f * n.height));
        picture_->addChild(claimedIcon_);
    }
    lockIcon_ = engine::Sprite::createWithSpriteFrameName("Vererov Edad Popup/lock");
    if (lockIcon_) {
        lockIcon_->setName("lockIcon");
        lockIcon_->setAnchorPoint(Vec2(1.0f, 0.0f));
        lockIcon_->setPosition(Vec2(0.5f * p.width + 0.45f * n.width, 0.055f * n.height));
        picture_->addChild(lockIcon_);
    }
    // The corner marks keep their corner and are drawn smaller where they would cover the count's end.
    if (amountLabel_ && !amountLabel_->getString().empty()) {
        const float countRight = amountLabel_->getBoundingBox().getMaxX() + d::kCountGap * n.width;
        for (engine::Sprite* mark : {claimedIcon_, lockIcon_}) {
            const float width = mark ? mark->getContentSize().width : 0.0f;
            if (width <= 0.0f || mark->getPositionX() - width >= countRight) continue;
            // A mark 40 wide with its right edge at 170 starts at 130. If the count with its gap
            // ends at 140, 30 remain and the scale is 0.75; with only 20 left it would be 0.5 and
            // is held at 0.6, so a very long count can still touch the mark. A missing mark has
            // width 0 and was skipped above.
            mark->setScale(std::max(d::kSmallestMark, (mark->getPositionX() - countRight) / width));
        }
    }
    refresh();
}

engine::Rect HalloweenNode::extent() const {
    if (!picture_) return engine::Rect(getPosition(), engine::Size::ZERO);
    engine::Rect room = picture_->getBoundingBox();
    // The button and the box give their bounds in the picture's points, so they pass through the
    // picture's transform into the node's points before the union, and the union then passes
    // through the node's own into the parent's. Hidden parts count too, so the extent does not
    // shrink when one of them is not shown.
    const engine::AffineTransform inPicture = picture_->getNodeToParentTransform();
    for (const engine::Node* part :
         {static_cast<const engine::Node*>(button_), static_cast<const engine::Node*>(statusBox_)})
        if (part) room = room.unionWithRect(inPicture.applyRect(part->getBoundingBox()));
    return getNodeToParentTransform().applyRect(room);
}

void HalloweenNode::refresh() {
    namespace d = halloween_node_detail;
    using Map = HalloweenNightMap;
    if (!picture_) return;
    const std::vector<int32_t> states = Map::normalised(PlayerProfile::getInstance()->getHalloween23NightStatus());
    const Map::NodeLook look = Map::lookOf(states, index_, preview_);
    const std::string base = isHard() ? d::kHardPicture : d::kNormalPicture;

    if (claimedIcon_) claimedIcon_->setVisible(look.claimedIcon);
    if (lockIcon_) lockIcon_->setVisible(look.lockIcon);
    if (statusBox_) {
        statusBox_->setVisible(look.status != Map::StatusBox::None);
        const char* box = look.status == Map::StatusBox::Locked ? d::kLockedBox : d::kCompletedBox;
        if (look.status != Map::StatusBox::None) statusBox_->setSpriteFrame(box);
        // The date is written on a grey box, "Completed" on a green one: each in the shade of the dark text that
        // reads on its box.
        if (statusLabel_) {
            const engine::Color4B shown = CaptionContrast::readableOn(box, engine::Color4B(d::kDarkText, 255));
            const engine::Color3B text(shown.r, shown.g, shown.b);
            statusLabel_->setColor(text);
            // The light date is edged in the grey box's dark shade, so it reads where the box is darker.
            engine::Color3B face;
            if (CaptionContrast::faceColour(box, face) && CaptionContrast::isLighter(text, face)) {
                const engine::Color3B edge = CaptionContrast::edgeFor(face, text);
                statusLabel_->enableOutline(engine::Color4B(edge.r, edge.g, edge.b, 255), 2);
            } else {
                // The label outlives many refreshes, so an outline from an earlier look has to be
                // taken off when the text is not lighter than its box.
                statusLabel_->disableEffect(engine::LabelEffect::OUTLINE);
            }
        }
    }
    std::string status;
    if (look.status == Map::StatusBox::Locked) {
        const int64_t start = getDateTimeThisYear(getRemoteConfigString("HALLOWEEN_23_START_DATE"));
        // Integer division puts two nights on one date: indexes 0 and 1 fall on the first day, 2
        // and 3 on the second. Index 5 gives 5 / 2 = 2, so start + 43200 + 172800 seconds.
        status = formatShortDate(start + d::kNoon + int64_t(index_ / 2) * d::kDaySeconds);
    } else if (look.status == Map::StatusBox::Completed) {
        status = I18N::translate("Completed", "Achievement status");
    }
    if (statusLabel_) statusLabel_->setString(status);

    if (button_) {
        button_->setVisible(look.buttonVisible);
        button_->setEnabled(look.buttonEnabled);
        std::string caption;
        float captionSize = 0.5f;
        switch (look.caption) {
        case Map::Caption::Enter:
            caption = I18N::translate("Enter", "Label for button to enter Dracula's castle");
            break;
        case Map::Caption::Claim:
            caption = I18N::translate("Claim", "Caption for reward button if reward is ready to be collected.");
            break;
        case Map::Caption::Unlock:
            // The price stands on the button: the player sees what the unlock costs before pressing it.
            caption =
                CSVManager::getInstance()->getMiscLine("unlock") + " " + std::to_string(Map::kUnlockGems) + " [gem]";
            captionSize = 0.38f;
            break;
        case Map::Caption::ElixirCost:
            caption = "[energy_elixir] " + std::to_string(level_.number4);
            captionSize = 0.38f;
            break;
        case Map::Caption::None: break;
        }
        if (look.look == Map::ButtonLook::Yellow)
            d::setButtonLook(button_, "ui/yellowbutton_normal", "ui/yellowbutton_pressed", "ui/yellowbutton_normal");
        else if (look.look == Map::ButtonLook::Gray)
            d::setButtonLook(button_, "ui/greenbutton_gray", "ui/greenbutton_gray", "ui/greenbutton_gray");
        else d::setButtonLook(button_, "ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal");
        if (!caption.empty())
            button_->setTitle(caption, generic_event_parts::fontName(), captionSize, d::kCaptionColour,
                              d::kCaptionColour);
    }

    const std::string frame = look.lockedPicture ? base + "_locked" : base;
    picture_->setSpriteFrame(frame);

    if (hardOverlay_) {
        // Each refresh may start a new endless animation, so the old one has to stop first or they
        // would run on top of each other.
        hardOverlay_->stopAllActions();
        std::vector<engine::SpriteFrame*> frames;
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        for (int i = 1; i <= 3; ++i) {
            engine::SpriteFrame* numbered = cache->getSpriteFrameByName(frame + "0" + std::to_string(i));
            // Frames are named by adding 01, 02 and 03 to the picture's current frame, locked or
            // not, and the first missing number ends the list. Three frames at 0.2 seconds make a
            // loop of 0.6; with none found no animation starts.
            if (!numbered) break;
            frames.push_back(numbered);
        }
        if (!frames.empty())
            hardOverlay_->runAction(engine::RepeatForever::create(
                engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, d::kHardFrameSeconds))));
    }
}
