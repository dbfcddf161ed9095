// The street's weather and the evening light. Rain and snow use a fixed pool of twenty drops (with their
// splashes) or flakes, moved and reused every frame; the room's colours take a cool tint while either runs.
#include <algorithm>

#include "core/GeneralUtils.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace shop_weather_detail {

// The pool is filled once at the start, and the update methods recycle its entries, so no sprites
// are created while the weather runs.
constexpr size_t kPoolSize = 20;
// Horizontal places are whole columns divided by this number, so drops and flakes start on a grid
// of fortieths of the street's width.
constexpr int kColumns = 40;
constexpr uint8_t kDropOpacity = 192;
// A drop crosses the window in this many seconds; a flake falls a quarter of the window per second.
constexpr float kDropCrossSeconds = 0.6f;
constexpr float kFlakeFallShare = 0.25f;
// The dim layer reaches this opacity at closing; the frosty windows lose up to half their opacity.
constexpr float kDimAtClosing = 141.0f;
constexpr float kFrostyFade = 128.0f;

}  // namespace shop_weather_detail

using namespace shop_weather_detail;

namespace {

// The part of the street picture that is painted, in the picture's own space. The picture is as large as the
// whole view and trimmed to the street seen through the windows and the door: the weather falls, splashes and
// fades within that street, not down the walls and the floor where nobody sees it.
engine::Rect paintedStreet(engine::Sprite* background) {
    // The fallbacks return the whole picture when there is no frame or its painted size is empty.
    // A layer of zero height would leave the weather without any distance to fall.
    const engine::Size whole = background->getContentSize();
    const engine::SpriteFrame* frame = background->getSpriteFrame();
    if (!frame) return engine::Rect(engine::Vec2::ZERO, whole);
    engine::Size painted = frame->getRect().size;
    if (frame->isRotated()) painted = engine::Size(painted.height, painted.width);
    if (painted.width <= 0 || painted.height <= 0) return engine::Rect(engine::Vec2::ZERO, whole);
    const engine::Vec2 offset = frame->getOffset();
    // The offset runs from the picture's centre to the painted part's centre, so the origin is
    // half the trimmed margin plus the offset. For a picture of 1000 by 800 with 600 by 300
    // painted and an offset of (20, 50), the origin is (200 + 20, 250 + 50), or (220, 300).
    return engine::Rect((whole.width - painted.width) / 2 + offset.x, (whole.height - painted.height) / 2 + offset.y,
                        painted.width, painted.height);
}

// The layer belongs to the view and not to the background, so the tint that the background passes
// to its children does not colour the drops and flakes. Its origin goes through world space once,
// at creation, so moving the background afterwards does not move the layer.
engine::Node* makeWeatherLayer(ShopInteriorController* view, engine::Sprite* background, int z) {
    const engine::Rect street = paintedStreet(background);
    engine::Node* layer = engine::Node::create();
    layer->setContentSize(street.size);
    layer->setPosition(view->convertToNodeSpace(background->convertToWorldSpace(street.origin)));
    view->addChild(layer, z);
    return layer;
}

}  // namespace

// Does nothing if rain already runs or there is no background. Otherwise it fills the pool and
// turns on the per-frame update that moves it.
void ShopInteriorController::startRain() {
    if (_rainNode || !_background) return;
    _rainNode = makeWeatherLayer(this, _background, 6);
    // Must follow the assignment of _rainNode, because the tint methods choose the colours by
    // checking which weather node exists.
    applyWeatherTint();
    const float w = _rainNode->getContentSize().width;
    const float h = _rainNode->getContentSize().height;
    // The two lists run in parallel: drop i always lands on splash i, so they must keep the same
    // length and order.
    _rainDrops.assign(kPoolSize, nullptr);
    _rainSplashes.assign(kPoolSize, nullptr);
    for (size_t i = 0; i < kPoolSize; ++i) {
        const float x = float(randomInt(kColumns)) / kColumns * w;
        engine::Sprite* drop = engine::Sprite::createWithSpriteFrameName("rain");
        drop->setAnchorPoint(engine::Vec2(0.5f, 0));
        // Starting heights are spread over the whole street, so the rain is already falling
        // everywhere instead of arriving as one row.
        drop->setPosition(x, float(randomInt(100)) / 100 * h);
        drop->setOpacity(kDropOpacity);
        engine::Sprite* splash = engine::Sprite::createWithSpriteFrameName("Rain_animation_1");
        // If randomInt(16) yields 0 to 15, the splash lies 10 to 25 percent up the street. This
        // height is drawn once and later serves as the landing height of its drop. Only the
        // splash's x changes afterwards.
        splash->setPosition(x, float(randomInt(16) + 10) / 100 * h);
        splash->setOpacity(kDropOpacity);
        splash->setVisible(false);
        _rainNode->addChild(drop);
        _rainNode->addChild(splash);
        _rainDrops[i] = drop;
        _rainSplashes[i] = splash;
    }
    scheduleUpdate();
}

