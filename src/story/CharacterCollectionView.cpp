/*
 * Shows a wall of visitors' pictures and, when one is tapped, a larger view of that visitor in the
 * same panel. buildWall makes two sibling nodes, pictures_ and detail_. A touch goes through
 * onPictureTouched to showCharacterDetail, which refills detail_ and hides pictures_; showWall
 * swaps them back without rebuilding. A picture's node name is the visitor's name, and it is the
 * key by which PictureWall tells who was tapped, whether they were met and which picture carries
 * the new mark.
 */
#include "story/CharacterCollectionView.h"

#include <string>

#include "core/AudioManager.h"
#include "core/I18nUtils.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/SheetHolds.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/story/PictureWall.h"
#include "story/StoryPopupScene.h"

namespace character_collection_detail {
constexpr const char* kSheet = "Character Collection";
constexpr const char* kPanelFrame = "ui/frames/frame_character_collection";
const engine::Color3B kText(79, 23, 29);
const engine::Color3B kPressedTint(178, 178, 178);
constexpr int kPictureZ = 2;
// The gap between a picture's frame and its "New!" mark, as a share of the wall's height.
constexpr float kNewMarkGap = 0.008f;
constexpr int kWallSprites = 3;
constexpr const char* kWallBorder = "famous/wall_border";
constexpr const char* kWallCorner = "famous/wall_corner";
// Above the clipped wall, which is added to the window at the default order of 0, so the frame
// covers the bricks' edges.
constexpr int kBorderZ = 1;
// The window takes at most this share of the screen's width.
constexpr float kWidest = 0.95f;
// The panel's rim left showing round the wall, as a share of the panel's height.
constexpr float kRimShare = 0.02f;
// The detail's picture is shown larger than on the wall.
constexpr float kDetailScale = 1.25f;

using story_popup_scene::frameSize;

// Looks up a dialogue line by a visitor's key and a suffix: a key "abc" with "_title" reads
// "abc_title".
std::string line(const std::string& key, const char* part) {
    return DialogueSystem::getInstance()->getLineText(key + part);
}

// A left-aligned label of fixed width. The height of 0 lets it grow with the wrapped lines; a
// caller that wants the text shrunk into a box must set a height itself. May return null.
engine::Label* text(const std::string& shown, float size, float width, const engine::Vec2& anchor) {
    engine::Label* label = engine::Label::createWithSystemFont(shown, "Arial", size);
    if (!label) return nullptr;
    label->setTextColor(engine::Color4B(kText, 255));
    label->setAnchorPoint(anchor);
    label->setAlignment(engine::TextHAlignment::LEFT);
    label->setDimensions(width, 0);
    return label;
}
}  // namespace character_collection_detail

CharacterCollectionView* CharacterCollectionView::create(bool night) {
    return engine::createAndInit<CharacterCollectionView>(night);
}

// A wall opened as a scene of its own uses the night bricks.
engine::Scene* CharacterCollectionView::createScene(engine::Node* background) {
    return story_popup_scene::wrap(create(true), background);
}

// Gives the sheet back if init loaded it, which includes an init that failed later, in PopupView.
CharacterCollectionView::~CharacterCollectionView() {
    if (!sheetLoaded_) return;
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(character_collection_detail::kSheet);
}

bool CharacterCollectionView::init(bool night) {
    namespace d = character_collection_detail;
    SheetHolds::getInstance()->load(d::kSheet);
    sheetLoaded_ = true;
    // Kept as a member because the wall and the detail view are both laid out in shares of this
    // size.
    panel_ = d::frameSize(d::kPanelFrame);
    const PopupConfig config{panel_, I18N::translate("Picture Wall", "Title for character collection popup"), true,
                             WINDOW_FRAME, RIBBON_FRAME};
    if (!PopupView::init(config)) return false;
    setName("pictureWall");
    // Must be set before buildWall, which chooses the bricks by it.
    night_ = night;
    setCascadeOpacityEnabled(true);
    buildWall();
    return true;
}

