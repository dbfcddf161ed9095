/*
 * Builds the box as one node tree: the box sprite is the root, the pizza and the ribbon are its
 * children, and the title is a child of the ribbon. Moving, scaling or removing the returned node
 * therefore acts on the whole picture. A missing box sprite gives null, while a missing pizza,
 * ribbon or title only leaves that part out.
 */
#include "counter/CounterPromoBox.h"

#include <algorithm>
#include <string>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "kitchen/Zuzuz.h"
#include "ui/AdvLabel.h"

namespace counterpromobox_detail {
constexpr const char* kPromoBoxFrame = "ruz_dazod_zuzuz_box";
constexpr const char* kRibbonFrame = "ui/ui_ribbon";
const engine::Color4B kTitleShadow(92, 24, 56, 255);
}  // namespace counterpromobox_detail

engine::Sprite* makeCounterPromoBox(const ZuzuzRecipe* served) {
    namespace d = counterpromobox_detail;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Sprite* box = engine::Sprite::createWithSpriteFrameName(d::kPromoBoxFrame);
    if (!box) return nullptr;
    box->setName("promoZuzuzBox");
    box->setPosition(window.width * 0.6f, window.height * 0.55f);
    const float boxHeight = box->getContentSize().height;
    // Only a box taller than 80% of the window is shrunk: in a window 1000 high, a box of 1600
    // gets 800 / 1600 = 0.5.
    if (boxHeight > window.height * 0.8f) box->setScale(window.height * 0.8f / boxHeight);
    // This size leaves out the scale set above, as the children need: they are placed in the box's
    // own coordinates and shrink with it.
    const engine::Size boxSize = box->getContentSize();

    if (served) {
        if (Zuzuz* pizza = Zuzuz::createFromRecipe(*served, true)) {
            pizza->setPosition(boxSize.width * 0.5f, boxSize.height * 0.48f);
            pizza->setScale(0.87f);
            box->addChild(pizza);
        }
    }

    engine::ui::Scale9Sprite* ribbon = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kRibbonFrame);
    if (!ribbon) return box;
    const engine::Size frame = ribbon->getOriginalSize();
    ribbon->setPreferredSize(engine::Size(boxSize.width * 1.2f, frame.height));
    // With the anchor at 0.7, 70% of the ribbon's height hangs below the box's top edge and 30%
    // stands above it.
    ribbon->setAnchorPoint(engine::Vec2(0.5f, 0.7f));
    ribbon->setPosition(boxSize.width * 0.5f, boxSize.height);
    ribbon->setCascadeOpacityEnabled(true);
    box->addChild(ribbon);

    const std::string language = getGameLanguageCode(false);
    AdvLabel* title = AdvLabel::create(getFontName(language, false),
                                       I18N::translate("Fornalia!", "Ribbon title for Ruz Dazod sharing"),
                                       engine::TextHAlignment::CENTER);
    if (!title) return box;
    title->setName("promoRibbonTitle");
    title->setColor(engine::Color3B::WHITE);
    title->setCascadeOpacityEnabled(true);
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    title->enableWrap(false);
    title->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    if (language == "ko") title->setScale(0.8f);
    title->setOverflow(engine::Label::Overflow::SHRINK);
    title->enableShadow(d::kTitleShadow, engine::Size(0, -0.05f * title->getContentSize().height));
    const engine::Size ribbonSize = ribbon->getContentSize();
    title->setPosition(ribbonSize.width * 0.5f, ribbonSize.height * 0.55f);
    // The text gets the ribbon's width less one original frame width, so 600 with a frame of 200
    // leaves 400. The clamp keeps a narrow ribbon from giving a negative width.
    title->setDimensions(std::max(0.0f, ribbonSize.width - frame.width), 0);
    ribbon->addChild(title);
    return box;
}
