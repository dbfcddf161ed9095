/*
 * Builds and adjusts parts of a counter scene on nodes the caller passes in, and holds no state of
 * its own. What has to last between calls stays with the caller or the nodes: the kitchen and
 * drawer pointers, the running `right` edge of the meter row, and the tags that link a hide to its
 * later restore.
 */
#include "counter/CounterSharedScene.h"

#include "counter/DrawerLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/ui/Layout.h"
#include "kitchen/KitchenLayer.h"

namespace countersharedscene_detail {

// A node's tag while the HUD is hidden: it showed before, or it was hidden already.
constexpr int kWasVisibleTag = 0;
constexpr int kWasHiddenTag = -1;

}  // namespace countersharedscene_detail

namespace counter_scene {

bool buildKitchenDrawer(engine::Node* host, KitchenDelegate* delegate, const std::set<int>& toppings, uint32_t options,
                        int drawerZ, KitchenLayer*& kitchen, DrawerLayer*& drawer,
                        const std::function<void(KitchenLayer*)>& prepare) {
    // Both are cleared first and filled only after the drawer is on the host, so the caller gets
    // either the pair or two nulls.
    kitchen = nullptr;
    drawer = nullptr;
    if (!host) return false;
    KitchenLayer* made = KitchenLayer::create(delegate, toppings, KitchenOptions(options));
    if (!made) return false;
    if (prepare) prepare(made);
    // This comes after `prepare`, so the kitchen goes into the drawer with its order off even if
    // `prepare` turned it on.
    made->setOrderActive(false);
    DrawerLayer* holder = DrawerLayer::create(host->getContentSize(), made);
    if (!holder) return false;
    holder->setName("drawer");
    host->addChild(holder, drawerZ);
    kitchen = made;
    drawer = holder;
    return true;
}

void addTouchHandlers(engine::Node* host, const std::function<bool(engine::Touch*)>& began,
                      const std::function<void(engine::Touch*)>& moved,
                      const std::function<void(engine::Touch*)>& ended) {
    if (!host) return;
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [began](engine::Touch* touch, engine::Event*) { return began(touch); };
    touches->onTouchMoved = [moved](engine::Touch* touch, engine::Event*) { moved(touch); };
    touches->onTouchEnded = [ended](engine::Touch* touch, engine::Event*) { ended(touch); };
    // A cancelled touch also runs `ended`, so a drag that has begun gets its closing call either
    // way; the handler cannot tell the two apart.
    touches->onTouchCancelled = [ended](engine::Touch* touch, engine::Event*) { ended(touch); };
    host->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, host);
}

void hideOrRestore(const std::vector<engine::Node*>& nodes, bool visible) {
    namespace d = countersharedscene_detail;
    for (engine::Node* node : nodes) {
        if (!node) continue;
        if (visible) {
            // A node hidden while showing carries 0 and comes back; one that was hidden already
            // carries -1 and stays hidden.
            node->setVisible(node->getTag() != d::kWasHiddenTag);
        } else {
            // The tag is overwritten here, so nodes passed to this function cannot use their tags
            // for anything else.
            node->setTag(node->isVisible() ? d::kWasVisibleTag : d::kWasHiddenTag);
            node->setVisible(false);
        }
    }
}

void placeMeterLeftward(engine::Node* host, engine::Node* meter, const char* name, float scale, float& right, float top,
                        float gap, int z) {
    if (!host || !meter) return;
    meter->setName(name);
    meter->setAnchorPoint(engine::Vec2(1, 1));
    meter->setScale(scale);
    meter->setPosition(right, top);
    host->addChild(meter, z);
    // The content size is unscaled, hence the factor: with `right` 1000, width 200, scale 0.5 and
    // gap 10 the next meter's right edge is 890. A null meter returns earlier and takes up no
    // room.
    right -= meter->getContentSize().width * scale + gap;
}

engine::RenderTexture* captureWithoutDrawerClip(DrawerLayer* drawer,
                                                const std::function<engine::RenderTexture*()>& take) {
    engine::ui::Layout* panel = drawer ? drawer->getLayout() : nullptr;
    const bool clipped = panel && panel->isClippingEnabled();
    if (clipped) panel->setClippingEnabled(false);
    // `take` has to finish the picture before it returns, because clipping comes back on right
    // after. It runs without a drawer too.
    engine::RenderTexture* picture = take ? take() : nullptr;
    if (clipped) panel->setClippingEnabled(true);
    return picture;
}

}  // namespace counter_scene
