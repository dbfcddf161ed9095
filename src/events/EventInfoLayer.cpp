/*
 * Builds a small popup that explains story events as a row of pictures joined by arrows, with a
 * translated line under each main picture. init does the whole job: it takes hold of the sprite
 * sheet, sizes the window from a frame, places everything by shares of that size, and finally
 * scales the window to the screen. The destructor gives the sheet back, guided by a flag that init
 * sets.
 */
#include "events/EventInfoLayer.h"

#include <algorithm>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Director.h"
#include "game/SheetHolds.h"

namespace event_info_layer_detail {

constexpr float kWindowShare = 0.8f;
constexpr float kLabelWidth = 0.3f;
constexpr float kLabelY = 0.2f;
constexpr float kLabelSizeFactor = 0.6f;
const engine::Color3B kTextColor(79, 23, 29);

// The x and y are shares of the window's size and mark the picture's middle: 0.5 by 0.5 would be
// the centre.
struct Piece {
    const char* frame;
    float x, y;
};
constexpr Piece kPictures[] = {
    {"Event Info/storiesinfo1", 0.169f, 0.503f}, {"Event Info/arrow", 0.34f, 0.52f},
    {"Event Info/storiesinfo2", 0.505f, 0.51f},  {"Event Info/arrow", 0.66f, 0.52f},
    {"Event Info/giftbox", 0.836f, 0.54f},
};

}  // namespace event_info_layer_detail

EventInfoLayer* EventInfoLayer::create() { return engine::createAndInit<EventInfoLayer>(); }

bool EventInfoLayer::init() {
    namespace d = event_info_layer_detail;
    SheetHolds::getInstance()->load(kSheet);
    // Set before anything can fail, so a popup whose init stops early still gives the sheet back
    // in its destructor.
    sheetLoaded_ = true;
    const engine::SpriteFrame* sizeFrame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/frames/zuzuz_coin_info");
    // Without the frame the window falls back to 600 by 360, which keeps the shares below
    // meaningful.
    const engine::Size size = sizeFrame ? sizeFrame->getOriginalSize() : engine::Size(600.0f, 360.0f);
    if (!PopupView::init(PopupConfig{size, I18N::translate("Story", "Title for event info popup"), true, WINDOW_FRAME,
                                     RIBBON_FRAME}))
        return false;
    engine::ui::Scale9Sprite* window = getWindow();
    for (const d::Piece& piece : d::kPictures)
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(piece.frame)) {
            sprite->setPosition(engine::Vec2(piece.x * size.width, piece.y * size.height));
            window->addChild(sprite, 1);
        }
    const std::pair<const char*, const char*> lines[] = {
        {"Complete the Stories!", "Description in event info popup, step 1"},
        {"Finish the Event!", "Description in event info popup, step 2"},
        {"Earn Rewards!", "Description in event info popup, step 3"},
    };
    // These match the x of the three main pictures in kPictures; move both together. Labels are
    // 0.3 of the width and their middles at least 0.33 apart, so wrapped lines stay in their own
    // columns.
    const float xs[] = {0.169f, 0.505f, 0.836f};
    for (size_t i = 0; i < 3; ++i) {
        AdvLabel* label = AdvLabel::create(getFontName(getGameLanguageCode(false), false), "",
                                           engine::TextHAlignment::CENTER, int(size.width * d::kLabelWidth));
        if (!label) continue;
        label->setFontSize(label->getFontSize() * d::kLabelSizeFactor);
        label->setColor(d::kTextColor);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->setString(I18N::translate(lines[i].first, lines[i].second));
        label->setPosition(engine::Vec2(xs[i] * size.width, d::kLabelY * size.height));
        window->addChild(label, 2);
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The smaller ratio wins, so neither side exceeds 80% of the screen. For 600 by 360 on 1280 by
    // 720 the ratios are 1.6 by height and about 1.71 by width, giving 1.6.
    window->setScale(
        std::min(visible.height * d::kWindowShare / size.height, visible.width * d::kWindowShare / size.width));
    return true;
}

EventInfoLayer::~EventInfoLayer() {
    if (sheetLoaded_) SheetHolds::getInstance()->unload(kSheet);
}
