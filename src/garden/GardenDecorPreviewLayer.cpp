/*
 * Dresses the inherited interior preview window for a garden picture. create() hands a new layer
 * to initWithPicture, which lets the base build the window and button, then rewrites the button's
 * caption for an item not yet owned, and last starts the opening spring. The base has to come
 * first, because both later steps work on what it built.
 */
#include "garden/GardenDecorPreviewLayer.h"

#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "ui/AdvButton.h"
#include "ui/CustomizedPopupLayer.h"

namespace garden_preview_detail {

constexpr float kSpringSeconds = 0.3f;
// The price caption, as the shop's other previews write it.
constexpr float kCaptionHeight = 0.45f, kCaptionWidth = 0.8f, kCaptionBoxHeight = 0.7f;

}  // namespace garden_preview_detail

GardenDecorPreviewLayer* GardenDecorPreviewLayer::create(engine::Node* picture, bool owned,
                                                         const std::string& priceText, const std::string& title,
                                                         const ButtonCallback& callback) {
    return engine::autoreleaseIfInit(new GardenDecorPreviewLayer(), [&](GardenDecorPreviewLayer* popup) {
        return popup->initWithPicture(picture, owned, priceText, title, callback);
    });
}

bool GardenDecorPreviewLayer::initWithPicture(engine::Node* picture, bool owned, const std::string& priceText,
                                              const std::string& title, const ButtonCallback& callback) {
    namespace d = garden_preview_detail;
    // The price is left empty here, since the caption is set below with its own font and size.
    if (!initWithPrice(picture, owned, {}, title, callback)) return false;
    setName("gardenDecorPreview");
    // An owned item keeps the button as the base made it.
    if (!owned && getButton()) {
        // A price carries currency icons and digits, which the bitmap font draws; a plain word does not.
        const bool word = priceText.find_first_of("0123456789") == std::string::npos;
        const std::string language = getGameLanguageCode(false);
        const engine::Color4B colour(CustomizedPopupLayer::TEXT_COLOR, 255);
        getButton()->setTitle(priceText, word ? getFontName(language, false) : getBitmapFontName(language, false),
                              d::kCaptionHeight, colour, colour, d::kCaptionWidth, d::kCaptionBoxHeight);
    }
    if (engine::Node* window = getWindow()) {
        // The spring returns to the scale the base chose, not to 1: a window at 0.8 starts at 0.6
        // and ends at 0.8, after briefly overshooting.
        const float scale = window->getScale();
        window->setScale(kOpeningScale * scale);
        window->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(d::kSpringSeconds, scale)));
    }
    return true;
}