// Layers the window from back to front: the clipped wall with its pictures, then the wooden border
// and corner. Positions are in the panel's own units; fitting to the screen is left to one scale
// at the end.
void CharacterCollectionView::buildWall() {
    namespace d = character_collection_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = panel_.width, H = panel_.height;
    window->setSpriteFrame("ui/char_collection_panelframe");
    window->setContentSize(panel_);

    engine::ui::Scale9Sprite* mask =
        engine::ui::Scale9Sprite::createWithSpriteFrameName("ui/char_collection_panelmask");
    // The wall shows inside the panel's rim, its corners rounded as the mask's, so the panel frames it.
    const float rim = d::kRimShare * H;
    mask->setAnchorPoint(engine::Vec2::ZERO);
    // For a panel of 1000 by 600 the rim is 12, so the mask is 976 by 576 and starts at (12, 12).
    mask->setContentSize(engine::Size(W - 2 * rim, H - 2 * rim));
    mask->setPosition(rim, rim);
    engine::ClippingNode* clip = engine::ClippingNode::create(mask);
    if (clip) clip->setAlphaThreshold(0.5f);
    engine::ui::ScrollView* scroll = engine::ui::ScrollView::create();
    // Stopping here leaves pictures_ and detail_ unset, which is why the methods that use them
    // test for null.
    if (!clip || !scroll) return;
    window->addChild(clip);
    scroll->setName("wall");
    scroll->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    scroll->setContentSize(panel_);
    // The inner area is as large as the view, so shares of the panel's size place bricks, pictures
    // and detail alike.
    scroll->setInnerContainerSize(panel_);
    scroll->setAnchorPoint(engine::Vec2::ZERO);
    scroll->setCascadeOpacityEnabled(true);
    scroll->setInertiaScrollEnabled(true);
    scroll->setScrollBarEnabled(false);
    clip->addChild(scroll);
    engine::Node* inner = scroll->getInnerContainer();

    // The bricks, side by side, each overlapping the one before a little so no seam shows.
    const std::string brick = std::string("famous/brickwall_") + (night_ ? "night" : "day");
    // With a content scale factor of 2 the overlap is 3, so bricks 500 wide start at 0, 497 and
    // 994.
    const float overlap = 1.0f + engine::Director::getInstance()->getContentScaleFactor();
    float x = 0;
    for (int i = 0; i < d::kWallSprites; ++i) {
        engine::Sprite* wall = engine::Sprite::createWithSpriteFrameName(brick);
        // All the bricks use the same frame, so if one can't be created there is no point in
        // trying the next.
        if (!wall) break;
        wall->setAnchorPoint(engine::Vec2::ZERO);
        wall->setPosition(x, 0);
        wall->setName("brickwall");
        inner->addChild(wall);
        x += wall->getContentSize().width - overlap;
    }

    // A wooden frame round the wall hides where the bricks are cut.
    if (engine::ui::Scale9Sprite* border = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kWallBorder)) {
        border->setName("wallBorder");
        border->setAnchorPoint(engine::Vec2::ZERO);
        border->setContentSize(panel_);
        window->addChild(border, d::kBorderZ);
    }
    // The close button rests on a wooden block in the frame's corner rather than on the bricks.
    if (engine::Sprite* corner = engine::Sprite::createWithSpriteFrameName(d::kWallCorner)) {
        corner->setName("wallCorner");
        corner->setAnchorPoint(engine::Vec2(1, 1));
        corner->setPosition(W, H);
        window->addChild(corner, d::kBorderZ);
    }

    pictures_ = engine::Node::create();
    pictures_->setName("pictures");
    pictures_->setCascadeOpacityEnabled(true);
    inner->addChild(pictures_.get());
    // The name of the visitor to be marked as new, or empty for none. It is read once, while the
    // wall is built.
    const std::string mark = PictureWall::newMark();
    for (const PictureWall::Visitor& visitor : PictureWall::visitors()) {
        engine::ui::Button* picture = engine::ui::Button::create(PictureWall::frameName(visitor), "", "",
                                                                 engine::ui::Widget::TextureResType::PLIST);
        if (!picture) continue;
        // The button does not grow when pressed; onPictureTouched shows the press with a tint
        // instead.
        picture->setZoomScale(0);
        picture->setName(visitor.name);
        // Visitor positions are shares of the panel, with the height drawn down by a twentieth:
        // (0.5, 0.8) on 1000 by 600 lands at (500, 456).
        picture->setPosition(engine::Vec2(visitor.x * W, 0.95f * visitor.y * H));
        picture->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onPictureTouched(sender, type); });
        pictures_->addChild(picture, d::kPictureZ);
        if (mark.empty() || mark != visitor.name) continue;
        engine::Label* fresh = engine::Label::createWithSystemFont(
            I18N::translate("New!", "mark on newly unlocked character"), "Arial", 0.06f * H);
        if (!fresh) continue;
        fresh->setTextColor(engine::Color4B(255, 0, 0, 255));
        // A pale edge keeps the red word readable over the frame and the bricks.
        fresh->enableOutline(engine::Color4B(255, 248, 236, 255), 2);
        // The mark hangs under the picture's frame, clear of the face and the frame; a picture too near the
        // wall's foot for that carries it above its frame instead.
        const engine::Size size = picture->getContentSize();
        const float gap = d::kNewMarkGap * H;
        // Tests whether the mark's lower edge stays on the wall. With a picture 150 high, a gap of
        // 4.8 and a mark of 40, a centre at 456 leaves 336.2, so it goes below; a centre at 100
        // gives -19.8, so it goes above.
        const bool roomBelow = picture->getPositionY() - 0.5f * size.height - gap - fresh->getContentSize().height >= 0;
        // Below, the mark hangs from its top edge; above, it stands on its bottom edge. Either way
        // it grows away from the picture. The position is in the picture's own coordinates, where
        // 0 is the foot.
        fresh->setAnchorPoint(engine::Vec2(0.5f, roomBelow ? 1.0f : 0.0f));
        fresh->setPosition(0.5f * size.width, roomBelow ? -gap : size.height + gap);
        fresh->setName("new_mark");
        // As the picture's child, the mark is hidden along with the wall and can be found by name
        // when the picture is opened.
        picture->addChild(fresh);
    }

    // Starts empty, so it shows nothing over the wall until a picture is opened.
    detail_ = engine::Node::create();
    detail_->setName("detail");
    detail_->setCascadeOpacityEnabled(true);
    inner->addChild(detail_.get());

    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    // Scales the window with everything in it, and only downwards: a panel 1200 wide on a screen
    // of 1000 gets 950 / 1200, about 0.79.
    if (W > d::kWidest * visibleWidth) window->setScale(d::kWidest * visibleWidth / W);
}

