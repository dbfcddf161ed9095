/*
 * Builds the pieces of the night's heads-up display and attaches them to the scene given to the
 * constructor. The caller supplies the horizontal positions: the portrait returns the x where the
 * next piece may start, while the meters work leftwards from a right edge. Positions along the top
 * come from the scene's content size, and one shared scale sizes the pieces. Most presses go out
 * through the hooks, but the portrait and the garden button push their scenes themselves. Buttons
 * and portrait are added at order 10, above the banner and the meters at 2.
 */
#include "night/NightHudBuild.h"

#include <algorithm>
#include <utility>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/garden/GardenGrowth.h"
#include "game/story/PictureWall.h"
#include "garden/CounterGardenLayer.h"
#include "social/SocialAvatarViewItem.h"
#include "social/SocialLayer.h"
#include "ui/AdvButton.h"
#include "ui/CoinMeter.h"
#include "ui/ExpandMenuButton.h"
#include "ui/MoneyMeter.h"

namespace night_hud_detail {

const engine::Color3B kBannerText(181, 159, 176);
const engine::Color4B kClockText(240, 229, 238, 255);
const engine::Color4B kClockShadow(38, 18, 73, 255);
// The night banner's plain face, in shares of the banner: right of the moon, under the shine band at the top,
// inside the border; the night's row above the split, the clock's below.
constexpr float kBannerFaceLeft = 0.34f;
// The shares are measured from the banner's lower left corner with y pointing up, so the top share
// is larger than the bottom one and the split must lie between them.
constexpr float kBannerFaceRight = 0.95f;
constexpr float kBannerFaceTop = 0.78f;
constexpr float kBannerFaceBottom = 0.06f;
constexpr float kBannerFaceSplit = 0.52f;
constexpr float kPmDrop = 0.035f;
constexpr float kNightLeft = 0.36f;

}  // namespace night_hud_detail

// Nothing is built here; each piece appears when its method is called. The scene is taken by
// reference and must still exist at those calls.
NightHudBuild::NightHudBuild(engine::Node& scene, float hudScale, Hooks hooks)
    : scene_(scene), hudScale_(hudScale), hooks_(std::move(hooks)) {}

AdvButton* NightHudBuild::backButton() {
    AdvButton* back = AdvButton::create("ui/hudbutton_top_normal", "ui/hudbutton_top_pressed", "");
    back->setIcon("ui/buttonicons_back");
    back->setClickSound("Audio/Button Back");
    back->setName("back");
    // Off the screen's corner by half the HUD's margin, as the meters beside it.
    const float gap = 0.01f * scene_.getContentSize().width;
    back->setAnchorPoint(engine::Vec2(0, 1));
    back->setPosition(engine::Vec2(gap, scene_.getContentSize().height - gap));
    back->setBaseScale(hudScale_);
    back->setClickCallback(hooks_.hudButton);
    scene_.addChild(back, 10);
    return back;
}

// Returns the left edge for the next piece. When no portrait is made it hands back the given
// value, so the row closes up without a gap.
float NightHudBuild::ownAvatar(float left, float margin) {
    // With the social app unlocked the player's own portrait leads the heads-up row and opens the social hub.
    if (!PlayerProfile::getInstance()->getBool("rizevad_unlocked", false)) return left;
    // The portrait takes the size of a top button's frame, so it lines up with the buttons; 100 by
    // 100 stands in if that frame isn't found.
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/hudbutton_top_night_normal");
    SocialAvatarViewItem* avatar = SocialAvatarViewItem::create(
        PlayerProfile::getInstance()->getAvatarString(), frame ? frame->getOriginalSize() : engine::Size(100, 100));
    if (!avatar) return left;
    avatar->setName("own_avatar");
    avatar->setAnchorPoint(engine::Vec2(0, 1));
    avatar->setScale(hudScale_);
    avatar->setPosition(engine::Vec2(left, scene_.getContentSize().height));
    avatar->setCallback([] {
        // The language is read at the press, not when the portrait is built, so the hub's clock
        // follows a language changed in between.
        const bool twentyFour = usesTwentyFourHourClock(getGameLanguageCode(false));
        const std::string clock =
            twentyFour ? "22:00" : "10:00" + I18N::translate("PM", "Post Meridiem time mark for 12h time format");
        // If the hub can't be created, the press does nothing and the night scene stays on top.
        if (engine::Scene* hub = SocialLayer::createScene(clock, false))
            engine::Director::getInstance()->pushScene(hub);
    });
    scene_.addChild(avatar, 10);
    // The listener keeps a bare pointer to the portrait, so it must not be called once the
    // portrait is gone.
    hooks_.listen("AVATAR_CHANGED",
                  [avatar](void*) { avatar->setAvatarString(PlayerProfile::getInstance()->getAvatarString()); });
    // The content size is unscaled, hence the factor: from left 100, a portrait 120 wide at scale
    // 0.5 with margin 20 gives 180.
    return left + avatar->getContentSize().width * hudScale_ + margin;
}

