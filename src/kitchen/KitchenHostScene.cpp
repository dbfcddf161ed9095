#include "kitchen/KitchenHostScene.h"

#include <set>

#include "engine/scene/LayerGradient.h"
#include "engine/services/Director.h"
#include "engine/ui/Layout.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "game/art/CounterScale.h"
#include "game/decor/DecorManager.h"

KitchenHostScene* KitchenHostScene::create(KitchenOptions options) {
    return engine::createAndInit<KitchenHostScene>(options);
}

KitchenHostScene::~KitchenHostScene() {
    if (boxSheet_.empty()) return;
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(boxSheet_);
}

void KitchenHostScene::giveStartingKit() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    DecorManager::getInstance()->resetShopSkinsToDefault();
    profile->setHasTopping("TOMATO_SAUCE", true, WriteMode::Active);
    profile->setHasTopping("CHEESE", true, WriteMode::Active);
}

bool KitchenHostScene::init(KitchenOptions options) {
    if (!engine::Scene::init()) return false;
    setName("kitchen");  // as the frame readout calls it
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    giveStartingKit();

    // A warm wall behind the window, seen where the kitchen's floor does not reach.
    addChild(engine::LayerGradient::create(engine::Color4B(250, 213, 185, 255), engine::Color4B(240, 176, 120, 255)));

    // The drawer's window: everything of the kitchen outside it is cut away.
    window_ = engine::ui::Layout::create();
    window_->setContentSize(visible);
    window_->setClippingEnabled(true);
    window_->setClippingType(engine::ui::Layout::ClippingType::SCISSOR);
    window_->setAnchorPoint(engine::Vec2(0, 0));
    window_->setPosition(engine::Vec2(0, 0));
    addChild(window_);

    kitchen_ = KitchenLayer::create(this, std::set<int>(), options);
    if (!kitchen_) return false;
    // The boxes on the boxing table are drawn from the equipped box's sheet, which a counter's shop holds for its
    // drawer; here the host holds it.
    boxSheet_ = kitchen_->getZuzuzBoxFolder();
    SheetHolds::getInstance()->load(boxSheet_);
    const float counterScale = CounterScale::getInstance().scale(*GameManager::getInstance());
    kitchen_->setAnchorPoint(engine::Vec2(0, 0));
    kitchen_->setScale(counterScale * kDrawerScale);
    kitchen_->setPositionY((1.0f - counterScale) * visible.height * 0.5f);
    window_->addChild(kitchen_);
    kitchen_->scrollToStart();
    // The drawer is open for good: the kitchen shows and takes input.
    kitchen_->setOpen(true);
    return true;
}

void KitchenHostScene::setCursor(int cursorKind, int toppingId) {
    if (cursorKind == cursorKind_ && toppingId == cursorTopping_) return;
    cursorKind_ = cursorKind;
    cursorTopping_ = toppingId;
}

void KitchenHostScene::resetKitchenFlags() {
    if (kitchen_) kitchen_->setCutsceneLatch(false);
}