// Null for a name that has no picture, and also when the wall was not built.
engine::Node* CharacterCollectionView::getPicture(const std::string& name) const {
    return pictures_ ? pictures_->getChildByName(name) : nullptr;
}

// Tints the picture while it is pressed and opens it on release. Both endings of a touch restore
// the colour, a cancelled one without opening anything.
void CharacterCollectionView::onPictureTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    namespace d = character_collection_detail;
    auto* picture = dynamic_cast<engine::Node*>(sender);
    if (!picture) return;
    switch (type) {
    case engine::ui::Widget::TouchEventType::BEGAN:
        AudioManager::getInstance()->playEffect("Audio/Button Forward");
        picture->setColor(d::kPressedTint);
        break;
    case engine::ui::Widget::TouchEventType::ENDED:
        // Restored before the wall is hidden, so the picture is not still dark when the player
        // comes back.
        picture->setColor(engine::Color3B::WHITE);
        showCharacterDetail(picture);
        break;
    case engine::ui::Widget::TouchEventType::CANCELED: picture->setColor(engine::Color3B::WHITE); break;
    default: break;
    }
}

// Rebuilds the detail view from nothing for the tapped picture, then swaps it with the wall. A
// name PictureWall does not know returns early, with the wall still showing and the detail empty.
void CharacterCollectionView::showCharacterDetail(engine::Node* picture) {
    namespace d = character_collection_detail;
    if (!picture || !detail_) return;
    const std::string name = picture->getName();
    engine::log("Clicked: %s", name.c_str());
    detail_->removeAllChildren();
    const PictureWall::Visitor* visitor = PictureWall::find(name);
    if (!visitor) return;
    const bool met = PictureWall::isMet(name);
    const float W = panel_.width, H = panel_.height;

    if (engine::Sprite* copy = engine::Sprite::createWithSpriteFrameName(PictureWall::frameName(*visitor))) {
        copy->setPosition(0.25f * W, 0.475f * H);
        copy->setScale(d::kDetailScale);
        copy->setName("portrait");
        detail_->addChild(copy);
    }
    if (AdvButton* back = AdvButton::create("ui/arrow_normal", "ui/arrow_pressed", "")) {
        back->setFlippedX(true);
        back->setClickSound("Audio/Button Back");
        back->setPosition(engine::Vec2(0.05f * W, 0.475f * H));
        back->setName("back");
        // showWall only changes visibility, so the button is not destroyed inside its own
        // callback. It goes when the next picture is opened and the children are cleared.
        back->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) showWall();
        });
        detail_->addChild(back);
    }
    const std::string title = met ? d::line(visitor->key, "_title") : "???";
    if (engine::Label* label = d::text(title, 0.09f * H, 0.5f * W, engine::Vec2(0, 0.5f))) {
        // Shrinking needs a box with a height, which the helper leaves at 0, so the dimensions are
        // set again here. A long title then stays within 0.12 of the panel's height.
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setDimensions(0.5f * W, 0.12f * H);
        label->setPosition(0.4f * W, 0.665f * H);
        label->setName("title");
        detail_->addChild(label);
    }
    // A visitor who was met is quoted with the "_come" line; otherwise the "_hint" line stands
    // without quotation marks.
    const std::string words = met ? "\"" + d::line(visitor->key, "_come") + "\"" : d::line(visitor->key, "_hint");
    // Anchored at its top left, so longer text runs downwards, away from the title, whose box ends
    // at 0.605 of the height.
    if (engine::Label* label = d::text(words, 0.06f * H, 0.5f * W, engine::Vec2(0, 1))) {
        label->setPosition(0.4f * W, 0.57f * H);
        label->setName("text");
        detail_->addChild(label);
    }
    pictures_->setVisible(false);
    detail_->setVisible(true);

    // The wall is not rebuilt on the way back, so the mark has to be taken off the picture here,
    // as well as reporting the opening to PictureWall.
    if (engine::Node* fresh = picture->getChildByName("new_mark")) fresh->removeFromParent();
    PictureWall::openPicture(name);
}

// Leaves the detail's nodes in place, hidden, until the next picture replaces them.
void CharacterCollectionView::showWall() {
    if (detail_) detail_->setVisible(false);
    if (pictures_) pictures_->setVisible(true);
}