// Draws the banner with the night's number above and a fixed ten o'clock reading below. The labels
// are children of the banner, so they are laid out in its unscaled size and shrink or grow with
// it.
void NightHudBuild::nightBanner(float left, int32_t nightDay) {
    namespace d = night_hud_detail;
    const std::string language = getGameLanguageCode(false);
    const std::string code = normalizeLanguageCode(language);
    // Japanese and Korean start from a font a tenth smaller, for all the labels here; the fitting
    // below may shrink them further.
    const float labelScale = (code == "ja" || code == "ko") ? 0.9f : 1.0f;
    const engine::Size visible = scene_.getContentSize();
    engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName("night_full");
    banner->setName("night_full");
    banner->setAnchorPoint(engine::Vec2(0, 1));
    banner->setPosition(left, visible.height);
    banner->setScale(hudScale_);
    scene_.addChild(banner, 2);
    const engine::Size size = banner->getContentSize();

    std::string nightText = I18N::translate("NIGHT: %s1", "Label for the night of the month. %s1 is from 1-31");
    const size_t mark = nightText.find("%s1");
    // The three characters of the mark give way to the number, so night 7 reads "NIGHT: 7". A
    // translation without the mark is shown as it is.
    if (mark != std::string::npos) nightText.replace(mark, 3, std::to_string(nightDay));
    engine::Label* night =
        engine::Label::createWithTTF(nightText, getFontName(language, false), 0.35f * size.height * labelScale);
    night->setName("nightLabel");
    night->setTextColor(engine::Color4B(d::kBannerText.r, d::kBannerText.g, d::kBannerText.b, 255));
    night->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The plain face right of the moon, under the top shine and inside the border: the night's number on
    // its upper row, the clock on the lower one, each shrunk to fit its row.
    const float faceLeft = d::kBannerFaceLeft * size.width;
    const float faceWidth = (d::kBannerFaceRight - d::kBannerFaceLeft) * size.width;
    const float split = d::kBannerFaceSplit * size.height;
    // These two are row heights, not positions. On a banner 100 high the split is at 52, the upper
    // row is 26 high and the lower one 46.
    const float rowTop = d::kBannerFaceTop * size.height - split;
    const float rowBottom = split - d::kBannerFaceBottom * size.height;
    // The tighter of the two directions wins and text is never enlarged: 300 by 40 in a space of
    // 150 by 46 gives 0.5. An empty text returns 1 before any division by zero.
    const auto fitScale = [](const engine::Size& text, float width, float height) {
        if (text.width <= 0 || text.height <= 0) return 1.0f;
        return std::min({1.0f, width / text.width, height / text.height});
    };
    // The night's number starts a little further in than the clock.
    const float nightLeft = d::kNightLeft * size.width;
    // Starting further in must not push the text past the right border, so the offset is taken off
    // the width: on a banner 400 wide, 236 remain of the face's 244.
    night->setScale(fitScale(night->getContentSize(), faceLeft + faceWidth - nightLeft, rowTop));
    night->setPosition(nightLeft, split + rowTop / 2);
    banner->addChild(night);

    const bool twentyFour = usesTwentyFourHourClock(language);
    engine::Label* clock = engine::Label::createWithTTF(
        twentyFour ? "22:00" : "10:00", getBitmapFontName(language, false), 0.45f * size.height * labelScale);
    clock->setName("clockLabel");
    clock->setTextColor(d::kClockText);
    clock->enableShadow(d::kClockShadow, engine::Size(0, -4));
    clock->setAnchorPoint(engine::Vec2(0, 0.5f));
    banner->addChild(clock);
    engine::Label* pm = nullptr;
    // Only languages with a twelve-hour clock get the second label; otherwise the pointer stays
    // null and counts as zero size in the fitting.
    if (!twentyFour) {
        pm = engine::Label::createWithTTF(I18N::translate("PM", "Post Meridiem time mark for 12h time format"),
                                          getBitmapFontName(language, false), 0.35f * size.height * labelScale);
        pm->setName("pmLabel");
        pm->setTextColor(d::kClockText);
        pm->enableShadow(d::kClockShadow, engine::Size(0, -4));
        pm->setAnchorPoint(engine::Vec2(0, 0.5f));
        banner->addChild(pm);
    }
    // The clock and its "PM" shrink together, so they stay one reading.
    const engine::Size clockSize = clock->getContentSize();
    const engine::Size pmSize = pm ? pm->getContentSize() : engine::Size();
    // The pair is measured as one box, widths added and the greater height taken: 200 by 40 beside
    // 100 by 30 is fitted as 300 by 40.
    const float clockScale = fitScale(
        engine::Size(clockSize.width + pmSize.width, std::max(clockSize.height, pmSize.height)), faceWidth, rowBottom);
    const float clockY = split - rowBottom / 2;
    clock->setScale(clockScale);
    clock->setPosition(faceLeft, clockY);
    if (pm) {
        pm->setScale(clockScale);
        // A little under the clock's middle, as the small letters sit on its line.
        pm->setPosition(faceLeft + clockScale * clockSize.width, clockY - d::kPmDrop * clockScale * size.height);
    }
}

