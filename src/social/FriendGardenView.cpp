/*
 * Shows another player's garden scaled to the screen's width, with a back button, the name tag and
 * the star button above it. The picture comes through a slot in screen_links, and without one the
 * visit still opens with its controls. The scene is meant to be pushed over another, since going
 * back pops it.
 */
#include "social/FriendGardenView.h"

#include "core/ScreenHelpers.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/ScreenLinks.h"
#include "game/net/ServerAPI.h"

namespace friend_garden_view_detail {

constexpr int kGardenZ = 0;
constexpr int kHudZ = 10;

}  // namespace friend_garden_view_detail

engine::Scene* FriendGardenView::createScene(const SocialPlayerInfo& player) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    FriendGardenView* view = engine::createAndInit<FriendGardenView>();
    if (view && view->initWithPlayer(player)) scene->addChild(view);
    return scene;
}

bool FriendGardenView::initWithPlayer(const SocialPlayerInfo& player) {
    namespace d = friend_garden_view_detail;
    // Comes first, because the layout text for the picture is read from player_.
    if (!initVisit(player)) return false;
    setName("friendGardenView");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size layer = getContentSize();

    // The garden's own folder draws the picture; this one only places it.
    if (engine::Node* garden =
            screen_links::call(&screen_links::Slots::makeFriendGardenPicture, player_.gardenLayout)) {
        garden->setName(kGardenPictureName);
        garden->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        garden->setPosition(0.5f * visible.width, 0.5f * visible.height);
        const float width = garden->getContentSize().width;
        // Fits the width and lets the height follow: a picture 1000 wide on a screen 2000 wide is
        // doubled. The test avoids dividing by zero for an empty picture.
        if (width > 0) garden->setScale(visible.width / width);
        addChild(garden, d::kGardenZ);
    }

    AdvButton* back = AdvButton::create("ui/back_unpressed", "ui/back_pressed", "ui/back_unpressed");
    if (back) {
        back->setName(kBackName);
        back->setClickSound("Audio/Button Forward");
        const engine::Size own = back->getContentSize();
        // Lower left corner; half the button's own size is added because the position is that of
        // its centre.
        back->setPosition(
            engine::Vec2(getSafeInset() + getCornerGap() + 0.5f * own.width, getCornerGap() + 0.5f * own.height));
        back->setClickCallback(onRelease([] { engine::Director::getInstance()->popScene(); }));
        addChild(back, d::kHudZ);
    }
    // With the back button at the bottom, the tag can start right at the top left corner.
    buildNameTag(engine::Vec2(getSafeInset() + getCornerGap(), layer.height - getCornerGap()), true);
    buildGiveStarButton(ServerAPI::getInstance()->getStarsLimit());
    resetMouseCursor();
    return true;
}
