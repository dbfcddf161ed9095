#include "ui/DialogBanner.h"

#include <algorithm>

#include "core/LanguageUtils.h"
#include "core/SharedConstants.h"
#include "core/SystemInfoUtils.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui/AdvLabel.h"

namespace dialog_banner_detail {

// The paper keeps its top edge and its rim; the text sits a little above the middle.
constexpr float kInsetSide = 0.1f, kInsetTop = 0.89f, kInsetBottom = 0.1f;
constexpr float kHeight = 0.2f;  // of the screen
constexpr float kY = 0.1f;       // of the screen, the banner's middle
// In the kitchen: the wall's middle between the stations (their tops at 0.57 of the screen) and the ticket
// (down to 0.88).
constexpr float kKitchenWallY = 0.7f;
constexpr float kTextScale = 0.75f;  // on a 768-point-high screen; taller screens grow the text with the banner
constexpr float kDesignHeight = 768.0f;
constexpr float kTextWidth = 0.9f;  // of the banner
constexpr float kTextHeight = 0.8f;
constexpr float kTextY = 0.52f;

}  // namespace dialog_banner_detail

engine::Node* addDialogBanner(engine::Node* parent, const std::string& text, int zOrder, const std::string& name,
                              DialogBannerPlace place) {
    using namespace engine;
    namespace d = dialog_banner_detail;
    if (!parent) return nullptr;
    const Size screen = Director::getInstance()->getVisibleSize();
    ui::Scale9Sprite* banner = ui::Scale9Sprite::createWithSpriteFrameName(dialog_banner::kFrame);
    const Size frame = banner->getOriginalSize();
    const float left = d::kInsetSide * frame.width, top = d::kInsetTop * frame.height;
    banner->setCapInsets(Rect(left, top, frame.width - 2 * left, frame.height - top - d::kInsetBottom * frame.height));
    banner->setContentSize(Size(screen.width, d::kHeight * screen.height));
    banner->setAnchorPoint(Vec2(0.5f, 0.5f));
    const float y = place == DialogBannerPlace::KitchenWall ? d::kKitchenWallY : d::kY;
    banner->setPosition(0.5f * screen.width, y * screen.height);
    banner->setName(name);
    parent->addChild(banner, zOrder);

    const Size size = banner->getContentSize();
    const std::string language = getGameLanguageCode(false);
    AdvLabel* label =
        AdvLabel::create(getFontName(language, false), applyLineBreakRules(text, language), TextHAlignment::CENTER);
    if (!label) return banner;
    label->setLineBreakWithoutSpace(isChineseLanguage(language));
    label->setColor(kCounterTextColor);
    const float textScale = d::kTextScale * std::max(1.0f, screen.height / d::kDesignHeight);
    label->setScale(textScale);
    label->setDimensions(d::kTextWidth * size.width / textScale, d::kTextHeight * size.height / textScale);
    label->setOverflow(Label::Overflow::SHRINK);
    label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    label->setPosition(0.5f * size.width, d::kTextY * size.height);
    label->setName("text");
    banner->addChild(label);
    return banner;
}