// Creates the drop-down menu with its top right corner at the given x. Its entries are added in
// the order settings, picture wall, recipe book, garden and home. On failure it returns null and
// adds nothing to the scene.
ExpandMenuButton* NightHudBuild::menuButton(float right) {
    const float height = scene_.getContentSize().height;
    ExpandMenuButton* menu = ExpandMenuButton::create(0.8f * height, 0.02f * height, "ui/hudbutton_top_night_normal",
                                                      "ui/hudbutton_top_night_pressed");
    if (!menu) return nullptr;
    menu->setName("menu");
    menu->setIcon("ui/icon_menu");
    menu->setMenuScale(hudScale_);
    menu->setAnchorPoint(engine::Vec2(1, 1));
    menu->setPosition(engine::Vec2(right, height));
    scene_.addChild(menu, 10);
    auto addSub = [menu](const std::string& name, const std::string& icon, const std::function<void()>& action) {
        AdvButton* button = AdvButton::create("ui/dropdown_violet_buttons", "ui/dropdown_violet_buttons_pressed", "");
        button->setIcon(icon);
        button->setName(name);
        button->setClickSound("Audio/Button Forward");
        // The action is captured by copy because the button calls it long after this helper has
        // returned. It runs only when the touch ends on the button, so a press that is begun or
        // cancelled does nothing.
        button->setClickCallback([action](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) action();
        });
        menu->addSubButton(button);
        return button;
    };
    addSub("settings", "ui/settings_icon_white", hooks_.settings);
    // The picture wall of the special visitors, once one was met; badged while a newly met one is unseen.
    AdvButton* wall = addSub("collection", "ui/char_collection_Icon_night", hooks_.pictureWall);
    if (wall) {
        // The wall's button is always added and merely hidden when not due, unlike the garden's,
        // which isn't created at all before its tutorial is done.
        menu->setSubButtonVisible(wall, PictureWall::menuButtonShown());
        engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("ui/notification_Icon");
        badge->setPosition(0, wall->getContentSize().height / 2);
        badge->setVisible(PictureWall::menuBadgeShown());
        wall->addChild(badge, 1, kBadgeTag);
        // Viewing the wall clears the badge on the menu already built. The badge is looked up by
        // its tag, so the tag given above must be the same one.
        hooks_.listen(PictureWall::kViewedEvent, [wall](void*) {
            if (engine::Node* seen = wall->getChildByTag(kBadgeTag)) seen->setVisible(false);
        });
    }
    addSub("recipeBook", "ui/icon_recipebook", hooks_.recipeBook);
    if (PlayerProfile::getInstance()->isChapter4GardenGarlicTutorialDone()) {
        AdvButton* garden = addSub("garden", "ui/garden_icon_white", [] {
            if (engine::Scene* scene = CounterGardenLayer::createScene(false, 1.0f, false))
                engine::Director::getInstance()->pushScene(scene);
        });
        // A bed that wants the player marks the button.
        if (garden) {
            engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("ui/notification_Icon");
            badge->setPosition(0, garden->getContentSize().height / 2);
            // The garden's badge is decided once, while the menu is built; no listener here
            // changes it later.
            badge->setVisible(GardenGrowth::bedNeedsAttention(*PlayerProfile::getInstance(), -1));
            garden->addChild(badge, 1, kBadgeTag);
        }
    }
    addSub("home", "ui/home_icon_white", hooks_.quit);
    return menu;
}

// Hands both meters back through the reference parameters, null where creation failed. The right
// edge is a local copy, so the caller's value doesn't move.
void NightHudBuild::meters(float right, bool night, CoinMeter*& gemMeter, MoneyMeter*& moneyMeter) {
    const float height = scene_.getContentSize().height;
    const float margin = 0.02f * scene_.getContentSize().width;
    // Each meter hangs from the top edge, right-aligned at `right`; the next goes to its left. The shop's own
    // screen keeps them level with its back button, half a margin under the edge.
    const float top = night ? height : height - margin / 2;
    // Captures by reference because each call moves the right edge for the next. A null meter
    // returns early and leaves the edge alone, so the next one takes its place.
    auto hang = [&](engine::Node* meter, const char* name) {
        if (!meter) return;
        meter->setName(name);
        meter->setAnchorPoint(engine::Vec2(1, 1));
        meter->setScale(hudScale_);
        meter->setPosition(engine::Vec2(right, top));
        scene_.addChild(meter, 2);
        // The bounding box already includes the scale, so this line must follow setScale: from
        // 1900, a box 200 wide and a margin of 40 lead to 1660.
        right -= meter->getBoundingBox().size.width + margin;
    };
    // The gems are hung first and so end up rightmost, with the money to their left.
    gemMeter = CoinMeter::create(night, true);
    hang(gemMeter, "gemMeter");
    moneyMeter = MoneyMeter::create(night, true);
    hang(moneyMeter, "moneyMeter");
}