// Moves each drop down by the same share of the street, so speed does not depend on the frame
// rate. For a street 300 high, a frame of 0.02 seconds moves a drop by 10.
void ShopInteriorController::updateRain(float dt) {
    if (!_rainNode) return;
    const float w = _rainNode->getContentSize().width;
    const float h = _rainNode->getContentSize().height;
    const float fall = h / kDropCrossSeconds * dt;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (size_t i = 0; i < _rainDrops.size(); ++i) {
        engine::Sprite* drop = _rainDrops[i];
        engine::Sprite* splash = _rainSplashes[i];
        const float y = drop->getPositionY() - fall;
        // The drop is anchored at its lower end, so it lands once that end passes below its own
        // splash's height.
        if (splash->getPositionY() > y) {
            // Landed: splash where it fell and start again above the window.
            splash->setPositionX(drop->getPositionX());
            splash->setVisible(true);
            std::vector<engine::SpriteFrame*> splashFrames;
            for (int k = 1; k <= 4; ++k)
                splashFrames.push_back(frames->getSpriteFrameForSprite("Rain_animation_" + std::to_string(k)));
            // Stops a splash that may still be playing. Otherwise the earlier sequence would reach
            // its Hide and cut the new splash short.
            splash->stopAllActions();
            splash->runAction(engine::Sequence::create(
                engine::Animate::create(engine::Animation::createWithSpriteFrames(splashFrames, 0.1f)),
                engine::Hide::create()));
            // The drop re-enters in a new column and up to a tenth of the height above the street.
            // The random extra height keeps drops that landed together from falling in step again.
            drop->setPosition(float(randomInt(kColumns)) / kColumns * w, h + float(randomInt(20)) / 20 * h * 0.1f);
        } else {
            drop->setPositionY(y);
        }
    }
}

namespace {

// With randomInt(39) yielding 0 to 38, the step is 1 to 39 columns, so the same column never comes
// twice in a row. Column 39 with a draw of 0 wraps to 0, and column 5 with a draw of 38 gives 44,
// which wraps to 4.
int nextSnowColumn(int column) { return (randomInt(kColumns - 1) + column + 1) % kColumns; }

}  // namespace

// Sets up two layers over the same street, one at 6 and one at 4, so that flakes can pass in front
// of or behind what is drawn between them. Like startRain, it does nothing when already running or
// without a background.
void ShopInteriorController::startSnow() {
    if (_snowNode || !_background) return;
    _snowNode = makeWeatherLayer(this, _background, 6);
    _snowBackNode = makeWeatherLayer(this, _background, 4);
    applyWeatherTint();
    // One wind is drawn for the whole snowfall. A draw of 0 to 10 gives -0.05 to 0.05, where the
    // sign sets the direction and 0 lets the flakes fall straight.
    _snowDrift = float(randomInt(11) - 5) / 100;
    const float w = _snowNode->getContentSize().width;
    const float h = _snowNode->getContentSize().height;
    _snowflakes.assign(kPoolSize, Snowflake{});
    for (Snowflake& flake : _snowflakes) {
        _snowColumn = nextSnowColumn(_snowColumn);
        const int size = randomInt(3) + 1;
        flake.sprite = engine::Sprite::createWithSpriteFrameName("snowflake_" + std::to_string(size));
        flake.sprite->setAnchorPoint(engine::Vec2(0.5f, 1));
        flake.sprite->setOpacity(kDropOpacity);
        // About one flake in ten goes to the front layer and the others to the back one. Both
        // layers share position and size, so the same coordinates work in either.
        flake.sprite->setPosition(float(_snowColumn) / kColumns * w, float(randomInt(100)) / 100 * h);
        (randomInt(100) < 10 ? _snowNode : _snowBackNode)->addChild(flake.sprite);
        // Flakes of size 1 drift at three quarters of the wind, so the flakes do not all slide
        // sideways as one sheet.
        flake.drift = size == 1 ? 0.75f * _snowDrift : _snowDrift;
        // The height below which the flake fades. A draw of 0 gives h - 0.8 * 0.85 * h, or 0.32h,
        // and a draw of 19 gives about 0.16h, so flakes vanish at different heights.
        flake.fadeLine = h - float(randomInt(20) + 80) / 100 * h * 0.85f;
    }
    scheduleUpdate();
}

