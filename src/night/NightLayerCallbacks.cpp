// What the night scene's buttons and previews do when they are pressed: the buy button of a preview (an owned
// item is applied without a price, an unpaid one keeps the preview open), the menu's settings and recipe-book
// buttons, and the home button's quit prompt.
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/Director.h"
#include "kitchen/RecipeBook.h"
#include "kitchen/RecipeBookOpening.h"
#include "night/NightLayer.h"
#include "title/SettingsLayer.h"
#include "ui/AdvButton.h"

namespace night_callbacks_detail {

// The first node named `name` below `node`, depth first.
engine::Node* findBelow(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        if (child->getName() == name) return child;
        if (engine::Node* found = findBelow(child, name)) return found;
    }
    return nullptr;
}

}  // namespace night_callbacks_detail

bool NightLayer::confirmPreviewPurchase(bool owned, const Price& price, const std::function<void()>& purchase,
                                        engine::Node* preview) {
    // A shortfall shows its one floating notice (gems before funds) and charges nothing.
    if (!owned && !canAfford(price)) return false;
    if (purchase) purchase();
    if (preview) closePopup(preview);
    return true;
}

void NightLayer::confirmQuit() { showQuitPrompt(true); }

void NightLayer::onSettingsTouched() {
    engine::RenderTexture* backdrop = captureSceneTexture(this);
    // The picture shows centred on its node: put it in the middle of the screen.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (backdrop) backdrop->setPosition(visible.width / 2, visible.height / 2);
    if (engine::Scene* scene = SettingsLayer::createScene(backdrop)) engine::Director::getInstance()->pushScene(scene);
}

void NightLayer::onRecipeBookTouched() {
    if (engine::Node* button = night_callbacks_detail::findBelow(hud_.menuButton, "recipeBook"))
        if (engine::Node* badge = button->getChildByTag(BADGE_TAG)) badge->setVisible(false);
    PlayerProfile::getInstance()->setHasNewRecipe(false);
    // The book opens over a copy of a frame that shows the night (see RecipeBookOpening).
    if (engine::Scene* book = recipe_book_opening::createSceneOver(this))
        engine::Director::getInstance()->pushScene(book);
}