void ShopInteriorController::updateSnow(float dt) {
    if (!_snowNode) return;
    const float w = _snowNode->getContentSize().width;
    const float h = _snowNode->getContentSize().height;
    const float span = 0.1f * h;
    for (Snowflake& flake : _snowflakes) {
        engine::Sprite* sprite = flake.sprite;
        // Drift is scaled by the falling speed, so it acts as a slope: 0.05 moves a flake sideways
        // by 5 percent of the width while it falls one full height, which takes four seconds.
        float x = sprite->getPositionX() + w * flake.drift * kFlakeFallShare * dt;
        float y = sprite->getPositionY() - h * kFlakeFallShare * dt;
        // The fade runs over a tenth of the height. With h 300 and a fade line of 96, a flake at
        // 81 has 255 - 15 * 255 / 30, about 127, and at 66 it is gone. The clamp keeps lower
        // values from wrapping round in uint8_t, and the span test prevents a division by zero.
        if (flake.fadeLine > y && span > 0) {
            const float opacity = 255.0f - (flake.fadeLine - y) * 255.0f / span;
            sprite->setOpacity(uint8_t(std::clamp(opacity, 0.0f, 255.0f)));
        }
        // The flake has already faded out by now, so the jump back to the top is not seen. Its
        // opacity must be restored here or it would fall invisibly from then on.
        if (y < 0) {
            _snowColumn = nextSnowColumn(_snowColumn);
            x = float(_snowColumn) / kColumns * w;
            y = (1 + float(randomInt(100)) / 100 * 0.1f) * h;
            sprite->setOpacity(255);
        }
        sprite->setPosition(x, y);
    }
}

// Colours only the nodes that exist at the time of the call, and does nothing unless rain or snow
// has been started.
void ShopInteriorController::applyWeatherTint() {
    if (!_rainNode && !_snowNode) return;
    if (_background) {
        _background->setCascadeOpacityEnabled(true);
        _background->setCascadeColorEnabled(true);
    }
    tintWithBackgroundTint(_background);
    tintWithBackgroundTint(_mascot);
    for (engine::Node* node : {static_cast<engine::Node*>(_floor), static_cast<engine::Node*>(_wallLeft),
                               static_cast<engine::Node*>(_wallRight), static_cast<engine::Node*>(_backwallFrame)})
        tintWithItemTint(node);
    for (const PlacedDecor& placed : _decorFactory.getPlacedDecor()) {
        // These two kinds keep their own colours, and skipping them here also skips their extra
        // nodes.
        if (placed.info.subType == "C_ITEM" || placed.info.subType == "REGISTER") continue;
        tintWithItemTint(placed.node);
        for (engine::Node* extra : placed.extraNodes) tintWithItemTint(extra);
    }
}

// Odd entries of _weatherTints are for items and even ones for the background, with the rain pair
// before the snow pair. Rain wins if both nodes exist. Null is accepted, so callers may pass
// pieces that are not there.
void ShopInteriorController::tintWithItemTint(engine::Node* node) {
    if (!node) return;
    if (_rainNode) node->setColor(_weatherTints[1]);
    else if (_snowNode) node->setColor(_weatherTints[3]);
}

void ShopInteriorController::tintWithBackgroundTint(engine::Node* node) {
    if (!node) return;
    if (_rainNode) node->setColor(_weatherTints[0]);
    else if (_snowNode) node->setColor(_weatherTints[2]);
}

// The argument is the share of the day that is left. Nothing dims during the first half, since 1
// gives -141 and 0.5 gives 0. After that 0.25 gives 70 and 0 gives 141. The clamp comes before the
// cast, because a negative number would otherwise wrap to a high opacity.
uint8_t ShopInteriorController::dimOpacityFor(float remaining) {
    const int opacity = int((1 - 2 * remaining) * kDimAtClosing);
    return uint8_t(std::clamp(opacity, 0, 255));
}

// Falls evenly over the whole day: 255 with all of it left, 191 at half and 127 at closing.
uint8_t ShopInteriorController::frostyOpacityFor(float remaining) {
    const int opacity = int(255 - (1 - remaining) * kFrostyFade);
    return uint8_t(std::clamp(opacity, 0, 255));
}

// Both layers are optional, and whichever exists is set directly from the value passed, so
// repeated calls do not add up.
void ShopInteriorController::setDaylight(float remaining) {
    if (_dimLayer) _dimLayer->setOpacity(dimOpacityFor(remaining));
    if (engine::Node* frosty = _decorFactory.getFrostyWindows()) frosty->setOpacity(frostyOpacityFor(remaining));
}
